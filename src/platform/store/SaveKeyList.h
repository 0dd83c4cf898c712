#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

// The keys a game saves, each a key or a key pattern with its kind and the default a read of
// the missing key gives. A saved value equal to its key's default is the same as no row at all,
// so the writers drop such rows (the save then holds only what differs from a fresh game), and
// checks from outside the game read a missing key as its default.
//
// A pattern holds at most one placeholder: "{n}" stands for a decimal index ("FieldData{n}IsOpen"
// is FieldData0IsOpen to FieldData8IsOpen), "{s}" for any non-empty text ("HaveGet{s}").
class SaveKeyList {
public:
    enum class Kind { Int, Float, Text };

    struct Key {
        std::string_view pattern;
        Kind kind = Kind::Int;
        // False: no default (a time stamp, whose absence means something of its own); a row
        // of such a key is always kept.
        bool hasDefault = true;
        int intDefault = 0;
        float floatDefault = 0.0f;
        std::string_view textDefault;
        std::string_view meaning;  // what the key holds, for people reading a save

        bool Matches(std::string_view key) const;
    };

    static constexpr Key Int(std::string_view pattern, int value, std::string_view meaning) {
        return {pattern, Kind::Int, true, value, 0.0f, {}, meaning};
    }
    static constexpr Key Float(std::string_view pattern, float value, std::string_view meaning) {
        return {pattern, Kind::Float, true, 0, value, {}, meaning};
    }
    static constexpr Key Text(std::string_view pattern, std::string_view value,
                              std::string_view meaning) {
        return {pattern, Kind::Text, true, 0, 0.0f, value, meaning};
    }
    static constexpr Key TextWithoutDefault(std::string_view pattern, std::string_view meaning) {
        return {pattern, Kind::Text, false, 0, 0.0f, {}, meaning};
    }

    explicit SaveKeyList(std::vector<Key> keys);

    const std::vector<Key>& keys() const { return keys_; }
    // The first entry the key matches; nullptr when the key is not listed.
    const Key* Find(std::string_view key) const;

    // Whether the value is the listed default of the key (false for a key that is not listed,
    // has no default, or has another kind).
    bool IsDefault(std::string_view key, int value) const;
    bool IsDefault(std::string_view key, float value) const;
    bool IsDefault(std::string_view key, std::string_view value) const;

private:
    // A pattern taken apart once: what a matching key starts and ends with.
    struct Shape {
        std::string_view prefix;
        std::string_view suffix;
        bool placeholder = false;
        bool digits = false;  // "{n}"
    };
    static Shape ShapeOf(std::string_view pattern);
    static bool Fits(const Shape& shape, std::string_view key);

    std::vector<Key> keys_;
    std::vector<Shape> shapes_;
    // Every default of each kind: most writes (an amount that changed) are of no default at
    // all, which these tell without matching the key.
    std::vector<int> intDefaults_;
    std::vector<float> floatDefaults_;
    std::vector<std::string_view> textDefaults_;
};
