#pragma once

#include <memory>

// The facade's full-screen interstitial: loads one through the ad SDK, knows whether one is
// loaded and not yet shown, and shows it. Like the reward video, the loaded flag is kept per
// loaded ad, so the next interstitial loading while the current one shows stays loaded when
// the current one closes.
class MSDKInterstitialFullScreen : public std::enable_shared_from_this<MSDKInterstitialFullScreen> {
public:
    // An interstitial is loaded and not yet shown or closed.
    bool interstitialFullAdLoadSuccess = false;

    void LoadInterstitalFullAd();
    void ShowInterstitalFullAd();

    // What the callbacks report (MSDKInterstitialFullScreenCallback and
    // MSDKInterstitialFullAdInteractionCallback).
    void OnLoadFailed();
    void OnLoaded();
    void OnClosed();

    int loadsInFlight() const { return loadsInFlight_; }
    int loadedAds() const { return loaded_; }

private:
    int loadsInFlight_ = 0;
    int loaded_ = 0;
};
