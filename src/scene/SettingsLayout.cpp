#include "scene/SettingsLayout.h"

#include <string>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIView.h"
#include "ui/BackKeyTarget.h"
#include "ui/GameCanvas.h"
#include "ui/GameHudPane.h"
#include "ui/GamePanel.h"
#include "ui/SettingsPanel.h"
#include "ui/UIFeedback.h"

namespace {

using glm::vec2;

constexpr Color kInk{0.27f, 0.16f, 0.07f, 1.0f};  // dark brown on the light cards
constexpr Color kSoft{0.45f, 0.33f, 0.22f, 1.0f};
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.55f};
const glm::vec4 kButtonBorder{36.0f, 36.0f, 36.0f, 44.0f};

RectTransform& Rect(Scene& scene, Transform& parent, const std::string& name, vec2 anchor, vec2 pos,
                    vec2 size) {
    RectTransform& rect = scene.CreateGameObject(name, &parent).AddComponent<RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(pos);
    return rect;
}

Image& Picture(RectTransform& rect, const char* sprite, bool raycast = false) {
    Image& image = rect.gameObject().AddComponent<Image>();
    image.sprite = sprite;
    image.raycastTarget = raycast;
    return image;
}

Text& Label(Scene& scene, Transform& parent, const std::string& name, vec2 pos, vec2 size,
            std::string_view words, int fontSize, Color color,
            Text::Alignment alignment = Text::Alignment::MiddleCenter) {
    Text& text = Rect(scene, parent, name, vec2(0.5f), pos, size).gameObject().AddComponent<Text>();
    text.SetText(words);
    text.SetFontSize(fontSize);
    text.SetColor(color);
    text.alignment = alignment;
    text.horizontalOverflow = Text::HorizontalOverflow::Overflow;
    text.raycastTarget = false;
    return text;
}

// A button whose click runs `action` on the panel, then the button sound.
Button& PanelButton(Scene& scene, Transform& parent, const std::string& name, vec2 pos, vec2 size,
                    const char* sprite, SettingsPanel& panel, void (SettingsPanel::*action)()) {
    RectTransform& rect = Rect(scene, parent, name, vec2(0.5f), pos, size);
    Image& face = Picture(rect, sprite, true);
    if (std::string_view(sprite) != "icon_close") {
        face.type = Image::Type::Sliced;
        face.border = kButtonBorder;
    }
    Button& button = rect.gameObject().AddComponent<Button>();
    button.onClick.AddListener([ref = Ref<SettingsPanel>(panel), action] {
        if (ref) {
            (ref.Get()->*action)();
        }
        UIFeedback::PlaySound("按钮");
    });
    return button;
}

constexpr float kRowLeft = -370.0f;  // the labels' left edge in the pane
constexpr float kSwitchX = 250.0f;

// One row: its label on the left, its control on the right.
void RowLabel(Scene& scene, Transform& pane, const std::string& name, float y,
              std::string_view label, std::string_view hint = {}) {
    Text& text = Label(scene, pane, name, {kRowLeft, hint.empty() ? y : y + 18.0f}, {440, 80},
                       label, 52, kInk, Text::Alignment::MiddleLeft);
    text.rectTransform().SetPivot({0.0f, 0.5f});
    if (!hint.empty()) {
        Text& small = Label(scene, pane, name + "Hint", {kRowLeft, y - 36.0f}, {440, 50}, hint, 32,
                            kSoft, Text::Alignment::MiddleLeft);
        small.rectTransform().SetPivot({0.0f, 0.5f});
    }
}

SettingsPanel::Switch SwitchRow(Scene& scene, Transform& pane, SettingsPanel& panel,
                                const std::string& name, float y, std::string_view label,
                                void (SettingsPanel::*action)(), std::string_view hint = {}) {
    RowLabel(scene, pane, name + "Label", y, label, hint);
    Button& button = PanelButton(scene, pane, name, {kSwitchX, y}, {220, 110},
                                 SettingsPanel::kOnSprite, panel, action);
    SettingsPanel::Switch s;
    s.face = button.GetComponent<Image>();
    s.caption = Label(scene, button.transform(), "Caption", {0, 6}, {220, 110},
                      SettingsPanel::kOnText, 50, Color::White());
    return s;
}

