#pragma once

class Scene;

// Puts the ads into the farm scene: the ad facade, which sets the SDK up and loads one ad of
// each kind at its first frame, and the idle timer that shows the interstitial after a while
// without a touch.
class AdBuilder {
public:
    AdBuilder() = delete;

    static constexpr const char* kFacadeName = "MSDKHelper";
    static constexpr const char* kIdleTimerName = "NoTouchFullScreen";

    static void Build(Scene& scene);
};
