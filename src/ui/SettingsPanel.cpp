#include "ui/SettingsPanel.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIView.h"
#include "services/AnalyticsHelper.h"
#include "ui/GameCanvas.h"
#include "ui/PrivacePanel.h"
#include "ui/PublicCanvas.h"
#include "ui/UIFeedback.h"
#include "world/SoundManager.h"

namespace {

void Write(const SettingsPanel::Switch& s, bool on) {
    if (s.face) {
        s.face->sprite = on ? SettingsPanel::kOnSprite : SettingsPanel::kOffSprite;
    }
    if (s.caption) {
        s.caption->SetText(on ? SettingsPanel::kOnText : SettingsPanel::kOffText);
    }
}

}  // namespace

void SettingsPanel::Show() {
    GameCanvas* canvas = GameCanvas::Instance();
    if (canvas != nullptr && canvas->settingsPanel) {
        canvas->settingsPanel->ToShow();
    }
}

std::string SettingsPanel::VersionText() {
    return std::string("版本 ") + VELMORA_VERSION;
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

void SettingsPanel::UploadButton() {
    AnalyticsHelper::SetUploadEnabled(!AnalyticsHelper::UploadEnabled());
    Reflash();
}

void SettingsPanel::PrivacyButton() {
    if (PublicCanvas* shared = PublicCanvas::Instance();
        shared != nullptr && shared->privacePanel) {
        shared->privacePanel->Show();
    }
}

void SettingsPanel::Reflash() {
    Write(music, SoundManager::MusicOn());
    Write(sound, SoundManager::SoundOn());
    Write(upload, AnalyticsHelper::UploadEnabled());
    if (versionText) {
        versionText->SetText(VersionText());
    }
}
