#include "scene/FieldPaneLayout.h"

#include <utility>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Template.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "scene/WidgetBuilder.h"
#include "scene/WorldBuilder.h"
#include "ui/FieldCoinMark.h"
#include "ui/FieldPane.h"
#include "ui/FieldPaneUnit.h"
#include "ui/FieldUpgradePane.h"

using glm::vec2;

GameObject& FieldPaneLayout::BuildPane(Scene& scene, Transform* parent,
                                       const std::vector<std::string>& animalSprites) {
    GameObject& root = scene.CreateGameObject("FieldPane", parent);
    RectTransform& rootRect = root.AddComponent<RectTransform>();
    rootRect.SetSizeDelta({300.0f, 200.0f});
    FieldPaneUnit& pane = root.AddComponent<FieldPaneUnit>();
    // Full size while the plot is drawn at least about as large as the back row's in the
    // slanted view (some 234 x 162 canvas units); the low view squeezes the rows into half
    // that depth, and the panes shrink with it.
    pane.plotSize = WorldBuilder::kPlotSize;
    pane.fullSizePlotWidth = 215.0f;
    pane.fullSizePlotDepth = 150.0f;
    pane.minPaneScale = 0.5f;
    // Fields stand 6 apart with plots of 5: a pane of 1.1 plots leaves a gap between neighbours.
    pane.upgradePanePlotShare = 1.1f;
    Transform& t = root.transform();

    // Locked: one compact orange button low on the plot, with the lock and the price, so the
    // plot and its sign stay in sight above it.
    RectTransform& lock = Rect(scene, "lockPane", t, vec2(0.5f), {0, -40}, {220, 96});
    Button& unlock = MakeButton(scene, "unlockButton", lock.transform(), vec2(0.5f), {0, 0},
                                {220, 96}, "ui_button_orange");
    Icon(scene, "lockIcon", unlock.transform(), vec2(0.5f), {-76, 4}, {50, 50}, "icon_lock");
    Icon(scene, "coinIcon", unlock.transform(), vec2(0.5f), {-36, 4}, {36, 36}, "icon_coin");
    pane.unlockText = Label(scene, "unlockText", unlock.transform(), vec2(0.5f), {0, 0}, {124, 70},
                            "0", 40, kLight, Text::Alignment::MiddleLeft);
    pane.unlockText->rectTransform().SetPivot({0.0f, 0.5f});
    pane.unlockText->rectTransform().SetAnchoredPosition({-16, 4});
    OnClick(unlock, pane, &FieldPaneUnit::UnlockButton);
    // The hand under the button's corner, while the tutorial waits for the first field to be
    // opened (the second field's pane points it at the second field's step).
    RectTransform& hint = WidgetBuilder::HintHand(
        scene, "openGuidePane", lock.transform(), {95, -55}, {-14, 14},
        WidgetBuilder::WhileWaitingAt(GuideManager::Step::UnlockFirstField));
    pane.openGuidePane = hint.gameObject();
    pane.lockPane = lock;

    // Open: the coin mark on the coin point in front of the animals, the waiting coins and the
    // production bar under it, close to the mark so they stay on the field's own plot and
    // leave the animals in sight.
    RectTransform& produce = Rect(scene, "producePane", t, vec2(0.5f), {0, 0}, {260, 220});
    pane.producePane = produce;
    pane.produceBar = Bar(scene, "produceBar", produce.transform(), {0, -62}, {200, 24});
    // The waiting coins on a dark plate of their own: the animals under the pane are as bright
    // as the gold figures, so a bare text would vanish into them.
    RectTransform& coinText =
        Rect(scene, "produceCoinText", produce.transform(), vec2(0.5f), {0, -106}, {190, 56});
    AddSliced(coinText, "ui_counter", kCounterBorder);
    pane.produceCoinText = AddText(coinText, "0", 42, kGold);
    RectTransform& mark =
        Rect(scene, "produceCoinMark", produce.transform(), vec2(0.5f), {0, 0}, {96, 96});
    AddImage(mark, "icon_coin", true);
    FieldCoinMark& coinMark = mark.gameObject().AddComponent<FieldCoinMark>();
    coinMark.fieldPaneUnit = pane;
    RectTransform& coinHint =
        Rect(scene, "getCoinGuidePane", mark.transform(), vec2(0.5f), {78, 0}, {96, 96});
    AddImage(coinHint, "icon_hand");
    WidgetBuilder::AddTapAnimation(scene, coinHint, {-16, 10});
    coinMark.getCoinGuidePane = coinHint.gameObject();
    pane.produceCoinMark = coinMark;

    // Upgrade mode: the animal, its count and level bar, the batch and its price.
    RectTransform& up = Rect(scene, "upGradePane", t, vec2(0.5f), {0, 0}, {340, 340});
    AddSliced(up, "ui_panel", kPanelBorder);
    FieldUpgradePane& upgrade = up.gameObject().AddComponent<FieldUpgradePane>();
    RectTransform& point =
        Rect(scene, "animalPoint", up.transform(), vec2(0.5f), {-80, 95}, {120, 120});
    upgrade.animalPoint = point.transform();
    upgrade.animalImage = AddImage(point, "");
    upgrade.animalSprites = animalSprites;
    upgrade.seedCountText = Label(scene, "seedCountText", up.transform(), vec2(0.5f), {60, 110},
                                  {200, 56}, "数量：0", 40, kInk);
    upgrade.seedBar = Bar(scene, "seedBar", up.transform(), {60, 62}, {190, 30});
    Localised(Label(scene, "addLabel", up.transform(), vec2(0.5f), {-50, 10}, {160, 56}, "购买", 40,
                    kInk));
    upgrade.addCountText = Label(scene, "addCountText", up.transform(), vec2(0.5f), {50, 10},
                                 {120, 56}, "1", 44, kInk);
    // 130 high: still 91 reference pixels on the farthest row, drawn at 0.7.
    Button& buy = MakeButton(scene, "upgradeButton", up.transform(), vec2(0.5f), {0, -98},
                             {290, 130}, "ui_button_green");
    Icon(scene, "coinIcon", buy.transform(), vec2(0.5f), {-95, 4}, {64, 64}, "icon_coin");
    upgrade.needCoinText = Label(scene, "needCoinText", buy.transform(), vec2(0.5f), {30, 4},
                                 {190, 70}, "0", 46, kLight);
    OnClick(buy, upgrade, &FieldUpgradePane::UpGradeButton);
    upgrade.upgradeButton = buy;
    // The first field's buy button, while the tutorial asks for a second chick.
    pane.upgradeGuidePane =
        WidgetBuilder::HintHand(scene, "upgradeGuidePane", up.transform(), {150, -150}, {-14, 14},
                                WidgetBuilder::WhileWaitingAt(GuideManager::Step::UpgradeFirst))
            .gameObject();
    up.gameObject().SetActive(false);
    pane.upGradePane = upgrade;
    return root;
}

GameObject& FieldPaneLayout::Build(Scene& scene, Transform& gamePanel,
                                   std::vector<std::string> animalSprites) {
    RectTransform& touch = Stretch(scene, "FieldPaneTouch", gamePanel);
    AddImage(touch, "", true, Color::Clear());
    FieldPane& fieldPane = touch.gameObject().AddComponent<FieldPane>();
    RectTransform& trail = Rect(scene, "trail", touch.transform(), vec2(0.5f), {0, 0}, {72, 72});
    AddImage(trail, "ui_trail_dot");
    trail.gameObject().SetActive(false);
    fieldPane.trail = trail;

    RectTransform& panes = Stretch(scene, "FieldPanes", gamePanel);
    const Template recipe(
        "FieldPane",
        [sprites = std::move(animalSprites)](Scene& s, Transform* parent) -> GameObject& {
            return BuildPane(s, parent, sprites);
        });
    GameObject& paneTemplate = scene.Instantiate(recipe, &panes.transform());
    paneTemplate.SetName("FieldPaneTemplate");
    paneTemplate.SetActive(false);
    return paneTemplate;
}
