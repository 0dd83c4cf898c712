#pragma once

#include "scene/LayoutKit.h"

class FieldUpgradeShowButton;
class GameHudPane;

// The HUD over the farm: the coin, speed and seed counters at the top, the seed help, the shop
// button over the shop, and the farm's bottom row (camera, sell, the upgrade switch).
class HudLayout : LayoutKit {
public:
    static constexpr const char* kUpgradeSwitch = "upgradeSwitch";
    static constexpr const char* kShopButton = "shopButton";
    // What the speed figure counts ("自动收益": the income of the automatic fields).
    static constexpr const char* kSpeedCaption = "speedCaption";

    struct Built {
        GameHudPane& hud;
        // The upgrade switch's row: it gives way to the upgrade mode's batch kinds.
        FieldUpgradeShowButton& upgradeShow;
    };
    static Built Build(Scene& scene, Transform& gamePanel);
};
