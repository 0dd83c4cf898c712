#pragma once

#include "scene/LayoutKit.h"

class FieldUpgradeShowButton;

// The upgrade mode's own controls: the info strip at the top of the game panel, and the batch
// kinds with the way back that take the place of the farm's bottom row in the HUD.
class UpgradeModeLayout : LayoutKit {
public:
    static constexpr const char* kUpgradeClose = "upgradeCloseButton";

    // The info strip, under `gamePanel`.
    static void BuildInfoStrip(Scene& scene, Transform& gamePanel);
    // The batch kinds and the close button, under `hud`, shown and hidden by `show`.
    static void BuildBatchKinds(Scene& scene, Transform& hud, FieldUpgradeShowButton& show);
};
