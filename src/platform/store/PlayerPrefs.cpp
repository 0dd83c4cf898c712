/*
 * Gives the whole program one static way to its settings, forwarding to the installed store or to
 * one in memory when none is installed. The setters first consult the key list, if there is one,
 * and drop values that equal their default. The checked getters read through the plain ones,
 * report a value that breaks their rule and return a usable one, leaving the stored value as it
 * was.
 */
#include "platform/store/PlayerPrefs.h"

#include "platform/store/MemoryStore.h"
#include "platform/store/SaveKeyList.h"
#include "platform/store/SaveStartup.h"

namespace {

// Neither pointer is owned: what it points to must outlive its use here, or be replaced first.
SettingsStore* installed = nullptr;
const SaveKeyList* keyList = nullptr;

MemoryStore& Fallback() {
    // Built on first use and kept until the program ends; values written to it are not carried
    // over when a store is installed later.
    static MemoryStore store;
    return store;
}

}  // namespace

void PlayerPrefs::Use(SettingsStore* store) {
    installed = store;
    // Installing a store drops the key list, so UseKeys has to be called after Use.
    keyList = nullptr;
}

void PlayerPrefs::UseKeys(const SaveKeyList* keys) {
    keyList = keys;
}

const SaveKeyList* PlayerPrefs::Keys() {
    return keyList;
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
    if (keyList != nullptr && keyList->IsDefault(key, value)) {
        // A default is kept as an absent key: HasKey then says false, and a later GetInt returns
        // the default its caller passes, which should therefore agree with the list's.
        Current().DeleteKey(key);
        return;
    }
    Current().SetInt(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (keyList != nullptr && keyList->IsDefault(key, value)) {
        Current().DeleteKey(key);
        return;
    }
    Current().SetFloat(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (keyList != nullptr && keyList->IsDefault(key, value)) {
        Current().DeleteKey(key);
        return;
    }
    Current().SetString(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Current().HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Current().DeleteKey(key);
}

bool PlayerPrefs::KeepCopy(std::string_view name) {
    return Current().KeepCopy(name);
}

void PlayerPrefs::Save() {
    Current().Save();
}

std::string PlayerPrefs::GetDecimal(std::string_view key, std::string_view defaultValue) {
    std::string value = GetString(key, defaultValue);
    // An empty text counts as no number. The digits are never converted, so an amount may be
    // longer than any integer type holds.
    bool digits = !value.empty();
    for (const char c : value) {
        digits = digits && c >= '0' && c <= '9';
    }
    if (!digits) {
        ReportOddValue(key, "\"" + SaveStartup::Shown(value) + "\", not a decimal amount",
                       "\"" + std::string(defaultValue) + "\"");
        return std::string(defaultValue);
    }
    if (value.size() > 1 && value[0] == '0') {
        const std::size_t first = value.find_first_not_of('0');
        // "007" becomes "7"; "000" has no other digit to start from and becomes "0".
        std::string normal = first == std::string::npos ? "0" : value.substr(first);
        ReportOddValue(key, "\"" + SaveStartup::Shown(value) + "\", with leading zeros",
                       "\"" + SaveStartup::Shown(normal) + "\"");
        return normal;
    }
    return value;
}

int PlayerPrefs::GetIntInRange(std::string_view key, int defaultValue, int lo, int hi) {
    // The default goes through the same check when the key is absent. With a range of 1 to 5, 9
    // reads as 5 and -2 as 1.
    const int value = GetInt(key, defaultValue);
    if (value >= lo && value <= hi) {
        return value;
    }
    const int nearest = value < lo ? lo : hi;
    ReportOddValue(
        key,
        std::to_string(value) + ", outside " + std::to_string(lo) + " to " + std::to_string(hi),
        std::to_string(nearest));
    return nearest;
}

bool PlayerPrefs::GetFlag(std::string_view key, bool defaultValue) {
    const int value = GetInt(key, defaultValue ? 1 : 0);
    if (value != 0 && value != 1) {
        // Any odd number, such as 7 or -1, is reported and reads as true.
        ReportOddValue(key, std::to_string(value) + ", not 0 or 1", "1");
    }
    return value != 0;
}

void PlayerPrefs::ReportOddValue(std::string_view key, std::string_view found,
                                 std::string_view readsAs) {
    Current().ReportOddValue(key, found, readsAs);
}
