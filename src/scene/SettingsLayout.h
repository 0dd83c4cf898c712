#pragma once

#include "scene/LayoutKit.h"

class GameCanvas;
class SettingsPanel;

// The settings screen on the game canvas (over the game panel and the start screen, under the
// effect layer), and the gear that opens it on the HUD: under the seed counter, beside the
// seed help, clear of the counters, the upgrade mode's strip and the shop button in every view.
//
// The settings are tiles in two columns, each its name (and a hint under it) over its button;
// the pane grows by a row for every two tiles, so a new setting is one more tile in Build.
class SettingsLayout : LayoutKit {
public:
    static SettingsPanel& Build(Scene& scene, GameCanvas& canvas, Transform& root);

    static constexpr const char* kGearButton = "settingsButton";
    static constexpr const char* kPanel = "SettingsPanel";
    static constexpr const char* kCloseButton = "settingsCloseButton";
    static constexpr const char* kMusicButton = "musicButton";
    static constexpr const char* kSoundButton = "soundButton";
    static constexpr const char* kLanguageButton = "languageButton";
    static constexpr const char* kNotationButton = "notationButton";
    static constexpr const char* kUploadButton = "uploadButton";
    static constexpr const char* kFpsButton = "fpsButton";
    static constexpr const char* kFpsCapButton = "fpsCapButton";
    static constexpr const char* kPrivacyButton = "privacyButton";
    static constexpr const char* kStatisticsButton = "statisticsButton";
    static constexpr const char* kMotionButton = "motionButton";
    static constexpr const char* kVersionText = "versionText";

    // The reference canvas is at least this tall at every shape; the pane stays inside it.
    static constexpr float kCanvasHeight = 1920.0f;
    static constexpr float kTileWidth = 470.0f;
    static constexpr float kTileHeight = 215.0f;

    // The centre of a panel `height` tall, at the middle of the reference canvas, whose top
    // stays under the tutorial's goal banner and its bottom inside the canvas (the bottom
    // wins when both cannot).
    static float CentreUnderTheBanner(float height);

private:
    static void BuildGear(Scene& scene, GameCanvas& canvas);
    // The tile's backing under `pane`, `index` in reading order (left to right, then down),
    // with its name and, if any, the hint under it (<name>Hint: a fixed text in the player's
    // language, or one the panel writes); the tile's button goes on it.
    struct TileParts {
        Transform& tile;
        Text* hint;
    };
    static TileParts Tile(Scene& scene, Transform& pane, const std::string& name, int index,
                          std::string_view label, std::string_view hint = {},
                          bool localisedHint = true);
    // The click runs the panel's action, then the button sound.
    static void Bind(Button& button, SettingsPanel& panel, void (SettingsPanel::*action)());
    // A tile's button, bound to the panel's action.
    static Button& TileButton(Scene& scene, Transform& tile, SettingsPanel& panel,
                              const std::string& name, const char* sprite,
                              void (SettingsPanel::*action)());
};
