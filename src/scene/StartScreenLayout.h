#pragma once

#include "scene/LayoutKit.h"

class StartPanel;

// The start screen: the title over the farm's background and the start button, over the whole
// of the game panel until the player starts.
class StartScreenLayout : LayoutKit {
public:
    static constexpr const char* kStartButton = "startButton";

    static StartPanel& Build(Scene& scene, Transform& canvas);
};
