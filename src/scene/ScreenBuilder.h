#pragma once

#include "scene/FarmConfig.h"

class Scene;

// Builds the game's screens into the farm scene: the game canvas with the start screen, the
// game panel (touch layer, the field pane template, the HUD, the upgrade mode's controls and
// info strip) and the effect layer (flying coin template, scene cover), plus the event system
// that routes the pointer. Layout in the 1080 x 1920 portrait reference canvas.
class ScreenBuilder {
public:
    ScreenBuilder() = delete;

    static void Build(Scene& scene, const FarmConfig& config);

    // Names of objects the tests and scripts look for (every element a player taps or reads
    // has a name of its own: see the README's "Scripted play").
    static constexpr const char* kStartButton = "startButton";
    static constexpr const char* kUpgradeSwitch = "upgradeSwitch";
    static constexpr const char* kUpgradeClose = "upgradeCloseButton";
    static constexpr const char* kShopButton = "shopButton";
};
