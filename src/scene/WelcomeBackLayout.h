#pragma once

#include "scene/LayoutKit.h"

class WelcomeBackPanel;

// The welcome-back summary's popup on the shared canvas, just above the privacy notice and
// under the message box (so the reward video's messages come over it).
class WelcomeBackLayout : LayoutKit {
public:
    // Nothing (nullptr) when the scene has no shared canvas.
    static WelcomeBackPanel* Build(Scene& scene);

    static constexpr const char* kPopup = "welcomeBackPopup";
    static constexpr const char* kAwayText = "awayText";
    static constexpr const char* kCoinText = "earnedText";
    static constexpr const char* kCloseButton = "welcomeBackCloseButton";
    static constexpr const char* kDoubleButton = "doubleButton";
    static constexpr const char* kMissedLine = "missedLine";
    static constexpr const char* kMissedText = "missedText";
};
