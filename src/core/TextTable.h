#pragma once

#include <string_view>
#include <vector>

// The line rules of the game's shipped text tables (the seed shop's rows, the visitors' talk
// lines): a line feed, a carriage return or the pair of both ends a line, so files saved with
// any of the three line ends read alike; each line is cut at every ";" into fields. Blank lines
// stay in the count (line numbers are the file's own, for error messages) and come out as one
// empty field, which every table skips.
class TextTable {
public:
    TextTable() = delete;

    // Calls visit(lineNumber, fields) for every line, numbered from 1. The fields view the text
    // and live until the next call; the vector is reused between lines.
    template <class Visit>
    static void ForEachLine(std::string_view text, Visit&& visit) {
        std::vector<std::string_view> fields;
        int lineNumber = 0;
        std::size_t pos = 0;
        while (pos <= text.size()) {
            std::size_t end = text.find_first_of("\r\n", pos);
            if (end == std::string_view::npos) {
                end = text.size();
            }
            const std::string_view line = text.substr(pos, end - pos);
            ++lineNumber;
            if (end < text.size() && text[end] == '\r' && end + 1 < text.size() &&
                text[end + 1] == '\n') {
                ++end;  // CR LF is one line end
            }
            pos = end + 1;
            SplitFields(line, fields);
            visit(lineNumber, static_cast<const std::vector<std::string_view>&>(fields));
        }
    }

    // The line cut at every ";" (a line without one is one field).
    static void SplitFields(std::string_view line, std::vector<std::string_view>& fields) {
        fields.clear();
        std::size_t start = 0;
        while (true) {
            const std::size_t semi = line.find(';', start);
            fields.push_back(line.substr(
                start, semi == std::string_view::npos ? std::string_view::npos : semi - start));
            if (semi == std::string_view::npos) {
                return;
            }
            start = semi + 1;
        }
    }
};
