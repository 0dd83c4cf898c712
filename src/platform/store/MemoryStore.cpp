#include "platform/store/MemoryStore.h"

namespace {

template <typename T>
T Read(const std::map<std::string, MemoryStore::Value, std::less<>>& values, std::string_view key,
       T defaultValue) {
    auto it = values.find(key);
    if (it == values.end()) {
        return defaultValue;
    }
    if (const T* v = std::get_if<T>(&it->second)) {
        return *v;
    }
    return defaultValue;  // written with another kind
}

}  // namespace

int MemoryStore::GetInt(std::string_view key, int defaultValue) {
    return Read<int>(values, key, defaultValue);
}

float MemoryStore::GetFloat(std::string_view key, float defaultValue) {
    return Read<float>(values, key, defaultValue);
}

std::string MemoryStore::GetString(std::string_view key, std::string_view defaultValue) {
    return Read<std::string>(values, key, std::string(defaultValue));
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

bool MemoryStore::HasKey(std::string_view key) { return values.find(key) != values.end(); }

void MemoryStore::DeleteKey(std::string_view key) {
    auto it = values.find(key);
    if (it != values.end()) {
        values.erase(it);
    }
}

void MemoryStore::Save() {
    if (inFrame) {
        savePending = true;
    } else {
        ++commits;
    }
}

void MemoryStore::BeginFrame() { inFrame = true; }

void MemoryStore::EndFrame() {
    inFrame = false;
    if (savePending) {
        savePending = false;
        ++commits;
    }
}

void MemoryStore::Close() { EndFrame(); }
