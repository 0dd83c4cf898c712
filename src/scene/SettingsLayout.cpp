#include "scene/SettingsLayout.h"

#include <algorithm>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIView.h"
#include "scene/GoalPaneLayout.h"
#include "ui/BackKeyTarget.h"
#include "ui/GameCanvas.h"
#include "ui/GameHudPane.h"
#include "ui/GamePanel.h"
#include "ui/SettingsPanel.h"
#include "ui/UIFeedback.h"

using glm::vec2;

namespace {

constexpr Color kSoft{0.45f, 0.33f, 0.22f, 1.0f};  // the hints and the version
constexpr vec2 kControlSize{300.0f, 100.0f};
constexpr float kTop = 170.0f;     // the title's band above the first row of tiles
constexpr float kBottom = 100.0f;  // the version's band under the last row
constexpr float kGap = 16.0f;      // between the tiles

}  // namespace

float SettingsLayout::CentreUnderTheBanner(float height) {
    constexpr float kMargin = 20.0f;
    // The banner's strip ends this far below the top (GoalPaneLayout: 10 above its foot).
    const float top = kCanvasHeight / 2 - (GoalPaneLayout::kHeight - 10.0f) - kMargin;
    const float bottom = -kCanvasHeight / 2 + kMargin;
    return std::max(top - height / 2, bottom + height / 2);
}

SettingsLayout::TileParts SettingsLayout::Tile(Scene& scene, Transform& pane,
                                               const std::string& name, int index,
                                               std::string_view label, std::string_view hint,
                                               bool localisedHint) {
    const float column = static_cast<float>(index % 2) - 0.5f;  // -0.5 left, 0.5 right
    const float row = static_cast<float>(index / 2);
    RectTransform& tile =
        Rect(scene, name + "Tile", pane, {0.5f, 1.0f},
             {column * (kTileWidth + kGap), -kTop - row * (kTileHeight + kGap) - kTileHeight / 2},
             {kTileWidth, kTileHeight});
    AddSliced(tile, "ui_card", {32, 32, 32, 36});
    Transform& t = tile.transform();
    const bool hinted = !hint.empty();
    Localised(Label(scene, name + "Label", t, vec2(0.5f), {0, hinted ? 74 : 58}, {420, 56}, label,
                    46, kInk));
    Text* hintText = nullptr;
    if (hinted) {
        hintText = &Label(scene, name + "Hint", t, vec2(0.5f), {0, 22}, {420, 36}, hint, 30, kSoft);
        if (localisedHint) {
            Localised(*hintText);
        }
    }
    return {t, hintText};
}

Button& SettingsLayout::TileButton(Scene& scene, Transform& tile, SettingsPanel& panel,
                                   const std::string& name, const char* sprite,
                                   void (SettingsPanel::*action)()) {
    Button& button = MakeButton(scene, name, tile, vec2(0.5f), {0, -47}, kControlSize, sprite);
    Bind(button, panel, action);
    return button;
}

// Panel actions bound here get the button sound without playing it themselves. It comes after the
// action and outside the test, so it doesn't depend on the panel still existing.
void SettingsLayout::Bind(Button& button, SettingsPanel& panel, void (SettingsPanel::*action)()) {
    button.onClick.AddListener([ref = Ref<SettingsPanel>(panel), action] {
        if (ref) {
            (ref.Get()->*action)();
        }
        UIFeedback::PlaySound("按钮");
    });
}

void SettingsLayout::BuildGear(Scene& scene, GameCanvas& canvas) {
    // Without a HUD to hang on there is no gear, but the settings panel itself is still built and
    // assigned.
    if (!canvas.gamePanel || !canvas.gamePanel->hudPane) {
        return;
    }
    GameHudPane& hud = *canvas.gamePanel->hudPane;
    // Under the seed counter, left of the seed help: no field pane and not the shop button
    // come this high in any view, and the upgrade mode's strip below the speed counter stays
    // clear of it on the narrowest canvas.
    Button& gear = MakeButton(scene, kGearButton, hud.transform(), {1.0f, 1.0f}, {-250, -216},
                              {100, 100}, "ui_button_round");
    Icon(scene, "icon", gear.transform(), vec2(0.5f), {0, 4}, {72, 72}, "icon_gear");
    // The click goes to the HUD rather than to SettingsPanel, and through OnClick, which adds no
    // sound of its own.
    OnClick(gear, hud, &GameHudPane::SettingsButton);
}

