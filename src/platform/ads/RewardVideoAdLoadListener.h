#pragma once

#include <string>

#include "platform/ads/AdTypes.h"

// What the SDK says about one reward-video load: failed, loaded, then cached (ready to show).
class RewardVideoAdLoadListener {
public:
    virtual ~RewardVideoAdLoadListener() = default;
    virtual void OnRewardVideoAdLoadError(int code, const std::string& message) = 0;
    virtual void OnRewardVideoAdLoad(const LoadedAd& ad) = 0;
    virtual void OnRewardVideoCached() = 0;
};
