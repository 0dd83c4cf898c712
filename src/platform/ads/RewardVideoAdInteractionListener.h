#pragma once

#include <string>

#include "platform/ads/AdTypes.h"

// What the SDK says about one reward video being shown. A video that plays to its end reports
// shown, completed, the reward verification (plain, then with details) and closed, in that
// order; one skipped reports skipped and closed; one that cannot be shown reports only its
// failure.
class RewardVideoAdInteractionListener {
public:
    virtual ~RewardVideoAdInteractionListener() = default;
    virtual void OnAdShow() = 0;
    virtual void OnViewRenderFail(int code, const std::string& message) = 0;
    virtual void OnAdVideoBarClick() = 0;
    virtual void OnAdClose() = 0;
    virtual void OnVideoComplete() = 0;
    virtual void OnVideoError(int code, const std::string& message) = 0;
    virtual void OnRewardVerify(bool verified) = 0;
    virtual void OnVideoSkip() = 0;
    virtual void OnWaterfallRitFillFail(const std::string& fillFailMessageInfo) = 0;
    virtual void OnAdShowFailed(int code, const std::string& message) = 0;
    virtual void OnRewardVerifyWithDetails(bool verified, const RewardDetails& details) = 0;
};
