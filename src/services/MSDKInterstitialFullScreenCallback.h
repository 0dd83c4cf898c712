#pragma once

#include <memory>
#include <string>

#include "platform/ads/InterstitialFullAdLoadListener.h"

class MSDKInterstitialFullScreen;

// Hears one interstitial load: a failure starts the next load at once, the load marks the
// interstitial loaded.
class MSDKInterstitialFullScreenCallback final : public InterstitialFullAdLoadListener {
public:
    explicit MSDKInterstitialFullScreenCallback(std::weak_ptr<MSDKInterstitialFullScreen> owner)
        : example(std::move(owner)) {}

    std::weak_ptr<MSDKInterstitialFullScreen> example;

    void OnError(int code, const std::string& message) override;
    void OnInterstitialFullAdCached() override;
    void OnInterstitialFullAdLoad(const LoadedAd& ad) override;
};
