/*
 * Turns the compiled-in JSON text into checked build settings and serves them from one
 * process-wide State. The accessors go through Current, which parses on first use and then hands
 * out the same stored Values. Parse throws at the first bad entry, so one error is reported at a
 * time. An address override sits in the same State and is laid over the parsed values, whether it
 * is set before or after they are read.
 */
#include "services/VelmoraConfig.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "economy/ContentError.h"
#include "platform/net/WebRequest.h"

namespace {

// values stays empty until a read succeeds or Override fills it; urlOverride is kept apart so that
// it can be set before the first read.
struct State {
    std::optional<VelmoraConfig::Values> values;
    std::string urlOverride;
};

State& state() {
    // Built at the first call, so use during another file's static initialisation still finds it
    // constructed.
    static State s;
    return s;
}

int LineOfOffset(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + static_cast<int>(
                   std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
}

// The line where a top-level key is written, for messages (1 when it cannot be found).
int LineOfKey(std::string_view text, const std::string& key) {
    const std::size_t at = text.find("\"" + key + "\"");
    return at == std::string_view::npos ? 1 : LineOfOffset(text, at);
}

bool AllOf(const std::string& s, std::size_t length, bool (*good)(char)) {
    return s.size() == length && std::all_of(s.begin(), s.end(), good);
}

// Compares ASCII directly, so the result does not depend on the locale or on char being signed.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLowerHex(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f');
}

bool EndsWith(std::string_view s, std::string_view tail) {
    // The size test must come first: with a shorter s the subtraction would wrap and substr would
    // throw.
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

VelmoraConfig::Values VelmoraConfig::Parse(std::string_view text, const std::string& name,
                                           bool android) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's byte position counts from 1, with 0 for no position, so byte 1 becomes
        // offset 0.
        throw ContentError(name, LineOfOffset(text, e.byte > 0 ? e.byte - 1 : 0),
                           "not JSON: " + std::string(e.what()));
    }
    if (!json.is_object()) {
        throw ContentError(name, 1, "the build settings must be one JSON object");
    }
    // Always throws; the checks below rely on it not returning before they use the value.
    auto fail = [&](const std::string& key, const std::string& what) {
        throw ContentError(name, LineOfKey(text, key), key + " " + what);
    };
    auto text_ = [&](const std::string& key) -> std::string {
        auto it = json.find(key);
        if (it == json.end()) {
            throw ContentError(name, 1, "missing " + key);
        }
        if (!it->is_string()) {
            fail(key, "must be a text");
        }
        return it->get<std::string>();
    };
    static const std::set<std::string> known = {
        "onlineConfigURL", "analyticsAppKey",   "analyticsChannel",       "analyticsUploadURL",
        "MSDKAppID",       "MSDKRewardVideoID", "MSDKInterstitialFullID", "isBusiness"};
    // Unknown keys are refused before missing ones, so a misspelled key is reported by the name
    // actually written.
    for (const auto& item : json.items()) {
        if (known.count(item.key()) == 0) {
            fail(item.key(), "is not a build setting");
        }
    }

