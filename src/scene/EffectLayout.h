#pragma once

#include "scene/LayoutKit.h"

class EffectPanel;

// The effect layer over everything of the game canvas: the flying coin's template and the
// cover that hides the farm while a new cycle is built.
class EffectLayout : LayoutKit {
public:
    static EffectPanel& Build(Scene& scene, Transform& canvas);
};
