/*
 * Runs an idle timer that shows an interstitial and then stops itself at -1.
 */
#include "services/MSDKNoTouchFullScreen.h"

#include "platform/engine/Input.h"
#include "platform/engine/time/Time.h"
#include "services/AnalyticsHelper.h"
#include "services/MSDKHelper.h"
#include "services/OnlineConfigHelper.h"

float MSDKNoTouchFullScreen::waitTime() const {
    const int seconds = OnlineConfigHelper::GetIntValue(kWaitTimeKey, kDefaultWaitTime);
    return static_cast<float>(seconds < 0 ? kDefaultWaitTime : seconds);
}

void MSDKNoTouchFullScreen::Update() {
    if (cd >= 0.0f) {
        cd += Time::deltaTime();
    }
    if (cd >= waitTime()) {
        MSDKHelper::ShowFullScreenAD();
        AnalyticsHelper::EventCountAdd(kEventKey);
        cd = -1.0f;
    }
    // Tested last, so a press in the very frame that showed the ad still restarts the count at 0
    // instead of leaving it stopped.
    if (Input::GetMouseButtonDown(0)) {
        cd = 0.0f;
    }
}
