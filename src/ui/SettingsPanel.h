#pragma once

#include <string>

#include "numbers/AmountText.h"
#include "platform/engine/l10n/LocalText.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"

class FPSShow;
class Image;
class Text;
class UIView;

// The settings screen, opened by the HUD's gear: music and sound on or off, the language,
// how amounts are written (the letters, scientific or engineering), whether the farm is kept
// still (no glide, bobbing, pulsing, swaying, rainbows or flashes), whether anonymous
// statistics may be uploaded, the frame-rate display, the frame rate (60 or 30 frames a
// second, to save battery), the privacy notice again, and the game's version. Every switch
// applies at once and is kept in the save (music and sound by the sound manager, uploading by
// the analytics facade, the language, the notation, the stillness, the frame-rate display and
// the frame rate here). The statistics page opens from here too. The panel is open exactly while
// its object is active.
class SettingsPanel : public Component {
public:
    static constexpr const char* kOnSprite = "ui_button_green";
    static constexpr const char* kOffSprite = "ui_button_grey";
    static constexpr const char* kOnText = "开";
    static constexpr const char* kOffText = "关";

    // The player's language ("Chinese" or "English"; anything else reads as none) and whether
    // the frame-rate display is on (1 on, anything else off).
    static constexpr const char* kLanguageKey = "SettingLanguage";
    static constexpr const char* kShowFpsKey = "SettingShowFps";
    // The frame rate the window aims at: 30, or 60 (anything else reads as 60).
    static constexpr const char* kFpsCapKey = "SettingFpsCap";
    static constexpr int kFullFps = 60;
    static constexpr int kSavingFps = 30;
    // How amounts are written: "Letters", "Scientific" or "Engineering" (anything else reads
    // as the letters).
    static constexpr const char* kNotationKey = "SettingNotation";
    // The amount the notation's tile shows written the chosen way (12.34B, 1.234e10, 12.34e9).
    static constexpr const char* kNotationSample = "12345678901";
    // A language given on the command line holds for the run instead of the saved one (until
    // the player picks one here); so does a frame rate given on the command line.
    static inline bool languageFromCommandLine = false;
    static inline bool fpsCapFromCommandLine = false;

    // An on/off switch: its face and caption show the state.
    struct Switch {
        Ref<Image> face;
        Ref<Text> caption;
    };

    UIView* uiView = nullptr;
    Switch music;
    Switch sound;
    Switch upload;
    Switch fps;
    Switch motion;                 // keep the farm still (ReduceMotion)
    Ref<Text> languageText;        // the language's own name on its button
    Ref<Text> fpsCapText;          // the frame rate in force on its button ("60", "30")
    Ref<Text> notationText;        // the notation's name on its button ("字母单位" ...)
    Ref<Text> notationSampleText;  // an amount written in it
    Ref<Text> versionText;

    // Opens the settings of the current canvas (nothing without one).
    static void Show();
    // "版本 0.1.0".
    static LocalText VersionText();
    // The saved language, or empty when none (or a damaged one) is saved.
    static std::string SavedLanguage();
    static bool ShowFps();
    // The saved frame rate: kSavingFps or kFullFps (also when none or a damaged one is saved).
    static int SavedFpsCap();
    static AmountText::Notation SavedNotation();
    // The saved choices put in force as the scene starts (the panel itself is inactive then):
    // the language before any label looks up its text, the frame-rate display once it exists.
    static void ApplySavedLanguage();
    // The saved notation in force (it holds for the whole run, a new farm cycle included).
    static void ApplySavedNotation();
    // The notation's name as the player reads it (a key of the language tables).
    static const char* NotationLabel(AmountText::Notation notation);
    static void ApplySavedDisplay();
    // The window's frame rate from the save, unless the command line gave one for this run.
    static void ApplySavedFpsCap();

    void ToShow();
    void CloseButton();
    void MusicButton();
    void SoundButton();
    // Chinese and English in turn; every localised label follows at once.
    void LanguageButton();
    // The letters, scientific and engineering in turn; every amount on screen follows at once.
    void NotationButton();
    void UploadButton();
    void FpsButton();
    // The farm kept still or moving, at once (ReduceMotion).
    void MotionButton();
    // 60 and 30 frames a second in turn, in force at once.
    void FpsCapButton();
    // Shows the privacy notice over the settings.
    void PrivacyButton();
    // Opens the statistics over the settings.
    void StatisticsButton();
    // Writes every switch from the settings in force.
    void Reflash();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    static FPSShow* Display();
};
