/*
 * Turns the settings' buttons into changes of the running game and keeps the chosen values in
 * PlayerPrefs. The ApplySaved methods put those values in force from static code, without needing
 * the panel itself. A button reads the state in force, flips or advances it, stores it here or
 * leaves that to the owning service, and ends in Reflash. Reflash reads the state back from its
 * owners rather than from copies in the panel, so the tiles show what really applies, a
 * command-line choice included.
 */
#include "ui/SettingsPanel.h"

#include "economy/FieldGroupManager.h"
#include "platform/engine/l10n/Localization.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/time/FrameRate.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIView.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SaveStartup.h"
#include "services/AnalyticsHelper.h"
#include "ui/GameCanvas.h"
#include "ui/PrivacePanel.h"
#include "ui/PublicCanvas.h"
#include "ui/StatisticsPanel.h"
#include "ui/WelcomeBackPanel.h"
#include "world/AutoLocalization.h"
#include "world/FPSShow.h"
#include "world/ReduceMotion.h"
#include "world/SoundManager.h"

namespace {

// Face and caption are optional each on its own, so a switch laid out without one of them still
// shows its state on the other.
void Write(const SettingsPanel::Switch& s, bool on) {
    if (s.face) {
        s.face->sprite = on ? SettingsPanel::kOnSprite : SettingsPanel::kOffSprite;
    }
    if (s.caption) {
        AutoLocalization::Show(*s.caption, on ? SettingsPanel::kOnText : SettingsPanel::kOffText);
    }
}

}  // namespace

void SettingsPanel::Show() {
    GameCanvas* canvas = GameCanvas::Instance();
    if (canvas != nullptr && canvas->settingsPanel) {
        canvas->settingsPanel->ToShow();
    }
}

LocalText SettingsPanel::VersionText() {
    return LocalText("版本 {0}").WithFigure(VELMORA_VERSION);
}

std::string SettingsPanel::SavedLanguage() {
    std::string saved = PlayerPrefs::GetString(kLanguageKey, "");
    return Localization::IsLanguage(saved) ? saved : std::string();
}

bool SettingsPanel::ShowFps() {
    return PlayerPrefs::GetInt(kShowFpsKey, 0) == 1;
}

AmountText::Notation SettingsPanel::SavedNotation() {
    // Letters is the answer when nothing is saved. A saved name that FromName does not accept is
    // reported as odd, while an empty one is taken as no choice and passes silently.
    AmountText::Notation notation = AmountText::Notation::Letters;
    const std::string saved = PlayerPrefs::GetString(kNotationKey, "");
    if (!saved.empty() && !AmountText::FromName(saved, notation)) {
        PlayerPrefs::ReportOddValue(kNotationKey, "\"" + SaveStartup::Shown(saved) + "\"",
                                    "Letters");
    }
    return notation;
}

const char* SettingsPanel::NotationLabel(AmountText::Notation notation) {
    switch (notation) {
        case AmountText::Notation::Scientific:
            return "科学计数";
        case AmountText::Notation::Engineering:
            return "工程计数";
        // Letters leaves the switch and shares the return below with any value outside the enum,
        // so the function returns a label in every case.
        case AmountText::Notation::Letters:
            break;
    }
    return "字母单位";
}

int SettingsPanel::SavedFpsCap() {
    // Only an exact 30 gives the saving rate: a saved 45 reads as 60, and so does a missing value.
    return PlayerPrefs::GetInt(kFpsCapKey, kFullFps) == kSavingFps ? kSavingFps : kFullFps;
}

namespace {

// The frame rate in force: the cap, or the window's own rate without one.
int CurrentFpsCap() {
    return FrameRate::cap() > 0 ? FrameRate::cap() : FrameRate::kDefault;
}

}  // namespace

// Looked up on each call and not kept, so a display from an earlier scene is never held. It is
// null without a canvas or without a display in its scene, and callers must check.
FPSShow* SettingsPanel::Display() {
    const GameCanvas* canvas = GameCanvas::Instance();
    return canvas != nullptr ? canvas->scene().FindObjectOfType<FPSShow>(true) : nullptr;
}

void SettingsPanel::ApplySavedLanguage() {
    if (!languageFromCommandLine) {
        // With no usable saved language, the one already in force stays.
        if (const std::string saved = SavedLanguage(); !saved.empty()) {
            Localization::SetLanguage(saved);
        }
    }
}

void SettingsPanel::ApplySavedNotation() {
    AmountText::SetNotation(SavedNotation());
}

void SettingsPanel::ApplySavedDisplay() {
    // Only ever switches the display on; with the setting off it is left in the state it already
    // has.
    if (ShowFps()) {
        if (FPSShow* display = Display()) {
            display->SetShown(true);
        }
    }
}

void SettingsPanel::ApplySavedFpsCap() {
    if (!fpsCapFromCommandLine) {
        FrameRate::SetCap(SavedFpsCap());
    }
}

void SettingsPanel::Awake() {
    if (uiView == nullptr) {
        uiView = GetComponent<UIView>();
    }
}

void SettingsPanel::OnEnable() {
    Reflash();
}

