#include "platform/store/PlayerPrefs.h"

#include "platform/store/MemoryStore.h"

namespace {

SettingsStore* installed = nullptr;

MemoryStore& Fallback() {
    static MemoryStore store;
    return store;
}

}  // namespace

void PlayerPrefs::Use(SettingsStore* store) {
    installed = store;
}

SettingsStore& PlayerPrefs::Current() {
    return installed != nullptr ? *installed : static_cast<SettingsStore&>(Fallback());
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Current().GetInt(key, defaultValue);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Current().GetFloat(key, defaultValue);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Current().GetString(key, defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Current().SetInt(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Current().SetFloat(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Current().SetString(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Current().HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Current().DeleteKey(key);
}

void PlayerPrefs::Save() {
    Current().Save();
}
