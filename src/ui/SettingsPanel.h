#pragma once

#include <string>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"

class Image;
class Text;
class UIView;

// The settings screen, opened by the HUD's gear: music and sound on or off, whether anonymous
// statistics may be uploaded, the privacy notice again, and the game's version. Every switch
// applies at once and is kept in the save by the part that owns it (the sound manager, the
// analytics facade). The panel is open exactly while its object is active.
class SettingsPanel : public Component {
public:
    static constexpr const char* kOnSprite = "ui_button_green";
    static constexpr const char* kOffSprite = "ui_button_grey";
    static constexpr const char* kOnText = "开";
    static constexpr const char* kOffText = "关";

    // An on/off switch: its face and caption show the state.
    struct Switch {
        Ref<Image> face;
        Ref<Text> caption;
    };

    UIView* uiView = nullptr;
    Switch music;
    Switch sound;
    Switch upload;
    Ref<Text> versionText;

    // Opens the settings of the current canvas (nothing without one).
    static void Show();
    // "版本 0.1.0".
    static std::string VersionText();

    void ToShow();
    void CloseButton();
    void MusicButton();
    void SoundButton();
    void UploadButton();
    // Shows the privacy notice over the settings.
    void PrivacyButton();
    // Writes every switch from the saved settings.
    void Reflash();

protected:
    void Awake() override;
    void OnEnable() override;
};
