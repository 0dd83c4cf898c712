#pragma once

class Scene;
class WelcomeBackPanel;

// The welcome-back summary's popup on the shared canvas, just above the privacy notice and
// under the message box (so the reward video's messages come over it).
class WelcomeBackLayout {
public:
    WelcomeBackLayout() = delete;

    // Nothing (nullptr) when the scene has no shared canvas.
    static WelcomeBackPanel* Build(Scene& scene);

    static constexpr const char* kPopup = "WelcomeBackPopup";
    static constexpr const char* kAwayText = "WelcomeBackAwayText";
    static constexpr const char* kCoinText = "WelcomeBackCoinText";
    static constexpr const char* kCloseButton = "WelcomeBackCloseButton";
    static constexpr const char* kDoubleButton = "WelcomeBackDoubleButton";
};
