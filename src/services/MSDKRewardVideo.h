#pragma once

#include <memory>

// The facade's reward video: loads one through the ad SDK, knows whether one is cached and not
// yet shown, and shows it.
//
// The loaded flag is kept per loaded ad: the next video starts loading as soon as the current
// one is on screen, so its cache can arrive while the current one plays, and the current one's
// close must not clear it. After every close a video is loading or ready.
class MSDKRewardVideo : public std::enable_shared_from_this<MSDKRewardVideo> {
public:
    // A reward video is cached and not yet shown.
    bool rewardVideoAdLoadSuccess = false;

    void LoadRewardAd();
    void ShowRewardAd();
    // Cached here and ready in the SDK.
    bool IsRewardLoaded() const;

    // What the callbacks report (MSDKRewardVideoAdListener, MSDKRewardVideoListener).
    void OnLoadFailed();
    void OnCached();
    void OnClosed();

    // Loads asked for and not yet answered, and videos cached and not yet shown.
    int loadsInFlight() const { return loadsInFlight_; }
    int cachedVideos() const { return cached_; }

private:
    int loadsInFlight_ = 0;
    int cached_ = 0;
};
