#pragma once

#include "scene/LayoutKit.h"

class GameCanvas;
class SettingsPanel;

// The settings screen on the game canvas (over the game panel and the start screen, under the
// effect layer), and the gear that opens it on the HUD: under the seed counter, beside the
// seed help, clear of the counters, the upgrade mode's strip and the shop button in every view.
class SettingsLayout : LayoutKit {
public:
    static SettingsPanel& Build(Scene& scene, GameCanvas& canvas, Transform& root);

    static constexpr const char* kGearButton = "settingsButton";
    static constexpr const char* kPanel = "SettingsPanel";
    static constexpr const char* kCloseButton = "settingsCloseButton";
    static constexpr const char* kMusicButton = "musicButton";
    static constexpr const char* kSoundButton = "soundButton";
    static constexpr const char* kLanguageButton = "languageButton";
    static constexpr const char* kUploadButton = "uploadButton";
    static constexpr const char* kFpsButton = "fpsButton";
    static constexpr const char* kFpsCapButton = "fpsCapButton";
    static constexpr const char* kPrivacyButton = "privacyButton";
    static constexpr const char* kVersionText = "versionText";

private:
    static void BuildGear(Scene& scene, GameCanvas& canvas);
    // A row's label on the left (with a smaller hint under it, if any).
    static void RowLabel(Scene& scene, Transform& pane, const std::string& name, float y,
                         std::string_view label, std::string_view hint = {});
    // The click runs the panel's action, then the button sound.
    static void Bind(Button& button, SettingsPanel& panel, void (SettingsPanel::*action)());
    // A row's button on the right, bound to the panel's action.
    static Button& RowButton(Scene& scene, Transform& pane, SettingsPanel& panel,
                             const std::string& name, float y, const char* sprite,
                             void (SettingsPanel::*action)());
};
