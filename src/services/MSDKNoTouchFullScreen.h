#pragma once

#include <string>

#include "platform/engine/object/Component.h"

// The idle ad: when the screen has not been touched for "NoTouchFullScreenTime" seconds of game
// time (an online setting, 180 unless the server says otherwise), shows the interstitial once
// and counts "NoTouchShowFullScreenAD" (also when nothing was ready to show), then waits for
// the next touch to start counting again.
class MSDKNoTouchFullScreen : public Component {
public:
    static constexpr int kDefaultWaitTime = 180;
    static inline const std::string kWaitTimeKey = "NoTouchFullScreenTime";
    static constexpr const char* kEventKey = "NoTouchShowFullScreenAD";

    // Seconds since the last touch; -1 stopped until the next touch.
    float cd = 0.0f;

    // The setting, read anew every frame; a negative value (which would ask for the ad in every
    // frame, the stopped timer being at least that) reads as the default.
    float waitTime() const;

private:
    void Update() override;
};