SettingsPanel& SettingsLayout::Build(Scene& scene, GameCanvas& canvas, Transform& root) {
    RectTransform& panelRect = Stretch(scene, kPanel, root);
    AddImage(panelRect, "", true, kDim);  // nothing under the settings is pressed
    panelRect.gameObject().AddComponent<CanvasGroup>();
    UIView& view = panelRect.gameObject().AddComponent<UIView>();
    SettingsPanel& panel = panelRect.gameObject().AddComponent<SettingsPanel>();
    panel.uiView = &view;

    RectTransform& paneRect =
        Rect(scene, "pane", panelRect.transform(), vec2(0.5f), {0, 0}, {0, 0});
    AddSliced(paneRect, "ui_panel", kPanelBorder, true);
    Transform& pane = paneRect.transform();
    Localised(
        Label(scene, "titleText", pane, {0.5f, 1.0f}, {0, -85}, {700, 110}, "设置", 76, kInk));
    RectTransform& closeRect =
        Rect(scene, kCloseButton, pane, {1.0f, 1.0f}, {-70, -65}, {110, 110});
    AddImage(closeRect, "icon_close", true);
    Bind(closeRect.gameObject().AddComponent<Button>(), panel, &SettingsPanel::CloseButton);

    int tiles = 0;
    // An on/off switch: its face and caption show the state.
    const auto onOff = [&](const char* name, const char* label, const char* hint,
                           SettingsPanel::Switch SettingsPanel::*target,
                           void (SettingsPanel::*action)()) {
        Transform& tile = Tile(scene, pane, name, tiles++, label, hint).tile;
        Button& button = TileButton(scene, tile, panel, name, SettingsPanel::kOnSprite, action);
        SettingsPanel::Switch& s = panel.*target;
        s.face = button.GetComponent<Image>();
        s.caption = Label(scene, "caption", button.transform(), vec2(0.5f), {0, 4}, kControlSize,
                          SettingsPanel::kOnText, 50, kLight);
    };
    // A choice among a few: its caption names the one in force. With `sampled`, a line under
    // its name that the panel writes.
    const auto choice = [&](const char* name, const char* label, Ref<Text> SettingsPanel::*caption,
                            void (SettingsPanel::*action)(), std::string_view initial,
                            bool sampled = false) {
        const TileParts tile = Tile(scene, pane, name, tiles++, label, sampled ? " " : "", false);
        Button& button = TileButton(scene, tile.tile, panel, name, "ui_button_blue", action);
        panel.*caption = Label(scene, "caption", button.transform(), vec2(0.5f), {0, 4},
                               kControlSize, initial, 46, kLight);
        return tile.hint;
    };
    // A page of its own, opened with 查看.
    const auto page = [&](const char* name, const char* label, void (SettingsPanel::*action)()) {
        Transform& tile = Tile(scene, pane, name, tiles++, label).tile;
        Bind(MakeButton(scene, name, tile, vec2(0.5f), {0, -47}, kControlSize, "ui_button_blue",
                        "查看", 50),
             panel, action);
    };

    onOff(kMusicButton, "音乐", "", &SettingsPanel::music, &SettingsPanel::MusicButton);
    onOff(kSoundButton, "音效", "", &SettingsPanel::sound, &SettingsPanel::SoundButton);
    choice(kLanguageButton, "语言", &SettingsPanel::languageText, &SettingsPanel::LanguageButton,
           "中文");
    // How amounts are written, with an amount written so under the name.
    panel.notationSampleText = choice(kNotationButton, "数字写法", &SettingsPanel::notationText,
                                      &SettingsPanel::NotationButton, "字母单位", true);
    onOff(kFpsButton, "显示帧率", "", &SettingsPanel::fps, &SettingsPanel::FpsButton);
    // The frame rate beside its display: 60, or 30 to save battery.
    choice(kFpsCapButton, "帧率", &SettingsPanel::fpsCapText, &SettingsPanel::FpsCapButton, "60");
    onOff(kMotionButton, "减少动态", "画面保持静止", &SettingsPanel::motion,
          &SettingsPanel::MotionButton);
    page(kStatisticsButton, "统计", &SettingsPanel::StatisticsButton);
    onOff(kUploadButton, "上传匿名统计", "帮助我们改进游戏", &SettingsPanel::upload,
          &SettingsPanel::UploadButton);
    page(kPrivacyButton, "隐私说明", &SettingsPanel::PrivacyButton);

    panel.versionText =
        Label(scene, kVersionText, pane, {0.5f, 0.0f}, {0, 55}, {700, 60}, "", 36, kSoft);

    // The pane holds its rows of tiles, its top under the tutorial's goal banner (drawn over
    // the panels near the top of the screen) so that the title and the close button stay in
    // sight, as far as the canvas leaves room under it.
    const float rows = static_cast<float>((tiles + 1) / 2);
    const float height = kTop + rows * kTileHeight + (rows - 1) * kGap + kBottom;
    paneRect.SetSizeDelta({2 * kTileWidth + kGap + 80, height});
    paneRect.SetAnchoredPosition({0, CentreUnderTheBanner(height)});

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
