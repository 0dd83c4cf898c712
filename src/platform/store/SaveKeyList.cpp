/*
 * Tells whether a value about to be saved is the default listed for its key. The constructor takes
 * every pattern apart once and collects the distinct defaults of each kind. IsDefault first looks
 * for the value among those, and only on a hit does Find scan the list for the key. The patterns
 * and text defaults are views, so their text must outlive the list.
 */
#include "platform/store/SaveKeyList.h"

#include <algorithm>

namespace {

template <typename T>
void AddOnce(std::vector<T>& values, const T& value) {
    if (std::find(values.begin(), values.end(), value) == values.end()) {
        values.push_back(value);
    }
}

template <typename T>
bool Among(const std::vector<T>& values, const T& value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

SaveKeyList::SaveKeyList(std::vector<Key> keys) : keys_(std::move(keys)) {
    shapes_.reserve(keys_.size());
    // Adds one shape per key, with or without a default, so shapes_[i] always belongs to keys_[i];
    // Find relies on that.
    for (const Key& key : keys_) {
        shapes_.push_back(ShapeOf(key.pattern));
        if (!key.hasDefault) {
            continue;
        }
        switch (key.kind) {
            case Kind::Int:
                AddOnce(intDefaults_, key.intDefault);
                break;
            case Kind::Float:
                AddOnce(floatDefaults_, key.floatDefault);
                break;
            case Kind::Text:
                AddOnce(textDefaults_, key.textDefault);
                break;
        }
    }
}

// "FieldData{n}IsOpen" gives prefix "FieldData", suffix "IsOpen" and digits set. Any other text in
// the braces takes any non-empty text, as "{s}" does. Without a closing brace the rest of the
// pattern is the placeholder.
SaveKeyList::Shape SaveKeyList::ShapeOf(std::string_view pattern) {
    const std::size_t open = pattern.find('{');
    if (open == std::string_view::npos) {
        return {pattern, {}, false, false};
    }
    const std::size_t close = pattern.find('}', open);
    const std::size_t after = close == std::string_view::npos ? pattern.size() : close + 1;
    return {pattern.substr(0, open), pattern.substr(after), true,
            pattern.substr(open, after - open) == "{n}"};
}

bool SaveKeyList::Fits(const Shape& shape, std::string_view key) {
    if (!shape.placeholder) {
        return key == shape.prefix;
    }
    // The key must be longer than both ends together, so the placeholder gets at least one
    // character and the ends cannot overlap. "FieldDataIsOpen" has 15 characters, just 9 + 6, and
    // is refused.
    if (key.size() <= shape.prefix.size() + shape.suffix.size() || !key.starts_with(shape.prefix) ||
        !key.ends_with(shape.suffix)) {
        return false;
    }
    if (!shape.digits) {
        return true;
    }
    const std::string_view index =
        key.substr(shape.prefix.size(), key.size() - shape.prefix.size() - shape.suffix.size());
    // Leading zeros pass and the length has no limit: "FieldData007IsOpen" fits too.
    return std::all_of(index.begin(), index.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool SaveKeyList::Key::Matches(std::string_view key) const {
    return Fits(ShapeOf(pattern), key);
}

// The first match wins, so a key with a default of its own must stand before a pattern that also
// fits it.
const SaveKeyList::Key* SaveKeyList::Find(std::string_view key) const {
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (Fits(shapes_[i], key)) {
            return &keys_[i];
        }
    }
    return nullptr;
}

bool SaveKeyList::IsDefault(std::string_view key, int value) const {
    if (!Among(intDefaults_, value)) {
        return false;
    }
    // The value may be the default of some other key, so the key's own entry decides.
    const Key* entry = Find(key);
    return entry != nullptr && entry->hasDefault && entry->kind == Kind::Int &&
           entry->intDefault == value;
}

// Compares exactly, with no tolerance: -0.0 counts as a default of 0.0, and a NaN is never a
// default.
bool SaveKeyList::IsDefault(std::string_view key, float value) const {
    if (!Among(floatDefaults_, value)) {
        return false;
    }
    const Key* entry = Find(key);
    return entry != nullptr && entry->hasDefault && entry->kind == Kind::Float &&
           entry->floatDefault == value;
}

bool SaveKeyList::IsDefault(std::string_view key, std::string_view value) const {
    if (!Among(textDefaults_, value)) {
        return false;
    }
    const Key* entry = Find(key);
    return entry != nullptr && entry->hasDefault && entry->kind == Kind::Text &&
           entry->textDefault == value;
}
