#pragma once

#include <map>
#include <set>
#include <string>
#include <variant>

#include "platform/store/SettingsStore.h"

// A settings store that lives in memory only: for tests, and the fallback before a real
// store is installed. Save() and the frame hooks count commits so tests can see them.
class MemoryStore : public SettingsStore {
public:
    using Value = std::variant<int, float, std::string>;

    int GetInt(std::string_view key, int defaultValue) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    std::vector<std::string> Keys() override;
    std::optional<SavedValue> Peek(std::string_view key) override;
    void Save() override;
    void BeginFrame() override;
    void EndFrame() override;
    void Close() override;

    // How many times saved writes were committed (a frame's saves count once).
    int CommitCount() const { return commits; }
    const std::map<std::string, Value, std::less<>>& Values() const { return values; }

private:
    template <typename T>
    T Read(std::string_view key, T defaultValue);

    std::map<std::string, Value, std::less<>> values;
    std::set<std::string, std::less<>> mismatchLogged;
    bool inFrame = false;
    bool savePending = false;
    int commits = 0;
};
