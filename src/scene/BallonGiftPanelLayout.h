#pragma once

#include "scene/LayoutKit.h"

class BallonGiftPanel;

// The gift balloon's offer on the game canvas: a card low on the screen (the camera shows the
// balloon above it) telling what a party brings, the party button (a reward video) and the close
// control. Hidden until the gift box is tapped; it keeps its own look while the canvas fades.
class BallonGiftPanelLayout : LayoutKit {
public:
    static BallonGiftPanel& Build(Scene& scene, Transform& canvasRoot);

    static constexpr const char* kPanel = "ballonGiftPanel";
    static constexpr const char* kText = "giftText";
    static constexpr const char* kVideoButton = "giftVideoButton";
    static constexpr const char* kCloseButton = "giftCloseButton";
};
