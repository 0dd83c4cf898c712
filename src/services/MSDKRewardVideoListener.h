#pragma once

#include <memory>
#include <string>

#include "platform/ads/RewardVideoAdInteractionListener.h"

class MSDKRewardVideo;

// Hears one reward video on screen and decides at its close whether the reward was earned: only
// when the last verification with details before the close said so.
class MSDKRewardVideoListener final : public RewardVideoAdInteractionListener {
public:
    explicit MSDKRewardVideoListener(std::weak_ptr<MSDKRewardVideo> owner)
        : example(std::move(owner)) {}

    std::weak_ptr<MSDKRewardVideo> example;
    // The last reward verification with details said the reward is verified.
    bool isComplete = false;

    void OnAdShow() override;
    void OnViewRenderFail(int code, const std::string& message) override;
    void OnAdVideoBarClick() override;
    void OnAdClose() override;
    void OnVideoComplete() override;
    void OnVideoError(int code, const std::string& message) override;
    void OnRewardVerify(bool verified) override;
    void OnVideoSkip() override;
    void OnWaterfallRitFillFail(const std::string& fillFailMessageInfo) override;
    void OnAdShowFailed(int code, const std::string& message) override;
    void OnRewardVerifyWithDetails(bool verified, const RewardDetails& details) override;

private:
    void LoadNext();
};
