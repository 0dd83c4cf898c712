#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// What the game hands the ad SDK and what the SDK reports back: plain data.

// The two kinds of ad the game shows.
enum class AdKind : std::uint8_t { RewardVideo, InterstitialFull };

// The SDK's set-up.
struct AdSdkConfig {
    std::string appId;
    std::string appName;
    bool debugLog = false;  // the SDK writes its own debug lines to the engine log
};

// A reward video to load: where it is placed and what the reward is called (the reward itself
// is the game's business).
struct RewardVideoSlot {
    std::string placementId;
    std::string rewardName;
    int rewardAmount = 0;
    std::string userId;
    std::string scenarioId;
    // Extra data passed on to the networks behind the mediation, by network, in order.
    std::vector<std::pair<std::string, std::string>> customData;
};

// A full-screen interstitial to load.
struct InterstitialFullSlot {
    std::string placementId;
    int imageWidth = 0;  // the accepted image size
    int imageHeight = 0;
    std::string scenarioId;
};

// A loaded ad, as the SDK names it in its load callback.
struct LoadedAd {
    AdKind kind = AdKind::RewardVideo;
    std::uint64_t id = 0;
    std::string network;
};

// The SDK's account of a reward: what it verified and why.
struct RewardDetails {
    std::string rewardName;
    int rewardAmount = 0;
    std::string tradeId;
    bool verify = false;        // the ad network's verification
    bool serverVerify = false;  // the mediation server's own verification
    std::string adnName;        // the network that served the ad
    int reason = 0;
    int errorCode = 0;
    std::string errorMsg;
    int rewardType = 0;
    float rewardPropose = 0.0f;  // the share of the reward earned
};

// What the SDK tells about the ad it showed last: its pre-eCPM, its placement id at the ad
// network and the network's name (empty before the first show).
struct ShownAdInfo {
    std::string preEcpm;
    std::string ritId;
    std::string adnName;
};
