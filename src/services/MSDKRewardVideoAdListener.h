#pragma once

#include <memory>
#include <string>

#include "platform/ads/RewardVideoAdLoadListener.h"

class MSDKRewardVideo;

// Hears one reward-video load: a failure starts the next load at once, the cache marks the
// video loaded.
class MSDKRewardVideoAdListener final : public RewardVideoAdLoadListener {
public:
    explicit MSDKRewardVideoAdListener(std::weak_ptr<MSDKRewardVideo> owner)
        : example(std::move(owner)) {}

    std::weak_ptr<MSDKRewardVideo> example;

    void OnRewardVideoAdLoadError(int code, const std::string& message) override;
    void OnRewardVideoAdLoad(const LoadedAd& ad) override;
    void OnRewardVideoCached() override;
};
