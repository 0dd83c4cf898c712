#include "scene/ScreenBuilder.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIView.h"
#include "platform/engine/world/Camera.h"
#include "scene/AnimalSellLayout.h"
#include "scene/BallonGiftPanelLayout.h"
#include "scene/EffectLayout.h"
#include "scene/FieldPaneLayout.h"
#include "scene/GuideHintLayout.h"
#include "scene/GuidePanelLayout.h"
#include "scene/LayoutKit.h"
#include "scene/NPCTalkPanelLayout.h"
#include "scene/SeedHelpLayout.h"
#include "scene/SettingsLayout.h"
#include "scene/ShopLayout.h"
#include "scene/StatisticsLayout.h"
#include "scene/WelcomeBackLayout.h"
#include "ui/BackKey.h"
#include "ui/BallonGiftPanel.h"
#include "ui/EffectPanel.h"
#include "ui/GameCanvas.h"
#include "ui/GameHudPane.h"
#include "ui/GamePanel.h"
#include "ui/GuidePanel.h"
#include "ui/NPCTalkPanel.h"
#include "ui/StartPanel.h"

namespace {

void BuildStandInCamera(Scene& scene) {
    // The farm's world brings its own camera; a scene built without it (the screens alone, in
    // tests) gets one fixed view over the nine fields, so panes and taps have a world to follow.
    GameObject& go = scene.CreateGameObject("StandInCamera");
    go.SetTag("MainCamera");
    go.transform().SetPosition({0.0f, 22.0f, -14.0f});
    go.transform().SetEulerAngles({47.7f, 0.0f, 0.0f});
    go.AddComponent<Camera>();
}

}  // namespace

void ScreenBuilder::Build(Scene& scene, const FarmConfig& config) {
    Scene::BuildScope build(scene);

    if (scene.FindObjectOfType<Camera>(true) == nullptr) {
        BuildStandInCamera(scene);
    }
    if (scene.FindObjectOfType<EventSystem>(true) == nullptr) {
        scene.CreateGameObject("EventSystem").AddComponent<EventSystem>();
    }

    GameObject& root = scene.CreateGameObject("GameCanvas");
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.referenceResolution = {1080.0f, 1920.0f};
    // Every phone shape, tablet or window: the 1080 x 1920 layout fits whole.
    canvas.screenMatchMode = Canvas::ScreenMatchMode::Expand;
    root.AddComponent<CanvasGroup>();
    GameCanvas& gameCanvas = root.AddComponent<GameCanvas>();
    root.AddComponent<BackKey>();
    Transform& rootT = root.transform();

    // The game panel, hidden until the start button (or a new cycle) shows it.
    RectTransform& panelRect = LayoutKit::Stretch(scene, "GamePanel", rootT);
    panelRect.gameObject().AddComponent<CanvasGroup>();
    UIView& panelView = panelRect.gameObject().AddComponent<UIView>();
    panelView.scale = false;
    GamePanel& panel = panelRect.gameObject().AddComponent<GamePanel>();
    panel.uIView = &panelView;
    Transform& panelT = panelRect.transform();

    std::vector<std::string> animalSprites;
    for (const FarmConfig::Field& field : config.fields) {
        animalSprites.push_back(field.animalSprite);
    }
    panel.fieldPaneClone = FieldPaneLayout::Build(scene, panelT, std::move(animalSprites));
    UpgradeModeLayout::BuildInfoStrip(scene, panelT);
    const HudLayout::Built hud = HudLayout::Build(scene, panelT);
    GuideHintLayout::Build(scene, panelT);
    UpgradeModeLayout::BuildBatchKinds(scene, hud.hud.transform(), hud.upgradeShow);
    panel.hudPane = hud.hud;
    panelRect.gameObject().SetActive(false);
    gameCanvas.gamePanel = panel;

    // The panels the HUD opens, over the game panel.
    ShopLayout::Build(scene, gameCanvas, rootT);
    SeedHelpLayout::Build(scene, gameCanvas, rootT);
    AnimalSellLayout::Build(scene, gameCanvas, rootT);

    // The start screen over everything of the game panel, the dialogues, the settings, the
    // effect layer (with the goal banner) on top.
    gameCanvas.startPanel = StartScreenLayout::Build(scene, rootT);
    gameCanvas.npcTalkPanel = NPCTalkPanelLayout::Build(scene, rootT);
    gameCanvas.ballonGiftPanel = BallonGiftPanelLayout::Build(scene, rootT);
    gameCanvas.guidePanel = GuidePanelLayout::Build(scene, rootT);
    SettingsLayout::Build(scene, gameCanvas, rootT);
    StatisticsLayout::Build(scene, gameCanvas, rootT);  // opened from the settings
    gameCanvas.effectPanel = EffectLayout::Build(scene, rootT);
    WelcomeBackLayout::Build(scene);
}
