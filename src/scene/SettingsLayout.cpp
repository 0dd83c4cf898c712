/*
 * Builds the settings screen as a column of rows, each a label on the left and a button on the
 * right, and adds the gear that opens it to the HUD. Build walks down the pane with a running y,
 * and RowLabel and RowButton place each row at that height. Texts and switch faces that change
 * later are stored in SettingsPanel, which also receives the clicks. The gear hangs on the HUD
 * pane, so the game panel and its HUD must be assigned to the canvas before Build runs.
 */
#include "scene/SettingsLayout.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIView.h"
#include "ui/BackKeyTarget.h"
#include "ui/GameCanvas.h"
#include "ui/GameHudPane.h"
#include "ui/GamePanel.h"
#include "ui/SettingsPanel.h"
#include "ui/UIFeedback.h"

using glm::vec2;

namespace {

constexpr Color kSoft{0.45f, 0.33f, 0.22f, 1.0f};  // the hints and the version
constexpr float kRowLeft = -370.0f;                // the labels' left edge in the pane
// Centre of the control column: with a width of 240 it spans 130 to 370, so its right edge mirrors
// kRowLeft.
constexpr float kControlX = 250.0f;
constexpr vec2 kControlSize{240.0f, 110.0f};

}  // namespace

// A row with a hint moves its label up by 18 and puts the hint 36 below the row's centre, so the
// pair shares the row: at y = 0 they sit at 18 and -36. Without a hint the label stays at y, level
// with the button.
void SettingsLayout::RowLabel(Scene& scene, Transform& pane, const std::string& name, float y,
                              std::string_view label, std::string_view hint) {
    Text& text =
        Localised(Label(scene, name, pane, vec2(0.5f), {kRowLeft, hint.empty() ? y : y + 18},
                        {440, 80}, label, 52, kInk, Text::Alignment::MiddleLeft));
    // With the pivot on the left edge, x = kRowLeft is where the text begins; a centred pivot
    // would put half of its 440 width outside that line.
    text.rectTransform().SetPivot({0.0f, 0.5f});
    if (!hint.empty()) {
        Text& small = Localised(Label(scene, name + "Hint", pane, vec2(0.5f), {kRowLeft, y - 36},
                                      {440, 50}, hint, 32, kSoft, Text::Alignment::MiddleLeft));
        small.rectTransform().SetPivot({0.0f, 0.5f});
    }
}

Button& SettingsLayout::RowButton(Scene& scene, Transform& pane, SettingsPanel& panel,
                                  const std::string& name, float y, const char* sprite,
                                  void (SettingsPanel::*action)()) {
    Button& button =
        MakeButton(scene, name, pane, vec2(0.5f), {kControlX, y}, kControlSize, sprite);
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

    // Set below the middle so that the tutorial's goal banner, which is drawn over every panel
    // near the top of the screen, leaves the title and the close button in sight.
    RectTransform& paneRect =
        Rect(scene, "pane", panelRect.transform(), vec2(0.5f), {0, -140}, {900, 1300});
    AddSliced(paneRect, "ui_panel", kPanelBorder, true);
    Transform& pane = paneRect.transform();
    Localised(Label(scene, "titleText", pane, vec2(0.5f), {0, 560}, {700, 110}, "设置", 76, kInk));
    // The 110-unit square centred at (380, 580) ends 15 units inside the pane's right and top
    // edges.
    RectTransform& closeRect = Rect(scene, kCloseButton, pane, vec2(0.5f), {380, 580}, {110, 110});
    AddImage(closeRect, "icon_close", true);
    Bind(closeRect.gameObject().AddComponent<Button>(), panel, &SettingsPanel::CloseButton);

    // Describes one on/off row. `target` and `action` are pointers to members, so a single loop
    // can fill a different Switch and bind a different handler for each row.
    struct SwitchRow {
        const char* name;
        const char* label;
        const char* hint;
        SettingsPanel::Switch SettingsPanel::*target;
        void (SettingsPanel::*action)();
    };
    const SwitchRow switches[] = {
        {kMusicButton, "音乐", "", &SettingsPanel::music, &SettingsPanel::MusicButton},
        {kSoundButton, "音效", "", &SettingsPanel::sound, &SettingsPanel::SoundButton},
        {kUploadButton, "上传匿名统计", "帮助我们改进游戏", &SettingsPanel::upload,
         &SettingsPanel::UploadButton},
        {kFpsButton, "显示帧率", "", &SettingsPanel::fps, &SettingsPanel::FpsButton},
    };
    constexpr float kRowStep = 140.0f;
    float y = 420.0f;
    for (const SwitchRow& row : switches) {
        // The language row is tied to the upload entry: it appears just before it and takes a step
        // of its own. Removing that entry from the table would drop the language row too. From 420
        // in steps of 140, music is at 420, sound 280, language 140, upload 0 and frame rate
        // display -140.
        if (row.action == &SettingsPanel::UploadButton) {
            // The language between the sound and the statistics.
            RowLabel(scene, pane, "languageLabel", y, "语言");
            Button& language = RowButton(scene, pane, panel, kLanguageButton, y, "ui_button_blue",
                                         &SettingsPanel::LanguageButton);
            panel.languageText = Label(scene, "caption", language.transform(), vec2(0.5f), {0, 4},
                                       kControlSize, "中文", 46, kLight);
            y -= kRowStep;
        }
        RowLabel(scene, pane, std::string(row.name) + "Label", y, row.label, row.hint);
        Button& button =
            RowButton(scene, pane, panel, row.name, y, SettingsPanel::kOnSprite, row.action);
        // Resolves to the panel's own Switch, so the face and caption stored below are the ones it
        // changes when the setting flips. The row is built in its on look.
        SettingsPanel::Switch& s = panel.*(row.target);
        s.face = button.GetComponent<Image>();
        s.caption = Label(scene, "caption", button.transform(), vec2(0.5f), {0, 4}, kControlSize,
                          SettingsPanel::kOnText, 50, kLight);
        y -= kRowStep;
    }
    // The frame rate under its display: 60, or 30 to save battery.
    RowLabel(scene, pane, "fpsCapLabel", y, "帧率");
    Button& fpsCap = RowButton(scene, pane, panel, kFpsCapButton, y, "ui_button_blue",
                               &SettingsPanel::FpsCapButton);
    panel.fpsCapText = Label(scene, "caption", fpsCap.transform(), vec2(0.5f), {0, 4}, kControlSize,
                             "60", 50, kLight);
    y -= kRowStep;
    RowLabel(scene, pane, "privacyLabel", y, "隐私说明");
    Bind(MakeButton(scene, kPrivacyButton, pane, vec2(0.5f), {kControlX, y}, kControlSize,
                    "ui_button_blue", "查看", 50),
         panel, &SettingsPanel::PrivacyButton);

    // Left empty here; the panel keeps the text to fill in.
    panel.versionText =
        Label(scene, kVersionText, pane, vec2(0.5f), {0, -585}, {700, 60}, "", 36, kSoft);

    BackKeyTarget& back = panelRect.gameObject().AddComponent<BackKeyTarget>();
    back.view = view;
    // Back runs the same CloseButton as the cross, but without Bind's sound.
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
