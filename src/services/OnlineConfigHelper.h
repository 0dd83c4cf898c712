#pragma once

#include <map>
#include <string>

// The online settings read by key, each with its default at the call. Until the settings are
// fetched every look-up gives its default.
class OnlineConfigHelper {
public:
    static std::map<std::string, std::string>& configDic();
    static std::string GetConfigParam(const std::string& key);
    static std::string GetStringValue(const std::string& key, const std::string& defaultValue);
    // Optional white space, an optional sign, digits, optional white space, within 32 bits;
    // anything else gives the default.
    static int GetIntValue(const std::string& key, int defaultValue);
    static float GetFloatValue(const std::string& key, float defaultValue);
    static bool GetBolValue(const std::string& key, bool defaultValue);
};
