#pragma once

#include <string>
#include <string_view>

// The build settings: fixed values chosen when the game is built. They live in one file,
// services/VelmoraConfig.json, which the build compiles into the program; it is read once (at
// start, or at the first use) and checked then: a bad value throws ContentError naming the
// file and the line, so the launcher stops at start. Nothing changes them while the game
// runs; only the launcher may point the online settings elsewhere (--online-config-url)
// before the scene is built.
class VelmoraConfig {
public:
    VelmoraConfig() = delete;

    struct Values {
        std::string onlineConfigURL;         // https, path ending in /brindlecove/onlineConfig
        std::string analyticsAppKey;         // 24 lower-case hexadecimal characters
        std::string analyticsChannel;        // "Quillet" on Android, "AppStore" elsewhere
        std::string analyticsUploadURL;      // https: where analytics batches go, when allowed
        std::string MSDKAppID;               // 7 decimal digits
        std::string MSDKRewardVideoID;       // 9 decimal digits
        std::string MSDKInterstitialFullID;  // 9 decimal digits
        bool isBusiness = true;
    };

    static const std::string& onlineConfigURL();
    static const std::string& analyticsAppKey();
    static const std::string& analyticsChannel();
    static const std::string& analyticsUploadURL();
    static const std::string& MSDKAppID();
    static const std::string& MSDKRewardVideoID();
    static const std::string& MSDKInterstitialFullID();
    static bool isBusiness();

    // The settings in force: the shipped file, read and checked at the first call.
    static const Values& Current();

    // The launcher's --online-config-url (checked to be https by the command line); empty
    // goes back to the shipped address.
    static void UseOnlineConfigURL(const std::string& url);
    // Tests: other values in place of the shipped ones; Reset() brings the shipped ones back
    // (and the shipped address).
    static void Override(const Values& values);
    static void Reset();

    // Reads a settings text; `name` is how errors name the file, `android` picks the channel.
    static Values Parse(std::string_view text, const std::string& name, bool android);

    // The shipped file as the build compiled it in, and its name for messages.
    static std::string_view ShippedText();
    static constexpr const char* kShippedName = "src/services/VelmoraConfig.json";
};
