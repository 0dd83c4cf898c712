/*
 * Scans raw JSON text byte by byte to find where things stand in it, without building any values.
 * Both scanners jump over strings with SkipString, so brackets, commas and digits inside a text
 * are never taken for structure or numbers. ElementLines turns the offsets it finds into line
 * numbers through LineOf, while OverflowingNumber returns a bare offset that a caller can pass to
 * LineOf. No state is kept between calls.
 */
#include "scene/JsonLines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Skips a string starting at text[i] == '"'; returns the index after its closing quote.
std::size_t SkipString(std::string_view text, std::size_t i) {
    // A backslash also steps over the character after it, so an escaped quote does not end the
    // string. An unclosed string gives the text's length, which ends the callers' loops.
    for (++i; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            return i + 1;
        }
    }
    return text.size();
}

}  // namespace

int JsonLines::LineOf(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + static_cast<int>(std::count(
                   text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

std::vector<int> JsonLines::ElementLines(std::string_view text, std::string_view key) {
    std::vector<int> lines;
    int depth = 0;
    std::size_t i = 0;
    // Find `"key"` as a key of the top-level object (depth 1), then its '['.
    while (i < text.size()) {
        char c = text[i];
        if (c == '"') {
            std::size_t end = SkipString(text, i);
            // The end lies past the closing quote, so both quotes come off the length: for "ab" at
            // 0 the end is 4 and the length 2. The guard stops the unsigned subtraction from
            // wrapping at a lone quote that ends the text. Escapes in the name are compared as
            // written.
            std::string_view name = text.substr(i + 1, end >= i + 2 ? end - i - 2 : 0);
            i = end;
            std::size_t after = i;
            while (after < text.size() && (text[after] == ' ' || text[after] == '\t' ||
                                           text[after] == '\r' || text[after] == '\n')) {
                ++after;
            }
            // A key is followed by ':'; the same text as a value is not the list.
            if (depth == 1 && name == key && after < text.size() && text[after] == ':') {
                i = after + 1;
                while (i < text.size() &&
                       (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) {
                    ++i;
                }
                // The first match decides: if its value is not an array the result is empty, and a
                // later duplicate of the key is not looked at.
                if (i >= text.size() || text[i] != '[') {
                    return lines;
                }
                break;
            }
            continue;
        }
        if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        }
        ++i;
    }
    if (i >= text.size()) {
        return lines;
    }
    // Walk the array: an element begins at the first non-blank after '[' or a top comma.
    ++i;
    // Nesting is counted afresh from inside the array, so only commas at level 0 separate
    // elements. In [{"a":1,"b":2}, 3] the comma inside the braces is at level 1 and two lines are
    // recorded.
    int inner = 0;
    bool expecting = true;
    while (i < text.size()) {
        char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        // Tested before an element is recorded, so an empty array yields no lines.
        if (inner == 0 && c == ']') {
            break;
        }
        if (expecting && inner == 0) {
            // Recorded before the string check below, so that an element that is itself a string
            // is counted.
            lines.push_back(LineOf(text, i));
            expecting = false;
        }
        if (c == '"') {
            i = SkipString(text, i);
            continue;
        }
        if (c == '{' || c == '[') {
            ++inner;
        } else if (c == '}' || c == ']') {
            --inner;
        } else if (c == ',' && inner == 0) {
            expecting = true;
        }
        ++i;
    }
    return lines;
}

std::size_t JsonLines::OverflowingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            i = SkipString(text, i);
            continue;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            const std::size_t start = i;
            while (i < text.size() &&
                   (text[i] == '-' || text[i] == '+' || text[i] == '.' || text[i] == 'e' ||
                    text[i] == 'E' || (text[i] >= '0' && text[i] <= '9'))) {
                ++i;
            }
            // strtod needs a terminated string, which a view does not promise, hence the copy.
            // 1e999 becomes infinity and its start is returned; 1e-999 shrinks towards zero, stays
            // finite and passes.
            const std::string number(text.substr(start, i - start));
            if (!std::isfinite(std::strtod(number.c_str(), nullptr))) {
                return start;
            }
            continue;
        }
        ++i;
    }
    return std::string_view::npos;
}
