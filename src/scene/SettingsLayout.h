#pragma once

class GameCanvas;
class Scene;
class SettingsPanel;
class Transform;

// The settings screen on the game canvas (over the game panel and the start screen, under the
// effect layer), and the gear that opens it on the HUD: under the seed counter, beside the
// seed help, clear of the counters, the upgrade mode's strip and the shop button in every view.
class SettingsLayout {
public:
    SettingsLayout() = delete;

    static SettingsPanel& Build(Scene& scene, GameCanvas& canvas, Transform& root);

    static constexpr const char* kGearButton = "SettingsButton";
    static constexpr const char* kPanel = "SettingsPanel";
    static constexpr const char* kCloseButton = "SettingsCloseButton";
    static constexpr const char* kMusicButton = "SettingsMusicButton";
    static constexpr const char* kSoundButton = "SettingsSoundButton";
    static constexpr const char* kUploadButton = "SettingsUploadButton";
    static constexpr const char* kPrivacyButton = "SettingsPrivacyButton";
    static constexpr const char* kVersionText = "SettingsVersionText";
};
