#include "scene/ScreenBuilder.h"

#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Template.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIView.h"
#include "platform/engine/world/Camera.h"
#include "scene/SettingsLayout.h"
#include "scene/WelcomeBackLayout.h"
#include "scene/WorldBuilder.h"
#include "ui/BackKey.h"
#include "ui/BackKeyTarget.h"
#include "ui/ChangeScenePane.h"
#include "ui/EffectPanel.h"
#include "ui/FieldCoinMark.h"
#include "ui/FieldPane.h"
#include "ui/FieldPaneUnit.h"
#include "ui/FieldUpgradePane.h"
#include "ui/FieldUpgradeSelectButton.h"
#include "ui/FieldUpgradeShowButton.h"
#include "ui/GameCanvas.h"
#include "ui/GameHudPane.h"
#include "ui/GamePanel.h"
#include "ui/StartPanel.h"
#include "ui/UpgradeInfoPane.h"
#include "world/CoinFlyEffectUnit.h"

namespace {

using glm::vec2;

const Color kInk{0.27f, 0.16f, 0.07f, 1.0f};  // dark brown on the light cards
const Color kLight = Color::White();
const Color kGold{1.0f, 0.86f, 0.3f, 1.0f};

// A rectangle under `parent`: anchored at `anchor` (min = max), placed at `pos` from it.
RectTransform& Rect(Scene& scene, const std::string& name, Transform& parent, vec2 anchor, vec2 pos,
                    vec2 size, vec2 pivot = vec2(0.5f)) {
    GameObject& go = scene.CreateGameObject(name, &parent);
    RectTransform& rect = go.AddComponent<RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(pos);
    return rect;
}

RectTransform& Stretch(Scene& scene, const std::string& name, Transform& parent) {
    GameObject& go = scene.CreateGameObject(name, &parent);
    RectTransform& rect = go.AddComponent<RectTransform>();
    rect.StretchToParent();
    return rect;
}

Image& AddImage(RectTransform& rect, const std::string& sprite, bool raycast = false,
                Color color = Color::White()) {
    Image& image = rect.gameObject().AddComponent<Image>();
    image.sprite = sprite;
    image.raycastTarget = raycast;
    image.SetColor(color);
    return image;
}

Image& AddSliced(RectTransform& rect, const std::string& sprite, glm::vec4 border,
                 bool raycast = false) {
    Image& image = AddImage(rect, sprite, raycast);
    image.type = Image::Type::Sliced;
    image.border = border;
    return image;
}

Text& AddText(RectTransform& rect, std::string_view text, int size, Color color,
              Text::Alignment alignment = Text::Alignment::MiddleCenter) {
    Text& label = rect.gameObject().AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.alignment = alignment;
    label.horizontalOverflow = Text::HorizontalOverflow::Overflow;
    label.verticalOverflow = Text::VerticalOverflow::Overflow;
    label.raycastTarget = false;
    return label;
}

Text& Label(Scene& scene, const std::string& name, Transform& parent, vec2 anchor, vec2 pos,
            vec2 size, std::string_view text, int fontSize, Color color,
            Text::Alignment alignment = Text::Alignment::MiddleCenter) {
    return AddText(Rect(scene, name, parent, anchor, pos, size), text, fontSize, color, alignment);
}

Image& Icon(Scene& scene, const std::string& name, Transform& parent, vec2 anchor, vec2 pos,
            vec2 size, const std::string& sprite) {
    return AddImage(Rect(scene, name, parent, anchor, pos, size), sprite);
}

// A filled bar: a background with a horizontally filled image over it.
Image& Bar(Scene& scene, const std::string& name, Transform& parent, vec2 pos, vec2 size) {
    RectTransform& back = Rect(scene, name, parent, vec2(0.5f), pos, size);
    AddSliced(back, "ui_bar_bg", {20, 0, 20, 0});
    RectTransform& fillRect = Stretch(scene, "Fill", back.transform());
    Image& fill = AddImage(fillRect, "ui_bar_fill");
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.SetFillAmount(0.0f);
    return fill;
}

// A sprite button with an optional caption; at least 88 x 88 reference pixels.
Button& MakeButton(Scene& scene, const std::string& name, Transform& parent, vec2 anchor, vec2 pos,
                   vec2 size, const std::string& sprite, std::string_view caption = {},
                   int fontSize = 48) {
    RectTransform& rect = Rect(scene, name, parent, anchor, pos, size);
    if (sprite == "ui_button_round") {
        AddImage(rect, sprite, true);
    } else {
        AddSliced(rect, sprite, {36, 36, 36, 44}, true);
    }
    Button& button = rect.gameObject().AddComponent<Button>();
    if (!caption.empty()) {
        Label(scene, "Caption", rect.transform(), vec2(0.5f), vec2(0.0f, 4.0f), size, caption,
              fontSize, kLight);
    }
    return button;
}

// A round icon button with a caption under it.
Button& IconButton(Scene& scene, const std::string& name, Transform& parent, vec2 anchor, vec2 pos,
                   const std::string& icon, std::string_view caption) {
    Button& button = MakeButton(scene, name, parent, anchor, pos, vec2(150.0f), "ui_button_round");
    Icon(scene, "Icon", button.transform(), vec2(0.5f), vec2(0.0f, 6.0f), vec2(96.0f), icon);
    // The caption on a dark plate: white alone gets lost on the grass and the fences.
    RectTransform& plate = Rect(scene, "Caption", button.transform(), vec2(0.5f),
                                vec2(0.0f, -98.0f), vec2(130.0f, 52.0f));
    AddSliced(plate, "ui_counter", {36, 0, 36, 0});
    AddText(plate, caption, 36, kLight);
    return button;
}

template <class T, class F>
void OnClick(Button& button, T& target, F action) {
    button.onClick.AddListener([ref = Ref<T>(&target), action] {
        if (ref) {
            (ref.Get()->*action)();
        }
    });
}

Template FieldPaneTemplate(std::vector<std::string> animalSprites) {
    return Template("FieldPane", [animalSprites](Scene& scene, Transform* parent) -> GameObject& {
        GameObject& root = scene.CreateGameObject("FieldPane", parent);
        RectTransform& rootRect = root.AddComponent<RectTransform>();
        rootRect.SetSizeDelta({300.0f, 200.0f});
        FieldPaneUnit& pane = root.AddComponent<FieldPaneUnit>();
        // Full size while the plot is drawn at least about as large as the back row's in the
        // slanted view (some 234 x 162 canvas units); the low view squeezes the rows into
        // half that depth, and the panes shrink with it.
        pane.plotSize = WorldBuilder::kPlotSize;
        pane.fullSizePlotWidth = 215.0f;
        pane.fullSizePlotDepth = 150.0f;
        pane.minPaneScale = 0.5f;
        Transform& t = root.transform();

        // Locked: one compact orange button low on the plot, with the lock and the price, so
        // the plot and its sign stay in sight above it.
        RectTransform& lock = Rect(scene, "LockPane", t, vec2(0.5f), {0, -40}, {220, 96});
        Button& unlock = MakeButton(scene, "UnlockButton", lock.transform(), vec2(0.5f), {0, 0},
                                    {220, 96}, "ui_button_orange");
        Icon(scene, "Lock", unlock.transform(), vec2(0.5f), {-76, 4}, {50, 50}, "icon_lock");
        Icon(scene, "Coin", unlock.transform(), vec2(0.5f), {-36, 4}, {36, 36}, "icon_coin");
        pane.unlockText = Label(scene, "UnlockText", unlock.transform(), vec2(0.5f), {0, 0},
                                {124, 70}, "0", 40, kLight, Text::Alignment::MiddleLeft);
        pane.unlockText->rectTransform().SetPivot({0.0f, 0.5f});
        pane.unlockText->rectTransform().SetAnchoredPosition({-16, 4});
        OnClick(unlock, pane, &FieldPaneUnit::UnlockButton);
        RectTransform& hint =
            Rect(scene, "OpenGuide", lock.transform(), vec2(0.5f), {95, -55}, {100, 100});
        AddImage(hint, "icon_hand");
        pane.openGuidePane = hint.gameObject();
        pane.lockPane = lock;

        // Open: the coin mark on the coin point in front of the animals, the waiting coins and
        // the production bar under it, close to the mark so they stay on the field's own plot
        // and leave the animals in sight.
        RectTransform& produce = Rect(scene, "ProducePane", t, vec2(0.5f), {0, 0}, {260, 220});
        pane.producePane = produce;
        pane.produceBar = Bar(scene, "ProduceBar", produce.transform(), {0, -62}, {200, 24});
        // The waiting coins on a dark plate of their own: the animals under the pane are as
        // bright as the gold figures, so a bare text would vanish into them.
        RectTransform& coinText =
            Rect(scene, "ProduceCoinText", produce.transform(), vec2(0.5f), {0, -106}, {190, 56});
        AddSliced(coinText, "ui_counter", {36, 0, 36, 0});
        pane.produceCoinText = AddText(coinText, "0", 42, kGold);
        RectTransform& mark =
            Rect(scene, "CoinMark", produce.transform(), vec2(0.5f), {0, 0}, {96, 96});
        AddImage(mark, "icon_coin", true);
        FieldCoinMark& coinMark = mark.gameObject().AddComponent<FieldCoinMark>();
        coinMark.fieldPaneUnit = pane;
        RectTransform& coinHint =
            Rect(scene, "GetCoinGuide", mark.transform(), vec2(0.5f), {78, 0}, {96, 96});
        AddImage(coinHint, "icon_hand");
        coinMark.getCoinGuidePane = coinHint.gameObject();
        pane.produceCoinMark = coinMark;

        // Upgrade mode: the animal, its count and level bar, the batch and its price.
        RectTransform& up = Rect(scene, "UpgradePane", t, vec2(0.5f), {0, 0}, {340, 340});
        AddSliced(up, "ui_panel", {44, 44, 44, 44});
        FieldUpgradePane& upgrade = up.gameObject().AddComponent<FieldUpgradePane>();
        RectTransform& point =
            Rect(scene, "AnimalPoint", up.transform(), vec2(0.5f), {-80, 95}, {120, 120});
        upgrade.animalPoint = point.transform();
        upgrade.animalImage = AddImage(point, "");
        upgrade.animalSprites = animalSprites;
        upgrade.seedCountText = Label(scene, "SeedCountText", up.transform(), vec2(0.5f), {60, 110},
                                      {200, 56}, "数量：0", 40, kInk);
        upgrade.seedBar = Bar(scene, "SeedBar", up.transform(), {60, 62}, {190, 30});
        Label(scene, "AddLabel", up.transform(), vec2(0.5f), {-50, 10}, {160, 56}, "购买", 40,
              kInk);
        upgrade.addCountText = Label(scene, "AddCountText", up.transform(), vec2(0.5f), {50, 10},
                                     {120, 56}, "1", 44, kInk);
        // 130 high: still 91 reference pixels on the farthest row, drawn at 0.7.
        Button& buy = MakeButton(scene, "UpgradeButton", up.transform(), vec2(0.5f), {0, -98},
                                 {290, 130}, "ui_button_green");
        Icon(scene, "Coin", buy.transform(), vec2(0.5f), {-95, 4}, {64, 64}, "icon_coin");
        upgrade.needCoinText = Label(scene, "NeedCoinText", buy.transform(), vec2(0.5f), {30, 4},
                                     {190, 70}, "0", 46, kLight);
        OnClick(buy, upgrade, &FieldUpgradePane::UpGradeButton);
        upgrade.upgradeButton = buy;
        up.gameObject().SetActive(false);
        pane.upGradePane = upgrade;
        return root;
    });
}

Template CoinFlyTemplate() {
    return Template("CoinFly", [](Scene& scene, Transform* parent) -> GameObject& {
        GameObject& root = scene.CreateGameObject("CoinFly", parent);
        RectTransform& rect = root.AddComponent<RectTransform>();
        rect.SetSizeDelta({90.0f, 90.0f});
        AddImage(rect, "icon_coin");
        root.AddComponent<CoinFlyEffectUnit>();
        return root;
    });
}

void BuildStandInCamera(Scene& scene) {
    // The farm's world brings its own camera; a scene built without it (the screens alone, in
    // tests) gets one fixed view over the nine fields, so panes and taps have a world to follow.
    GameObject& go = scene.CreateGameObject("StandInCamera");
    go.SetTag("MainCamera");
    go.transform().SetPosition({0.0f, 22.0f, -14.0f});
    go.transform().SetEulerAngles({47.7f, 0.0f, 0.0f});
    go.AddComponent<Camera>();
}

void BuildHud(Scene& scene, GamePanel& panel, Transform& parent, const FarmConfig&) {
    RectTransform& hudRect = Stretch(scene, "GameHudPane", parent);
    GameHudPane& hud = hudRect.gameObject().AddComponent<GameHudPane>();
    Transform& t = hudRect.transform();
    const vec2 topLeft{0.0f, 1.0f};
    const vec2 topRight{1.0f, 1.0f};

    // Coins, the flying coins' target.
    RectTransform& coins = Rect(scene, "CoinCounter", t, topLeft, {40, -40}, {470, 120}, {0, 1});
    AddSliced(coins, "ui_counter", {36, 0, 36, 0});
    hud.coinMark =
        Icon(scene, "CoinMark", coins.transform(), vec2(0.5f), {-175, 0}, {110, 110}, "icon_coin");
    hud.coinText = Label(scene, "CoinText", coins.transform(), vec2(0.5f), {45, 0}, {340, 100}, "0",
                         64, kLight, Text::Alignment::MiddleLeft);
    hud.coinText->rectTransform().SetPivot({0.0f, 0.5f});
    hud.coinText->rectTransform().SetAnchoredPosition({-110, 0});

    // Speed under the coins.
    RectTransform& speed = Rect(scene, "SpeedCounter", t, topLeft, {60, -170}, {360, 80}, {0, 1});
    AddSliced(speed, "ui_strip", {36, 36, 36, 36});
    Icon(scene, "Bolt", speed.transform(), vec2(0.5f), {-140, 0}, {64, 64}, "icon_bolt");
    hud.speedText = Label(scene, "SpeedText", speed.transform(), vec2(0.5f), {30, 0}, {280, 70},
                          "0/s", 44, kInk, Text::Alignment::MiddleLeft);
    hud.speedText->rectTransform().SetPivot({0.0f, 0.5f});
    hud.speedText->rectTransform().SetAnchoredPosition({-95, 0});

    // Seeds at the top right, with the seed help beside them.
    RectTransform& seeds = Rect(scene, "SeedCounter", t, topRight, {-40, -40}, {400, 120}, {1, 1});
    AddSliced(seeds, "ui_counter", {36, 0, 36, 0});
    Icon(scene, "SeedIcon", seeds.transform(), vec2(0.5f), {-140, 0}, {100, 100}, "icon_seed");
    hud.seedText = Label(scene, "SeedText", seeds.transform(), vec2(0.5f), {50, 0}, {280, 100}, "0",
                         64, kLight, Text::Alignment::MiddleLeft);
    hud.seedText->rectTransform().SetPivot({0.0f, 0.5f});
    hud.seedText->rectTransform().SetAnchoredPosition({-80, 0});
    Button& seedHelp = MakeButton(scene, "SeedHelpButton", t, topRight, {-110, -250}, {120, 120},
                                  "ui_button_round");
    Icon(scene, "Icon", seedHelp.transform(), vec2(0.5f), {0, 4}, {80, 80}, "icon_bulb");
    OnClick(seedHelp, hud, &GameHudPane::SeedHelpButton);

    // The shop button floats over the shop; the red dot says something is affordable.
    Button& shop = IconButton(scene, ScreenBuilder::kShopButton, t, vec2(0.5f), {330, 420},
                              "icon_shop", "商店");
    OnClick(shop, hud, &GameHudPane::ShopButton);
    hud.shopButton = shop.GetComponent<RectTransform>();
    RectTransform& dot = Rect(scene, "RedPoint", shop.transform(), vec2(0.5f), {55, 55}, {48, 48});
    AddImage(dot, "red_dot");
    dot.gameObject().SetActive(false);
    hud.shopRedPoint = dot.gameObject();

    // Bottom row of the farm: camera, sell (with the sixth field) and the upgrade switch. The
    // row is the switch's object, so all of it gives way to the batch kinds in the upgrade mode
    // (the camera keeps the upgrade view there, and nothing can be sold while animals are
    // bought).
    RectTransform& row = Stretch(scene, "FarmControls", t);
    FieldUpgradeShowButton& show = row.gameObject().AddComponent<FieldUpgradeShowButton>();
    Transform& r = row.transform();
    const vec2 bottomLeft{0.0f, 0.0f};
    const vec2 bottomRight{1.0f, 0.0f};
    Button& camera =
        IconButton(scene, "CameraButton", r, bottomLeft, {120, 190}, "icon_camera", "视角");
    OnClick(camera, hud, &GameHudPane::ChangeCameraButton);
    Button& sell =
        IconButton(scene, "SellAnimalButton", r, bottomLeft, {300, 190}, "icon_sack", "出售");
    OnClick(sell, hud, &GameHudPane::SellAnimalButton);
    sell.gameObject().SetActive(false);
    hud.sellAnimalButton = sell;

    Button& upgradeSwitch = MakeButton(scene, ScreenBuilder::kUpgradeSwitch, r, bottomRight,
                                       {-190, 170}, {300, 150}, "ui_button_green", "", 56);
    Icon(scene, "Arrow", upgradeSwitch.transform(), vec2(0.5f), {-85, 6}, {80, 80},
         "icon_arrow_up");
    Label(scene, "Caption", upgradeSwitch.transform(), vec2(0.5f), {35, 6}, {160, 80}, "升级", 60,
          kLight);
    OnClick(upgradeSwitch, show, &FieldUpgradeShowButton::UpgradeButton);

    // The batch kinds and the way back, shown instead of the farm's row in the upgrade mode;
    // narrow enough for the narrowest canvas of a tall phone (about 960 wide), with room
    // between the buttons for the selected one's larger scale.
    RectTransform& layout =
        Rect(scene, "SelectUpgradeLayout", t, vec2(0.5f, 0.0f), {0, 170}, {910, 150});
    struct Kind {
        FieldGroupManager::UpdateType type;
        const char* caption;
    };
    const Kind kinds[] = {{FieldGroupManager::UpdateType::One, "一个"},
                          {FieldGroupManager::UpdateType::Ten, "十个"},
                          {FieldGroupManager::UpdateType::NextLevel, "下一级"},
                          {FieldGroupManager::UpdateType::Max, "最大"}};
    constexpr float kKindWidth = 168.0f;
    constexpr float kGap = 22.0f;
    float x = -455.0f + kKindWidth * 0.5f;
    for (const Kind& kind : kinds) {
        Button& b =
            MakeButton(scene, std::string("Select") + kind.caption, layout.transform(), vec2(0.5f),
                       {x, 0}, {kKindWidth, 120}, "ui_button_blue", kind.caption, 46);
        FieldUpgradeSelectButton& select = b.gameObject().AddComponent<FieldUpgradeSelectButton>();
        select.updateType = kind.type;
        OnClick(b, select, &FieldUpgradeSelectButton::SelectButton);
        x += kKindWidth + kGap;
    }
    constexpr float kCloseWidth = 150.0f;
    Button& close = MakeButton(scene, ScreenBuilder::kUpgradeClose, layout.transform(), vec2(0.5f),
                               {455.0f - kCloseWidth * 0.5f, 0}, {kCloseWidth, 120},
                               "ui_button_orange", "返回", 46);
    OnClick(close, show, &FieldUpgradeShowButton::CloseButton);
    layout.gameObject().AddComponent<BackKeyTarget>().onBack =
        [ref = Ref<FieldUpgradeShowButton>(show)] {
            if (ref) {
                ref->CloseButton();
            }
        };
    layout.gameObject().SetActive(false);
    show.selectUpgradeLayout = layout.gameObject();

    panel.hudPane = hud;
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
    canvas.matchWidthOrHeight = 0.5f;
    root.AddComponent<CanvasGroup>();
    GameCanvas& gameCanvas = root.AddComponent<GameCanvas>();
    root.AddComponent<BackKey>();
    Transform& rootT = root.transform();

    // The game panel, hidden until the start button (or a new cycle) shows it.
    RectTransform& panelRect = Stretch(scene, "GamePanel", rootT);
    panelRect.gameObject().AddComponent<CanvasGroup>();
    UIView& panelView = panelRect.gameObject().AddComponent<UIView>();
    panelView.scale = false;
    GamePanel& panel = panelRect.gameObject().AddComponent<GamePanel>();
    panel.uIView = &panelView;

    RectTransform& touch = Stretch(scene, "FieldPaneTouch", panelRect.transform());
    AddImage(touch, "", true, Color::Clear());
    FieldPane& fieldPane = touch.gameObject().AddComponent<FieldPane>();
    RectTransform& trail = Rect(scene, "Trail", touch.transform(), vec2(0.5f), {0, 0}, {72, 72});
    AddImage(trail, "ui_trail_dot");
    trail.gameObject().SetActive(false);
    fieldPane.trail = trail;

    RectTransform& panes = Stretch(scene, "FieldPanes", panelRect.transform());
    std::vector<std::string> animalSprites;
    for (const FarmConfig::Field& field : config.fields) {
        animalSprites.push_back(field.animalSprite);
    }
    GameObject& paneTemplate =
        scene.Instantiate(FieldPaneTemplate(std::move(animalSprites)), &panes.transform());
    paneTemplate.SetName("FieldPaneTemplate");
    paneTemplate.SetActive(false);
    panel.fieldPaneClone = paneTemplate;

    RectTransform& info = Rect(scene, "UpgradeInfoPane", panelRect.transform(), {0.0f, 1.0f},
                               {-720, -320}, {720, 100}, {0.0f, 0.5f});
    AddSliced(info, "ui_strip", {36, 36, 36, 36});
    Label(scene, "InfoText", info.transform(), vec2(0.5f), {20, 0}, {660, 90},
          "选择数量，点击按钮购买动物", 40, kInk);
    info.gameObject().AddComponent<UpgradeInfoPane>();

    BuildHud(scene, panel, panelRect.transform(), config);
    panelRect.gameObject().SetActive(false);
    gameCanvas.gamePanel = panel;

    // The start screen over everything of the game panel.
    RectTransform& startRect = Stretch(scene, "StartPanel", rootT);
    AddImage(startRect, "start_background", true);
    startRect.gameObject().AddComponent<CanvasGroup>();
    UIView& startView = startRect.gameObject().AddComponent<UIView>();
    startView.scale = false;
    StartPanel& start = startRect.gameObject().AddComponent<StartPanel>();
    start.uiView = &startView;
    Icon(scene, "Title", startRect.transform(), vec2(0.5f), {0, 430}, {900, 450}, "title_banner");
    Label(scene, "TitleText", startRect.transform(), vec2(0.5f), {0, 430}, {900, 160},
          "维尔莫拉农场", 96, kInk);
    Button& startButton = MakeButton(scene, kStartButton, startRect.transform(), vec2(0.5f),
                                     {0, -520}, {560, 180}, "ui_button_green", "开始游戏", 80);
    OnClick(startButton, start, &StartPanel::StartButton);
    gameCanvas.startPanel = start;

    SettingsLayout::Build(scene, gameCanvas, rootT);

    // The effect layer on top: flying coins and the cover of a new cycle.
    RectTransform& effects = Stretch(scene, "EffectPanel", rootT);
    EffectPanel& effectPanel = effects.gameObject().AddComponent<EffectPanel>();
    GameObject& coinFly = scene.Instantiate(CoinFlyTemplate(), &effects.transform());
    effectPanel.coinFly = coinFly;
    RectTransform& cover = Stretch(scene, "ChangeScenePane", effects.transform());
    AddImage(cover, "", true, Color{0.36f, 0.62f, 0.29f, 1.0f});
    cover.gameObject().AddComponent<CanvasGroup>();
    UIView& coverView = cover.gameObject().AddComponent<UIView>();
    coverView.scale = false;
    ChangeScenePane& changeScene = cover.gameObject().AddComponent<ChangeScenePane>();
    changeScene.uiView = &coverView;
    Label(scene, "CoverText", cover.transform(), vec2(0.5f), {0, 0}, {900, 140}, "新的农场", 80,
          kLight);
    cover.gameObject().SetActive(false);
    effectPanel.changeScenePane = changeScene;
    gameCanvas.effectPanel = effectPanel;

    WelcomeBackLayout::Build(scene);
}