void SettingsPanel::ToShow() {
    if (uiView != nullptr) {
        uiView->Show(true);
    } else {
        gameObject().SetActive(true);
    }
    // Needed although OnEnable does the same: OnEnable does not run when the object is already
    // active, and the tiles would then keep old states.
    Reflash();
}

void SettingsPanel::CloseButton() {
    if (uiView != nullptr) {
        uiView->Hide(true);
    } else {
        gameObject().SetActive(false);
    }
}

void SettingsPanel::MusicButton() {
    SoundManager::SetMusicOn(!SoundManager::MusicOn());
    Reflash();
}

void SettingsPanel::SoundButton() {
    SoundManager::SetSoundOn(!SoundManager::SoundOn());
    Reflash();
}

void SettingsPanel::LanguageButton() {
    // Any current language other than English leads to English, so the button always has somewhere
    // to go.
    const bool english = Localization::CurrentLanguage() == Localization::kEnglish;
    const std::string_view next = english ? Localization::kChinese : Localization::kEnglish;
    // The language must change before the labels are written again below, as they look their texts
    // up in the language in force.
    Localization::SetLanguage(next);
    PlayerPrefs::SetString(kLanguageKey, next);
    PlayerPrefs::Save();
    // Every text on screen, in every panel and popup already built, in the new language.
    AutoLocalization::ReflashAll();
    Reflash();
}

void SettingsPanel::NotationButton() {
    using Notation = AmountText::Notation;
    // Steps from the notation in force, not the saved one: Letters, Scientific, Engineering, then
    // Letters again.
    const Notation next = AmountText::notation() == Notation::Letters      ? Notation::Scientific
                          : AmountText::notation() == Notation::Scientific ? Notation::Engineering
                                                                           : Notation::Letters;
    AmountText::SetNotation(next);
    PlayerPrefs::SetString(kNotationKey, AmountText::Name(next));
    PlayerPrefs::Save();
    // The HUD and the fields' coins follow the notation by themselves; the panes' prices and
    // the summary are written again here.
    if (FieldGroupManager* group = FieldGroupManager::Instance()) {
        group->ReflashAll();
    }
    if (WelcomeBackPanel* summary = WelcomeBackPanel::Instance()) {
        summary->Reflash();
    }
    Reflash();
}

void SettingsPanel::UploadButton() {
    AnalyticsHelper::SetUploadEnabled(!AnalyticsHelper::UploadEnabled());
    Reflash();
}

void SettingsPanel::FpsButton() {
    FPSShow* display = Display();
    // The live display decides when there is one, and the saved setting only stands in for it. A
    // tap therefore flips what the player sees, even if the two differ.
    const bool on = !(display != nullptr ? display->shown() : ShowFps());
    PlayerPrefs::SetInt(kShowFpsKey, on ? 1 : 0);
    PlayerPrefs::Save();
    if (display != nullptr) {
        display->SetShown(on);
    }
    Reflash();
}

void SettingsPanel::MotionButton() {
    const bool still = !ReduceMotion::On();
    // Set changes the running game; the key is written separately here so that the choice outlasts
    // the run.
    ReduceMotion::Set(still);
    PlayerPrefs::SetInt(ReduceMotion::kKey, still ? 1 : 0);
    PlayerPrefs::Save();
    Reflash();
}

void SettingsPanel::FpsCapButton() {
    // Steps from the rate in force: 30 goes to 60, and anything else goes to 30. A command-line
    // rate of 45 thus becomes 30 at the first tap, and that 30 is saved.
    const int next = CurrentFpsCap() == kSavingFps ? kFullFps : kSavingFps;
    FrameRate::SetCap(next);
    PlayerPrefs::SetInt(kFpsCapKey, next);
    PlayerPrefs::Save();
    Reflash();
}

void SettingsPanel::PrivacyButton() {
    if (PublicCanvas* shared = PublicCanvas::Instance();
        shared != nullptr && shared->privacePanel) {
        shared->privacePanel->Show();
    }
}

void SettingsPanel::StatisticsButton() {
    StatisticsPanel::Show();
}

void SettingsPanel::Reflash() {
    Write(music, SoundManager::MusicOn());
    Write(sound, SoundManager::SoundOn());
    Write(upload, AnalyticsHelper::UploadEnabled());
    Write(motion, ReduceMotion::On());
    const FPSShow* display = Display();
    // The same choice of source as in FpsButton, so the tile and the next tap agree on the current
    // state.
    Write(fps, display != nullptr ? display->shown() : ShowFps());
    if (languageText) {
        // Each language by its own name, so a player lost in the other one finds theirs.
        AutoLocalization::Show(*languageText, LocalText::Each("中文", "English"));
    }
    if (notationText) {
        AutoLocalization::Show(*notationText, LocalText(NotationLabel(AmountText::notation())));
    }
    if (notationSampleText) {
        // The sample goes through the same formatting as real amounts, so it follows a new
        // notation as soon as SetNotation has run.
        notationSampleText->SetText(AmountText::Show(kNotationSample));
    }
    if (fpsCapText) {
        fpsCapText->SetText(std::to_string(CurrentFpsCap()));
    }
    if (versionText) {
        AutoLocalization::Show(*versionText, VersionText());
    }
}
