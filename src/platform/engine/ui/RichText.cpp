/*
 * Reads colour markup out of UTF-8 text in one left-to-right scan. Walk decides what is a tag and
 * what is a visible character and reports both to callbacks; Parse, Length, Prefix and Strip
 * differ in what their callbacks do with them. Because they share the scanner, a count from Length
 * fits Prefix and matches the characters in Parse's runs. A callback that returns false ends the
 * scan early, which Prefix relies on.
 */
#include "platform/engine/ui/RichText.h"

namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

// A colour tag opening at text[i]: its length and colour.
bool MatchOpen(std::string_view text, std::size_t i, std::size_t& length, Color& color) {
    // The compare stops at the end of the text, so a tag cut short there simply does not match.
    if (text.compare(i, kOpen.size(), kOpen) != 0) {
        return false;
    }
    const std::size_t end = text.find('>', i + kOpen.size());
    if (end == std::string_view::npos) {
        return false;
    }
    std::string_view value = text.substr(i + kOpen.size(), end - i - kOpen.size());
    // The size check keeps a single quote character from counting as both the opening and the
    // closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    // Tests for empty first, since front() needs a character. Colour names fail here and remain
    // ordinary text.
    if (value.empty() || value.front() != '#') {
        return false;
    }
    const auto parsed = Color::FromHex(value);
    if (!parsed) {
        return false;
    }
    color = *parsed;
    // Counts the closing bracket too: with #FF0000 unquoted, end is i + 14 and the length 15.
    length = end + 1 - i;
    return true;
}

bool MatchClose(std::string_view text, std::size_t i) {
    return text.compare(i, kClose.size(), kClose) == 0;
}

// Walks the text: onTag(open?, bytes, colour) for markup, onChar(bytes) for each code point.
template <class OnTag, class OnChar>
void Walk(std::string_view text, OnTag&& onTag, OnChar&& onChar) {
    // Tags currently open. A closing tag is reported only while this is above zero, so Parse never
    // pops an empty stack.
    int depth = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            std::size_t len = 0;
            Color c;
            if (MatchOpen(text, i, len, c)) {
                ++depth;
                if (!onTag(true, text.substr(i, len), c)) {
                    return;
                }
                i += len;
                continue;
            }
            if (depth > 0 && MatchClose(text, i)) {
                --depth;
                if (!onTag(false, text.substr(i, kClose.size()), c)) {
                    return;
                }
                i += kClose.size();
                continue;
            }
        }
        // A bracket that starts no tag arrives here as one character. The size is at least 1, so
        // the scan always advances.
        const std::size_t n = RichText::CodePointSize(text, i);
        if (!onChar(text.substr(i, n))) {
            return;
        }
        i += n;
    }
}

}  // namespace

// Needs i below text.size(). Stray continuation bytes and leads that valid UTF-8 never uses (0xC0,
// 0xC1, 0xF5 and up) keep n at 1.
std::size_t RichText::CodePointSize(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t n = 1;
    if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
    } else if (lead >= 0xE0) {
        n = lead <= 0xEF ? 3 : 1;
    } else if (lead >= 0xC2) {
        n = 2;
    }
    // A sequence cut off by the end of the text counts byte by byte: E4 B8 AD is one code point of
    // 3 bytes, E4 B8 alone is two of 1.
    if (n == 1 || i + n > text.size()) {
        return 1;
    }
    for (std::size_t k = 1; k < n; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
            return 1;
        }
    }
    return n;
}

std::size_t RichText::CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += CodePointSize(text, i)) {
        ++count;
    }
    return count;
}

void RichText::Parse(std::string_view text, const Color& base, std::vector<TextRun>& out) {
    out.clear();
    std::vector<Color> stack;
    std::string current;
    auto flush = [&] {
        if (!current.empty()) {
            out.push_back(
                {std::move(current), stack.empty() ? base : stack.back(), !stack.empty()});
            // A moved-from string has unspecified contents, so it is emptied explicitly before
            // reuse.
            current.clear();
        }
    };
    Walk(
        text,
        [&](bool open, std::string_view, const Color& c) {
            // Runs before the stack changes, so the text collected so far keeps the colour it was
            // written under.
            flush();
            if (open) {
                stack.push_back(c);
            } else {
                stack.pop_back();
            }
            return true;
        },
        [&](std::string_view ch) {
            current.append(ch);
            return true;
        });
    // The last stretch has no tag after it to flush it.
    flush();
}

std::size_t RichText::Length(std::string_view text) {
    std::size_t count = 0;
    Walk(
        text, [](bool, std::string_view, const Color&) { return true; },
        [&](std::string_view) {
            ++count;
            return true;
        });
    return count;
}

std::string RichText::Prefix(std::string_view text, std::size_t count) {
    std::string out;
    int open = 0;
    std::size_t shown = 0;
    Walk(
        text,
        [&](bool isOpen, std::string_view tag, const Color&) {
            // Markup right after the last shown character is kept only when it closes a tag.
            if (shown >= count && isOpen) {
                // Stopping here avoids an empty coloured stretch at the end.
                return false;
            }
            out.append(tag);
            open += isOpen ? 1 : -1;
            return true;
        },
        [&](std::string_view ch) {
            // The scan ends at the next character, not on reaching count, so closing tags in
            // between are still copied. A count of 0 gives an empty string.
            if (shown >= count) {
                return false;
            }
            out.append(ch);
            ++shown;
            return true;
        });
    // Prefix 1 of a tagged "ab" holds the opening tag and "a"; open is 1, so one closing tag is
    // added.
    for (; open > 0; --open) {
        out.append(kClose);
    }
    return out;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    Walk(
        text, [](bool, std::string_view, const Color&) { return true; },
        [&](std::string_view ch) {
            out.append(ch);
            return true;
        });
    return out;
}
