/*
 * Keeps typed values in a map and counts commits instead of writing to disk. A key holds one
 * value, of the kind last set, and the typed getters share Read, which never converts between
 * kinds. A Set is visible to reads at once, committed or not. Save counts a commit straight away
 * outside a frame, while inside one it leaves a mark that EndFrame or Close settles.
 */
#include "platform/store/MemoryStore.h"

// After SetInt("a", 5), GetFloat("a", 1.5f) finds an int in the variant and gives 1.5, not 5.0;
// the stored 5 stays.
template <typename T>
T MemoryStore::Read(std::string_view key, T defaultValue) {
    auto it = values.find(key);
    if (it == values.end()) {
        return defaultValue;
    }
    if (const T* v = std::get_if<T>(&it->second)) {
        return *v;
    }
    // Written with another kind: the default, and a line in the log the first time.
    if (mismatchLogged.find(key) == mismatchLogged.end()) {
        // Neither a Set nor DeleteKey clears this, so a key is warned about once in the store's
        // lifetime.
        mismatchLogged.emplace(key);
        log.Write(StoreLog::Level::Warning, "saved value \"" + std::string(key) +
                                                "\" is read with another kind than it was "
                                                "written with; it reads as the default");
    }
    return defaultValue;
}

int MemoryStore::GetInt(std::string_view key, int defaultValue) {
    return Read<int>(key, defaultValue);
}

float MemoryStore::GetFloat(std::string_view key, float defaultValue) {
    return Read<float>(key, defaultValue);
}

std::string MemoryStore::GetString(std::string_view key, std::string_view defaultValue) {
    return Read<std::string>(key, std::string(defaultValue));
}

void MemoryStore::SetInt(std::string_view key, int value) {
    values.insert_or_assign(std::string(key), value);
}

void MemoryStore::SetFloat(std::string_view key, float value) {
    values.insert_or_assign(std::string(key), value);
}

void MemoryStore::SetString(std::string_view key, std::string_view value) {
    values.insert_or_assign(std::string(key), std::string(value));
}

bool MemoryStore::HasKey(std::string_view key) {
    return values.find(key) != values.end();
}

void MemoryStore::DeleteKey(std::string_view key) {
    auto it = values.find(key);
    if (it != values.end()) {
        values.erase(it);
    }
}

std::vector<std::string> MemoryStore::Keys() {
    std::vector<std::string> keys;
    keys.reserve(values.size());
    for (const auto& [key, value] : values) {
        keys.push_back(key);
    }
    return keys;
}

std::optional<SettingsStore::SavedValue> MemoryStore::Peek(std::string_view key) {
    auto it = values.find(key);
    if (it == values.end()) {
        return std::nullopt;
    }
    if (const int* i = std::get_if<int>(&it->second)) {
        return IntValue(*i);
    }
    if (const float* f = std::get_if<float>(&it->second)) {
        return FloatValue(*f);
    }
    // Only the string kind is left here, so std::get cannot throw.
    return TextValue(std::get<std::string>(it->second));
}

void MemoryStore::Save() {
    if (inFrame) {
        // Three calls in one frame set the same mark and end as one commit.
        savePending = true;
    } else {
        ++commits;
    }
}

void MemoryStore::BeginFrame() {
    inFrame = true;
}

void MemoryStore::EndFrame() {
    inFrame = false;
    if (savePending) {
        savePending = false;
        ++commits;
    }
}

void MemoryStore::Close() {
    // Settles a save still pending from an open frame; with none pending, the count stays as it
    // is.
    EndFrame();
}
