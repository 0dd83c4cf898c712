#pragma once

#include <string>

#include "platform/ads/AdTypes.h"

// What the SDK says about one interstitial load: failed, or cached and loaded.
class InterstitialFullAdLoadListener {
public:
    virtual ~InterstitialFullAdLoadListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnInterstitialFullAdCached() = 0;
    virtual void OnInterstitialFullAdLoad(const LoadedAd& ad) = 0;
};
