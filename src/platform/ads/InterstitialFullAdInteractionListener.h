#pragma once

#include <string>

#include "platform/ads/AdTypes.h"

// What the SDK says about one interstitial being shown: shown, (completed,) closed; or only its
// failure.
class InterstitialFullAdInteractionListener {
public:
    virtual ~InterstitialFullAdInteractionListener() = default;
    virtual void OnAdClicked() = 0;
    virtual void OnAdClose() = 0;
    virtual void OnAdShow() = 0;
    virtual void OnAdShowFailed(int code, const std::string& message) = 0;
    virtual void OnRewardVerifyWithDetails(bool verified, const RewardDetails& details) = 0;
    virtual void OnSkippedVideo() = 0;
    virtual void OnVideoComplete() = 0;
    virtual void OnViewRenderFail(int code, const std::string& message) = 0;
    virtual void OnWaterfallRitFillFail(const std::string& fillFailMessageInfo) = 0;
};
