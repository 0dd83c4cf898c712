#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/time/CoroutineHandle.h"

// The online settings: a short text of "key:value" lines fetched over HTTPS once when the
// component starts (the build settings' onlineConfigURL), the last good text kept in the
// settings store ("OnlineConfigDefault") for runs without a network, and typed look-ups by
// key, each with the caller's default. The map lives for the whole run (across scene
// reloads); entries are only ever added.
//
// The look-ups may be called at any time: before the first reading has finished they see an
// empty map and give their defaults.
class OnlineConfigHelper : public Component {
public:
    static constexpr const char* kStoredKey = "OnlineConfigDefault";

    static std::map<std::string, std::string>& configDic();

    // The stored value; empty when the key is absent.
    static std::string GetConfigParam(const std::string& key);
    // The value; the default when it is empty or absent.
    static std::string GetStringValue(const std::string& key, const std::string& defaultValue);
    // The value read by the rules of ParseInt / ParseFloat / ParseBool; the default when it is
    // empty, absent or does not read.
    static int GetIntValue(const std::string& key, int defaultValue);
    static float GetFloatValue(const std::string& key, float defaultValue);
    static bool GetBolValue(const std::string& key, bool defaultValue);

    // The stored copy of the last non-empty text received (reads and writes the store; a write
    // is saved at once).
    static std::string DefalutValue();
    static void SetDefalutValue(const std::string& value);

    // The live component, or none.
    static OnlineConfigHelper* Instance() { return instance_.Get(); }

    // An integer: optional white space, an optional sign, decimal digits, optional white
    // space, within a signed 32-bit integer.
    static bool ParseInt(std::string_view text, int& out);
    // A decimal number: optional sign, digits with "," group separators after the first digit,
    // an optional "." fraction and an optional exponent, white space around it; it must be a
    // finite float (beyond the range reads as not a number).
    static bool ParseFloat(std::string_view text, float& out);
    // true or false in any letter case, white space around it.
    static bool ParseBool(std::string_view text, bool& out);

    // What one reading did.
    struct Reading {
        int added = 0;         // entries added to the map
        bool stopped = false;  // it stopped at a key that was already in the map
        std::string stopKey;   // that key
    };
    // The reading rules on a text, into a map: "\n" becomes "\r", then every "\r\r" becomes
    // "\r" in one left-to-right pass, the text is split at "\r" into lines, and a line that
    // splits at ":" into exactly two pieces adds them as key and value, untrimmed. A key that
    // is already in the map stops the reading there.
    static Reading ReadText(const std::string& text, std::map<std::string, std::string>& dic);

    // Whether the text is well-formed UTF-8 (no overlong forms, surrogates or values past
    // U+10FFFF).
    static bool IsUtf8(std::string_view text);

    // This component's fetch is still waiting for its answer.
    bool IsFetching() const { return fetch_.IsRunning(); }

protected:
    void Awake() override;

private:
    Coroutine GetOnlineConfig();
    static void ReadData();

    CoroutineHandle fetch_;
    static inline Ref<OnlineConfigHelper> instance_;
};