    Values v;
    v.onlineConfigURL = text_("onlineConfigURL");
    // The ending must match exactly, so a trailing slash or a query is refused.
    if (!WebRequest::IsHttps(v.onlineConfigURL) ||
        !EndsWith(v.onlineConfigURL, "/brindlecove/onlineConfig")) {
        fail("onlineConfigURL", "must be an https address ending in /brindlecove/onlineConfig");
    }
    v.analyticsAppKey = text_("analyticsAppKey");
    if (!AllOf(v.analyticsAppKey, 24, IsLowerHex)) {
        fail("analyticsAppKey", "must be 24 lower-case hexadecimal characters");
    }
    auto channel = json.find("analyticsChannel");
    if (channel == json.end()) {
        throw ContentError(name, 1, "missing analyticsChannel");
    }
    const char* platform = android ? "android" : "other";
    // Both channels are checked on every platform, so either build catches a bad entry for the
    // other. The object and key tests come first because the later terms index into them.
    if (!channel->is_object() || !channel->contains("android") || !channel->contains("other") ||
        !(*channel)["android"].is_string() || !(*channel)["other"].is_string() ||
        (*channel)["android"].get<std::string>().empty() ||
        (*channel)["other"].get<std::string>().empty()) {
        fail("analyticsChannel", "must name a channel for \"android\" and for \"other\"");
    }
    v.analyticsChannel = (*channel)[platform].get<std::string>();
    v.analyticsUploadURL = text_("analyticsUploadURL");
    if (!WebRequest::IsHttps(v.analyticsUploadURL)) {
        fail("analyticsUploadURL", "must be an https address");
    }
    v.MSDKAppID = text_("MSDKAppID");
    if (!AllOf(v.MSDKAppID, 7, IsDigit)) {
        fail("MSDKAppID", "must be 7 decimal digits");
    }
    v.MSDKRewardVideoID = text_("MSDKRewardVideoID");
    if (!AllOf(v.MSDKRewardVideoID, 9, IsDigit)) {
        fail("MSDKRewardVideoID", "must be 9 decimal digits");
    }
    v.MSDKInterstitialFullID = text_("MSDKInterstitialFullID");
    if (!AllOf(v.MSDKInterstitialFullID, 9, IsDigit)) {
        fail("MSDKInterstitialFullID", "must be 9 decimal digits");
    }
    auto business = json.find("isBusiness");
    if (business == json.end()) {
        throw ContentError(name, 1, "missing isBusiness");
    }
    // A quoted "true" or the number 1 is refused.
    if (!business->is_boolean()) {
        fail("isBusiness", "must be true or false");
    }
    v.isBusiness = business->get<bool>();
    return v;
}

const VelmoraConfig::Values& VelmoraConfig::Current() {
    State& s = state();
    if (!s.values) {
#if defined(__ANDROID__)
        constexpr bool android = true;
#else
        constexpr bool android = false;
#endif
        // If Parse throws, values stays empty and the next call reads again.
        s.values = Parse(ShippedText(), kShippedName, android);
        // Applied after Parse, so the override is not held to the path ending required there.
        if (!s.urlOverride.empty()) {
            s.values->onlineConfigURL = s.urlOverride;
        }
    }
    return *s.values;
}

void VelmoraConfig::UseOnlineConfigURL(const std::string& url) {
    State& s = state();
    s.urlOverride = url;
    if (s.values) {
        if (url.empty()) {
            // Destroys the stored strings, so references obtained earlier from the accessors must
            // not be used afterwards.
            s.values.reset();  // read again with the shipped address
        } else {
            s.values->onlineConfigURL = url;
        }
    }
}

void VelmoraConfig::Override(const Values& values) {
    // Skips Parse's checks, and an address override set earlier is not applied to these values.
    state().values = values;
}

void VelmoraConfig::Reset() {
    state() = State{};
}

const std::string& VelmoraConfig::onlineConfigURL() {
    return Current().onlineConfigURL;
}
const std::string& VelmoraConfig::analyticsAppKey() {
    return Current().analyticsAppKey;
}
const std::string& VelmoraConfig::analyticsChannel() {
    return Current().analyticsChannel;
}
const std::string& VelmoraConfig::analyticsUploadURL() {
    return Current().analyticsUploadURL;
}
const std::string& VelmoraConfig::MSDKAppID() {
    return Current().MSDKAppID;
}
const std::string& VelmoraConfig::MSDKRewardVideoID() {
    return Current().MSDKRewardVideoID;
}
const std::string& VelmoraConfig::MSDKInterstitialFullID() {
    return Current().MSDKInterstitialFullID;
}
bool VelmoraConfig::isBusiness() {
    return Current().isBusiness;
}
