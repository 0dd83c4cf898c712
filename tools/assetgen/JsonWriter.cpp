/*
 * Builds JSON text in one string, with no document tree behind it. Each value call first goes
 * through BeforeValue, which uses the stack of open containers to place commas, line breaks and
 * indents. Inside an object the caller has to give a Key before each value, and each Begin needs
 * its matching End.
 */
#include "assetgen/JsonWriter.h"

#include <cmath>
#include <cstdio>

namespace assetgen {

std::string JsonWriter::Quote(std::string_view text) {
    std::string q = "\"";
    for (char ch : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
        // characters below 0x20.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                q += "\\\"";
                break;
            case '\\':
                q += "\\\\";
                break;
            case '\n':
                q += "\\n";
                break;
            case '\t':
                q += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    q += buf;
                } else {
                    q += ch;  // UTF-8 passes through unchanged
                }
        }
    }
    return q + "\"";
}

std::string JsonWriter::FormatNumber(double value) {
    // JSON has no notation for NaN or infinity.
    if (!std::isfinite(value)) {
        return "0";
    }
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        return std::to_string(static_cast<long long>(value));
    }
    char buf[32];
    // At most four decimals, then trailing zeros go: 0.25 prints as 0.2500 and ends as 0.25, while
    // 0.00001 shrinks to 0.
    std::snprintf(buf, sizeof buf, "%.4f", value);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') {
        s.pop_back();
    }
    if (!s.empty() && s.back() == '.') {
        s.pop_back();
    }
    return s;
}

void JsonWriter::Newline() {
    out += '\n';
    out.append(first.size() * 2, ' ');
}

void JsonWriter::BeforeValue() {
    // Key has already written the comma and line break, so its value follows on the same line.
    // Clearing the flag lets the next entry get its own comma.
    if (afterKey) {
        afterKey = false;
        return;
    }
    if (!first.empty()) {
        if (!first.back()) {
            out += ',';
        }
        first.back() = false;
        Newline();
    }
}

void JsonWriter::BeginObject() {
    BeforeValue();
    out += '{';
    first.push_back(true);
}

void JsonWriter::EndObject() {
    const bool empty = first.back();
    // Popped before Newline, so the closing brace lines up with the parent's indent.
    first.pop_back();
    if (!empty) {
        Newline();
    }
    out += '}';
    if (first.empty()) {
        out += '\n';
    }
}

void JsonWriter::BeginArray() {
    BeforeValue();
    out += '[';
    first.push_back(true);
}

void JsonWriter::EndArray() {
    const bool empty = first.back();
    first.pop_back();
    if (!empty) {
        Newline();
    }
    out += ']';
}

void JsonWriter::Key(std::string_view key) {
    BeforeValue();
    out += Quote(key);
    out += ": ";
    afterKey = true;
}

void JsonWriter::String(std::string_view value) {
    BeforeValue();
    out += Quote(value);
}

void JsonWriter::Number(double value) {
    BeforeValue();
    out += FormatNumber(value);
}

void JsonWriter::Int(long long value) {
    BeforeValue();
    out += std::to_string(value);
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    out += value ? "true" : "false";
}

void JsonWriter::Numbers(const std::vector<double>& values) {
    BeforeValue();
    out += '[';
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            out += ", ";
        }
        out += FormatNumber(values[i]);
    }
    out += ']';
}

}  // namespace assetgen
