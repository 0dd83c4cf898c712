#pragma once

#include "scene/LayoutKit.h"

class GoalPane;

// The goal banner, on a layer of its own over the HUD and under the panels (an open panel's dim
// covers it): a strip under the HUD's counters with the goal and its tick. The sliding
// rectangle reaches up to the screen's top edge, so one banner height upward takes the strip
// out of sight.
class GoalPaneLayout : LayoutKit {
public:
    static GoalPane& Build(Scene& scene, Transform& layer);

    static constexpr const char* kPane = "goalPane";
    static constexpr const char* kText = "goalText";
    static constexpr const char* kTick = "goalFinishMark";
    // The strip, from the top left corner of the screen.
    static constexpr float kStripLeft = 40.0f;
    static constexpr float kStripTop = 262.0f;
    static constexpr glm::vec2 kStripSize{720.0f, 110.0f};
    static constexpr float kHeight = kStripTop + kStripSize.y;  // top edge to the strip's foot
};
