#include "services/OnlineConfigHelper.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) {
        s.remove_prefix(1);
    }
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) {
        s.remove_suffix(1);
    }
    return s;
}

}  // namespace

std::map<std::string, std::string>& OnlineConfigHelper::configDic() {
    static std::map<std::string, std::string> dic;
    return dic;
}

std::string OnlineConfigHelper::GetConfigParam(const std::string& key) {
    const auto& dic = configDic();
    const auto it = dic.find(key);
    return it == dic.end() ? std::string() : it->second;
}

std::string OnlineConfigHelper::GetStringValue(const std::string& key,
                                               const std::string& defaultValue) {
    std::string value = GetConfigParam(key);
    return value.empty() ? defaultValue : value;
}

int OnlineConfigHelper::GetIntValue(const std::string& key, int defaultValue) {
    const auto& dic = configDic();
    const auto it = dic.find(key);
    if (it == dic.end()) {
        return defaultValue;
    }
    std::string_view text = Trim(it->second);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return defaultValue;
        }
    }
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end ? value : defaultValue;
}

float OnlineConfigHelper::GetFloatValue(const std::string& key, float defaultValue) {
    std::string_view text = Trim(GetConfigParam(key));
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end && std::isfinite(value) ? value
                                                                                    : defaultValue;
}

bool OnlineConfigHelper::GetBolValue(const std::string& key, bool defaultValue) {
    std::string text(Trim(GetConfigParam(key)));
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (text == "true") {
        return true;
    }
    if (text == "false") {
        return false;
    }
    return defaultValue;
}
