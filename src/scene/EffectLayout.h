#pragma once

#include "scene/LayoutKit.h"

class EffectPanel;
class GoalPane;

// The effect layer over everything of the game canvas: the flying coin's template and the
// cover that hides the farm while a new cycle is built. It holds the goal banner built on its
// own layer under the panels.
class EffectLayout : LayoutKit {
public:
    static EffectPanel& Build(Scene& scene, Transform& canvas, GoalPane& goalPane);
};
