#pragma once

#include <string>
#include <string_view>

class SettingsStore;

// Class-wide access to the settings store in use, the way game code reaches saved progress.
// The launcher (or a test) installs the store; until then an in-memory store is used, so game
// code never meets a missing store.
class PlayerPrefs {
public:
    // Installs the store game code uses; nullptr goes back to the built-in in-memory store.
    // The caller keeps ownership and keeps the store alive while it is installed.
    static void Use(SettingsStore* store);
    static SettingsStore& Current();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void Save();
};
