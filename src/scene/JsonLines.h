#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Line numbers inside a JSON text, so that a bad record can be reported at its line (the
// JSON reader keeps no positions once it has parsed).
class JsonLines {
public:
    JsonLines() = delete;

    // The 1-based line where each element of the array under the top-level key `key`
    // begins; empty when there is no such array. Expects text that parses as JSON.
    static std::vector<int> ElementLines(std::string_view text, std::string_view key);
    // The 1-based line of a byte offset.
    static int LineOf(std::string_view text, std::size_t offset);
    // The offset of the first number outside the texts whose value is beyond a double's range
    // (the JSON reader refuses it without saying where), or npos.
    static std::size_t OverflowingNumber(std::string_view text);
};
