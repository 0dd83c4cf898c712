#pragma once

#include "scene/LayoutKit.h"

class GuidePanel;

// The tutorial dialogue's layout on the game canvas: a light dimming cover over the whole screen
// that takes the player's taps, and at the bottom the farm helper's card with the line being
// typed. Hidden until the tutorial speaks; it keeps its own look while the canvas fades.
class GuidePanelLayout : LayoutKit {
public:
    static GuidePanel& Build(Scene& scene, Transform& canvasRoot);

    // Names of the elements a player taps or reads.
    static constexpr const char* kPanel = "guidePanel";
    static constexpr const char* kCover = "guideCover";
    static constexpr const char* kCard = "guideCard";
    static constexpr const char* kTalkText = "guideTalkText";
};
