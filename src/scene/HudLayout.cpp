#include "scene/HudLayout.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "scene/GoalPaneLayout.h"
#include "scene/WidgetBuilder.h"
#include "ui/DoubleIncomeBadge.h"
#include "ui/FieldUpgradeShowButton.h"
#include "ui/GameHudPane.h"

using glm::vec2;

namespace {

constexpr Color kCaption{0.93f, 0.86f, 0.72f, 1.0f};  // light on the dark strip, under the figure

}  // namespace

HudLayout::Built HudLayout::Build(Scene& scene, Transform& gamePanel) {
    RectTransform& hudRect = Stretch(scene, "GameHudPane", gamePanel);
    GameHudPane& hud = hudRect.gameObject().AddComponent<GameHudPane>();
    Transform& t = hudRect.transform();
    const vec2 topLeft{0.0f, 1.0f};
    const vec2 topRight{1.0f, 1.0f};

    // Coins, the flying coins' target.
    RectTransform& coins = Rect(scene, "coinCounter", t, topLeft, {40, -40}, {470, 120}, {0, 1});
    AddSliced(coins, "ui_counter", kCounterBorder);
    hud.coinMark =
        Icon(scene, "coinMark", coins.transform(), vec2(0.5f), {-175, 0}, {110, 110}, "icon_coin");
    hud.coinText = Label(scene, "coinText", coins.transform(), vec2(0.5f), {45, 0}, {340, 100}, "0",
                         64, kLight, Text::Alignment::MiddleLeft);
    hud.coinText->rectTransform().SetPivot({0.0f, 0.5f});
    hud.coinText->rectTransform().SetAnchoredPosition({-110, 0});

    // The automatic income under the coins, named as such: the fields collected by hand earn
    // too, but only what comes in by itself is counted per second.
    RectTransform& speed = Rect(scene, "speedCounter", t, topLeft, {40, -170}, {470, 80}, {0, 1});
    AddSliced(speed, "ui_strip", kStripBorder);
    Icon(scene, "speedIcon", speed.transform(), vec2(0.5f), {-195, 0}, {64, 64}, "icon_bolt");
    Localised(Label(scene, kSpeedCaption, speed.transform(), vec2(0.5f), {-75, 0}, {165, 60},
                    "自动收益", 32, kCaption));
    hud.speedText = Label(scene, "speedText", speed.transform(), vec2(0.5f), {95, 0}, {205, 70},
                          "0/s", 44, kLight, Text::Alignment::MiddleLeft);
    hud.speedText->rectTransform().SetPivot({0.0f, 0.5f});
    hud.speedText->rectTransform().SetAnchoredPosition({12, 0});

    // Seeds at the top right, with the seed help beside them.
    RectTransform& seeds = Rect(scene, "seedCounter", t, topRight, {-40, -40}, {400, 120}, {1, 1});
    AddSliced(seeds, "ui_counter", kCounterBorder);
    Icon(scene, "seedIcon", seeds.transform(), vec2(0.5f), {-140, 0}, {100, 100}, "icon_seed");
    hud.seedText = Label(scene, "seedText", seeds.transform(), vec2(0.5f), {50, 0}, {280, 100}, "0",
                         64, kLight, Text::Alignment::MiddleLeft);
    hud.seedText->rectTransform().SetPivot({0.0f, 0.5f});
    hud.seedText->rectTransform().SetAnchoredPosition({-80, 0});
    Button& seedHelp = MakeButton(scene, "seedHelpButton", t, topRight, {-110, -250}, {120, 120},
                                  "ui_button_round");
    Icon(scene, "icon", seedHelp.transform(), vec2(0.5f), {0, 4}, {80, 80}, "icon_bulb");
    OnClick(seedHelp, hud, &GameHudPane::SeedHelpButton);

    // The shop button floats over the shop; the red dot says something is affordable.
    Button& shop = IconButton(scene, kShopButton, t, vec2(0.5f), {330, 420}, "icon_shop", "商店");
    OnClick(shop, hud, &GameHudPane::ShopButton);
    hud.shopButton = shop.GetComponent<RectTransform>();
    // Under the goal banner's slot in every view (a view that lifts the shop high), its red dot
    // included.
    hud.shopButtonTopClearance = GoalPaneLayout::kHeight + 12.0f;
    hud.shopButtonReach = kRedPointAt + kRedPointSize / 2.0f;
    WidgetBuilder::PointedAtBy(
        WidgetBuilder::HintHand(scene, "shopGuidePane", shop.transform(), {60, -60}, {-14, 14},
                                WidgetBuilder::WhileWaitingAt(GuideManager::Step::Shop)),
        GuideHintManager::Spot::ShopButton);
    RectTransform& dot = Rect(scene, "shopRedPoint", shop.transform(), vec2(0.5f),
                              vec2(kRedPointAt), vec2(kRedPointSize));
    AddImage(dot, "red_dot");
    dot.gameObject().SetActive(false);
    hud.shopRedPoint = dot.gameObject();

    // Bottom row of the farm: camera, sell (with the sixth field) and the upgrade switch. The
    // row is the switch's object, so all of it gives way to the batch kinds in the upgrade mode
    // (the camera keeps the upgrade view there, and nothing can be sold while animals are
    // bought).
    RectTransform& row = Stretch(scene, "farmControls", t);
    FieldUpgradeShowButton& show = row.gameObject().AddComponent<FieldUpgradeShowButton>();
    Transform& r = row.transform();
    const vec2 bottomLeft{0.0f, 0.0f};
    const vec2 bottomRight{1.0f, 0.0f};
    Button& camera =
        IconButton(scene, "cameraButton", r, bottomLeft, {120, 190}, "icon_camera", "视角");
    OnClick(camera, hud, &GameHudPane::ChangeCameraButton);
    Button& sell =
        IconButton(scene, "sellAnimalButton", r, bottomLeft, {300, 190}, "icon_sack", "出售");
    OnClick(sell, hud, &GameHudPane::SellAnimalButton);
    WidgetBuilder::PointedAtBy(
        WidgetBuilder::HintHand(scene, "sellGuidePane", sell.transform(), {60, -60}, {-14, 14},
                                WidgetBuilder::WhileWaitingAt(GuideManager::Step::SellAnimal)),
        GuideHintManager::Spot::SellButton);
    sell.gameObject().SetActive(false);
    hud.sellAnimalButton = sell;

    Button& upgradeSwitch = MakeButton(scene, kUpgradeSwitch, r, bottomRight, {-190, 170},
                                       {300, 150}, "ui_button_green", "", 56);
    Icon(scene, "arrowIcon", upgradeSwitch.transform(), vec2(0.5f), {-85, 6}, {80, 80},
         "icon_arrow_up");
    Localised(Label(scene, "caption", upgradeSwitch.transform(), vec2(0.5f), {35, 6}, {160, 80},
                    "升级", 60, kLight));
    OnClick(upgradeSwitch, show, &FieldUpgradeShowButton::UpgradeButton);
    WidgetBuilder::PointedAtBy(
        WidgetBuilder::HintHand(scene, "upgradeSwitchGuidePane", upgradeSwitch.transform(),
                                {70, -30}, {-14, 14},
                                WidgetBuilder::WhileWaitingAt(GuideManager::Step::UpgradeFirst)),
        GuideHintManager::Spot::UpgradeSwitch);
    // While a guest stays on a buff post: the doubled income and its time left, beside the speed
    // it doubles.
    RectTransform& doubled = Stretch(scene, "doubleIncome", t);
    DoubleIncomeBadge& sign = doubled.gameObject().AddComponent<DoubleIncomeBadge>();
    // Between the speed and the gear: what is doubled over the time left.
    RectTransform& badge = Rect(scene, "doubleIncomeBadge", doubled.transform(), topLeft,
                                {530, -170}, {230, 80}, {0, 1});
    AddSliced(badge, "ui_button_orange", kButtonBorder);
    Localised(Label(scene, "doubleIncomeLabel", badge.transform(), vec2(0.5f), {0, 17}, {200, 38},
                    "收益×2", 28, kLight));
    sign.timeText = Label(scene, "doubleIncomeText", badge.transform(), vec2(0.5f), {0, -15},
                          {200, 40}, "", 32, kLight);
    sign.badge = badge.gameObject();
    badge.gameObject().SetActive(false);
    return {hud, show};
}
