#pragma once

#include "scene/LayoutKit.h"

class GoalPane;

// The goal banner on the effect layer: a strip under the HUD's counters with the goal and its
// tick. The sliding rectangle reaches up to the screen's top edge, so one banner height upward
// takes the strip out of sight.
class GoalPaneLayout : LayoutKit {
public:
    static GoalPane& Build(Scene& scene, Transform& effectLayer);

    static constexpr const char* kPane = "goalPane";
    static constexpr const char* kText = "goalText";
    static constexpr const char* kTick = "goalFinishMark";
    static constexpr float kHeight = 460.0f;  // from the top edge to the strip's foot
};
