#pragma once

#include <string>
#include <string_view>

class SaveKeyList;
class SettingsStore;

// Class-wide access to the settings store in use, the way game code reaches saved progress.
// The launcher (or a test) installs the store; until then an in-memory store is used, so game
// code never meets a missing store.
//
// With the game's list of saved keys installed (UseKeys), a write of a key's default removes
// the key's row instead: a missing key reads as its default anyway, so the save holds only what
// differs from a fresh game, and an older save that still holds defaults sheds them as the game
// writes them.
class PlayerPrefs {
public:
    // Installs the store game code uses; nullptr goes back to the built-in in-memory store.
    // The caller keeps ownership and keeps the store alive while it is installed. A store
    // installed starts without a key list.
    static void Use(SettingsStore* store);
    static SettingsStore& Current();
    // Installs the list of saved keys with their defaults (nullptr: none, every write is kept
    // as written). The list must outlive its use.
    static void UseKeys(const SaveKeyList* keys);
    static const SaveKeyList* Keys();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void Save();
    // SettingsStore::KeepCopy of the store in use.
    static bool KeepCopy(std::string_view name);

    // Reads that check what they find. A saved value the game cannot use as it stands reads
    // as one it can, and the store's log says so once per key (key, what was found, what it
    // reads as): a damaged or hand-edited save is never taken silently.
    //
    // A decimal amount (digits only, no leading zero): other text reads as defaultValue, a
    // leading zero is dropped.
    static std::string GetDecimal(std::string_view key, std::string_view defaultValue);
    // An integer from lo to hi: one beyond reads as the nearest bound.
    static int GetIntInRange(std::string_view key, int defaultValue, int lo, int hi);
    // A flag: 0 or 1; any other number reads as 1 (set), as a flag tested against 0 does.
    static bool GetFlag(std::string_view key, bool defaultValue);
    // For a reader with checks of its own.
    static void ReportOddValue(std::string_view key, std::string_view found,
                               std::string_view readsAs);
};