void BuildGear(Scene& scene, GameCanvas& canvas) {
    if (!canvas.gamePanel || !canvas.gamePanel->hudPane) {
        return;
    }
    GameHudPane& hud = *canvas.gamePanel->hudPane;
    // Under the seed counter, left of the seed help: nothing of the farm floats this high, and
    // the upgrade mode's strip below the speed counter stays clear of it on the narrowest
    // canvas.
    RectTransform& rect = Rect(scene, hud.transform(), SettingsLayout::kGearButton, {1.0f, 1.0f},
                               {-250.0f, -216.0f}, {100.0f, 100.0f});
    Picture(rect, "ui_button_round", true);
    RectTransform& icon = Rect(scene, rect.transform(), "Icon", vec2(0.5f), {0, 4}, {72, 72});
    Picture(icon, "icon_gear");
    Button& button = rect.gameObject().AddComponent<Button>();
    button.onClick.AddListener([ref = Ref<GameHudPane>(hud)] {
        if (ref) {
            ref->SettingsButton();
        }
    });
}

}  // namespace

SettingsPanel& SettingsLayout::Build(Scene& scene, GameCanvas& canvas, Transform& root) {
    RectTransform& panelRect = scene.CreateGameObject(kPanel, &root).AddComponent<RectTransform>();
    panelRect.StretchToParent();
    Picture(panelRect, "", true).SetColor(kDim);  // nothing under the settings is pressed
    panelRect.gameObject().AddComponent<CanvasGroup>();
    UIView& view = panelRect.gameObject().AddComponent<UIView>();
    SettingsPanel& panel = panelRect.gameObject().AddComponent<SettingsPanel>();
    panel.uiView = &view;

    RectTransform& paneRect =
        Rect(scene, panelRect.transform(), "Pane", vec2(0.5f), {0, 0}, {900, 1180});
    Image& paneImage = Picture(paneRect, "ui_panel", true);
    paneImage.type = Image::Type::Sliced;
    paneImage.border = {44, 44, 44, 44};
    Transform& pane = paneRect.transform();
    Label(scene, pane, "Title", {0, 500}, {700, 110}, "设置", 76, kInk);
    PanelButton(scene, pane, kCloseButton, {380, 520}, {110, 110}, "icon_close", panel,
                &SettingsPanel::CloseButton);

    panel.music =
        SwitchRow(scene, pane, panel, kMusicButton, 330, "音乐", &SettingsPanel::MusicButton);
    panel.sound =
        SwitchRow(scene, pane, panel, kSoundButton, 170, "音效", &SettingsPanel::SoundButton);
    panel.upload = SwitchRow(scene, pane, panel, kUploadButton, 10, "上传匿名统计",
                             &SettingsPanel::UploadButton, "帮助我们改进游戏");
    RowLabel(scene, pane, "PrivacyLabel", -150, "隐私说明");
    Button& privacy = PanelButton(scene, pane, kPrivacyButton, {kSwitchX, -150}, {220, 110},
                                  "ui_button_blue", panel, &SettingsPanel::PrivacyButton);
    Label(scene, privacy.transform(), "Caption", {0, 6}, {220, 110}, "查看", 50, Color::White());

    panel.versionText = Label(scene, pane, kVersionText, {0, -500}, {700, 60},
                              SettingsPanel::VersionText(), 36, kSoft);

    BackKeyTarget& back = panelRect.gameObject().AddComponent<BackKeyTarget>();
    back.view = view;
    back.onBack = [ref = Ref<SettingsPanel>(panel)] {
        if (ref) {
            ref->CloseButton();
        }
    };
    panelRect.gameObject().SetActive(false);
    canvas.settingsPanel = panel;
    BuildGear(scene, canvas);
    return panel;
}
