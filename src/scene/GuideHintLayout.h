#pragma once

#include "scene/LayoutKit.h"

class GuideHintPane;

// The farm helper's hint card, on the farm's screen above its buttons: the helper, a bulb and
// the line, on the strip the goal banner is made of; and the hand that follows a visitor. Neither
// takes taps.
class GuideHintLayout : LayoutKit {
public:
    static GuideHintPane& Build(Scene& scene, Transform& gamePanel);

    static constexpr const char* kPane = "guideHintPane";
    static constexpr const char* kCard = "guideHintCard";
    static constexpr const char* kText = "guideHintText";
    static constexpr const char* kVisitorHand = "visitorGuidePane";
};
