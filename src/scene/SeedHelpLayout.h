#pragma once

#include "scene/LayoutKit.h"

class GameCanvas;

// The seed help's screen: a card explaining the seeds' output bonus, per seed and in all.
// Built under the game canvas, closed.
class SeedHelpLayout : LayoutKit {
public:
    static void Build(Scene& scene, GameCanvas& canvas, Transform& parent);

private:
    // One line: what the figure is (localised), the figure in gold.
    static Text& Figure(Scene& scene, Transform& card, const char* name, float y, const char* what);
};
