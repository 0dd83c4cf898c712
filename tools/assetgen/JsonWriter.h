#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

// Writes indented JSON, one value after another; commas and nesting are kept track of.
class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // Names the next value inside an object.
    void Key(std::string_view key);
    void String(std::string_view value);
    void Number(double value);
    void Int(long long value);
    void Bool(bool value);
    // An array of numbers on one line, such as a pivot or a border.
    void Numbers(const std::vector<double>& values);

    const std::string& Text() const { return out; }
    static std::string Quote(std::string_view text);
    static std::string FormatNumber(double value);

private:
    void BeforeValue();
    void Newline();

    std::string out;
    std::vector<bool> first;  // per open container: no element written yet
    bool afterKey = false;
};

}  // namespace assetgen
