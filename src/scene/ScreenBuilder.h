#pragma once

#include "scene/FarmConfig.h"
#include "scene/HudLayout.h"
#include "scene/StartScreenLayout.h"
#include "scene/UpgradeModeLayout.h"

class Scene;

// Builds the game's screens into the farm scene, one layout per screen in drawing order: the
// game canvas with the game panel (FieldPaneLayout: the touch layer and the field pane
// template; UpgradeModeLayout's info strip; HudLayout with the upgrade mode's batch kinds),
// the start screen over it (StartScreenLayout), the settings (SettingsLayout, with the HUD's
// gear) and the effect layer on top (EffectLayout), plus the event system that routes the
// pointer and the back key. The shared popups are PopupLayout's, built with the world; the
// welcome-back summary (WelcomeBackLayout) joins them. Layout in the 1080 x 1920 portrait
// reference canvas (LayoutKit).
class ScreenBuilder {
public:
    ScreenBuilder() = delete;

    static void Build(Scene& scene, const FarmConfig& config);

    // Names of objects the tests and scripts look for (every element a player taps or reads
    // has a name of its own: see the README's "Scripted play").
    static constexpr const char* kStartButton = StartScreenLayout::kStartButton;
    static constexpr const char* kUpgradeSwitch = HudLayout::kUpgradeSwitch;
    static constexpr const char* kUpgradeClose = UpgradeModeLayout::kUpgradeClose;
    static constexpr const char* kShopButton = HudLayout::kShopButton;
};
