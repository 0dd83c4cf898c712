#pragma once

#include <memory>
#include <string>

#include "platform/ads/InterstitialFullAdInteractionListener.h"

class MSDKInterstitialFullScreen;

// Hears one interstitial on screen: its show starts loading the next one; a failure to show or
// to draw it starts a new load.
class MSDKInterstitialFullAdInteractionCallback final
    : public InterstitialFullAdInteractionListener {
public:
    explicit MSDKInterstitialFullAdInteractionCallback(
        std::weak_ptr<MSDKInterstitialFullScreen> owner)
        : example(std::move(owner)) {}

    std::weak_ptr<MSDKInterstitialFullScreen> example;

    void OnAdClicked() override;
    void OnAdClose() override;
    void OnAdShow() override;
    void OnAdShowFailed(int code, const std::string& message) override;
    void OnRewardVerifyWithDetails(bool verified, const RewardDetails& details) override;
    void OnSkippedVideo() override;
    void OnVideoComplete() override;
    void OnViewRenderFail(int code, const std::string& message) override;
    void OnWaterfallRitFillFail(const std::string& fillFailMessageInfo) override;

private:
    void LoadNext();
};
