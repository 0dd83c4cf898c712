#include "scene/ShopLayout.h"

#include <string>

#include "events/GuideUIUnitController.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Template.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/HorizontalLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIView.h"
#include "scene/WidgetBuilder.h"
#include "ui/BackKeyTarget.h"
#include "ui/GameCanvas.h"
#include "ui/ShopItemPaneUnit.h"
#include "ui/ShopLinePane.h"
#include "ui/ShopLineScroller.h"
#include "ui/ShopPanel.h"

using glm::vec2;

namespace {

constexpr Color kWarningRed{1.0f, 0.32f, 0.26f, 1.0f};  // over the grey plate: a red that reads

}  // namespace

// One offer: the effect's icon and value badge, the target's animal (or the all-fields
// marker), what it does, and the price on the buy button with the row's currency.
Template ShopLayout::OfferTemplate(std::string moneyIcon) {
    return Template("ShopItem", [moneyIcon](Scene& scene, Transform* parent) -> GameObject& {
        GameObject& root = scene.CreateGameObject("ShopItem", parent);
        RectTransform& rect = root.AddComponent<RectTransform>();
        rect.SetSizeDelta({ShopLayout::kOfferWidth, ShopLayout::kOfferHeight});
        AddSliced(rect, "ui_card", kPanelBorder);
        ShopItemPaneUnit& offer = root.AddComponent<ShopItemPaneUnit>();
        Transform& t = root.transform();

        offer.buffMark = Icon(scene, "buffMark", t, vec2(0.5f), {-96, 222}, {96, 96}, "");
        RectTransform& badge = Rect(scene, "valueBadge", t, vec2(0.5f), {56, 222}, {176, 72});
        AddSliced(badge, "ui_ribbon", kBadgeBorder);
        // The value is a text of its own under the badge: the badge goes with an empty value.
        offer.buffValueText = Label(scene, "buffValueText", badge.transform(), vec2(0.5f), {0, 2},
                                    {140, 60}, "", 40, kLight);

        RectTransform& point = Rect(scene, "animalPoint", t, vec2(0.5f), {0, 70}, {190, 190});
        offer.animalPoint = point.transform();
        offer.animalImage =
            Icon(scene, "animalImage", point.transform(), vec2(0.5f), {0, 0}, {190, 190}, "");
        RectTransform& all =
            Rect(scene, "allMark", point.transform(), vec2(0.5f), {0, 0}, {190, 190});
        Icon(scene, "plots", all.transform(), vec2(0.5f), {0, 14}, {176, 150}, "field_plot");
        RectTransform& plate =
            Rect(scene, "allText", all.transform(), vec2(0.5f), {0, -62}, {150, 56});
        AddSliced(plate, "ui_counter", {36, 0, 36, 0});
        Localised(AddText(plate, "所有", 38, kLight));
        offer.allMark = all.gameObject();

        Text& describe =
            Label(scene, "describeText", t, vec2(0.5f), {0, -88}, {284, 112}, "", 34, kInk);
        describe.horizontalOverflow = Text::HorizontalOverflow::Wrap;
        offer.describeText = describe;

        // Over the animal, on a seed offer that would spend the last seeds (the offer writes
        // the text in the player's language).
        RectTransform& warning = Rect(scene, "lastSeedWarning", t, vec2(0.5f), {0, 20}, {296, 120});
        AddSliced(warning, "ui_counter", kCounterBorder).SetColor(kWarningRed);
        Text& warningText = AddParagraph(
            Rect(scene, "lastSeedText", warning.transform(), vec2(0.5f), {0, 0}, {256, 108}),
            ShopItemPaneUnit::kLastSeedText, 30, kLight);
        warningText.bestFit = true;
        offer.lastSeedText = warningText;
        warning.gameObject().SetActive(false);
        offer.lastSeedWarning = warning.gameObject();

        Button& pay =
            MakeButton(scene, "payButton", t, vec2(0.5f), {0, -226}, {272, 116}, "ui_button_green");
        Icon(scene, "moneyIcon", pay.transform(), vec2(0.5f), {-90, 4}, {64, 64}, moneyIcon);
        offer.priceText = Label(scene, "priceText", pay.transform(), vec2(0.5f), {28, 4}, {170, 70},
                                "0", 46, kLight);
        OnClick(pay, offer, &ShopItemPaneUnit::BuyButton);
        offer.payButton = pay;
        // While the shop is open at the tutorial's shop step (on the first field's automatic
        // production), or while the helper's hints point at this offer.
        offer.guideHintStage =
            GuideRequirement{GuideManager::RequiremenStageType::Equal, true,
                             GuideManager::Step::Shop, GuideManager::GuideUnitStep::Finsih};
        RectTransform& hand = WidgetBuilder::HintHand(scene, "autoGuidePane", t, {120, -270},
                                                      {-14, 14}, GuideRequirement::Never());
        hand.gameObject().GetComponent<GuideUIUnitController>()->hintWhen =
            [self = Ref<ShopItemPaneUnit>(offer)] {
                return self && GuideHintManager::PointsAtOffer(self->buffUnit.get());
            };
        offer.guideHint = hand.gameObject();
        return root;
    });
}

// A row: a header with the currency, then a band across the whole width holding the sliding
// strip of offers (the template waits in it, inactive).
ShopLinePane& ShopLayout::Row(Scene& scene, Transform& parent, const char* name, MoneyType money,
                              float headerY, const char* icon, const char* title) {
    // Hung from the parent's top centre, so `headerY` counts downwards and is negated here. The
    // suffixes "Header" and "Back" keep these names apart from the viewport, which takes the bare
    // `name`.
    RectTransform& header =
        Rect(scene, std::string(name) + "Header", parent, {0.5f, 1.0f}, {0, -headerY}, {520, 96});
    AddSliced(header, "ui_ribbon", kRibbonBorder);
    Icon(scene, "icon", header.transform(), vec2(0.5f), {-150, 6}, {72, 72}, icon);
    Localised(Label(scene, "title", header.transform(), vec2(0.5f), {30, 6}, {300, 80}, title, 50,
                    kLight));

    // From the header's centre: half its height of 96, a gap of 20, then half the row. For the
    // coins that is 410 + 48 + 20 + 320 = 798, so the row covers 478 to 1118 below the top. A
    // change to the header's height must be repeated in the 48.
    const float rowY = headerY + 48.0f + 20.0f + kRowHeight * 0.5f;
    RectTransform& back = Band(scene, std::string(name) + "Back", parent, rowY, kRowHeight + 20);
    AddSliced(back, "ui_strip", kStripBorder);
    // Replaces the width that Band set. The band is anchored to both sides, so 120 is added to the
    // parent's width, 60 at each end.
    back.SetSizeDelta({120.0f, kRowHeight + 20.0f});  // past both screen edges: no end caps

    RectTransform& viewport = Band(scene, name, parent, rowY, kRowHeight);
    // Takes the drags that start between the offers too.
    AddImage(viewport, "", true, Color::Clear());
    ShopLinePane& line = viewport.gameObject().AddComponent<ShopLinePane>();
    line.moneyType = money;
    ShopLineScroller& scroller = viewport.gameObject().AddComponent<ShopLineScroller>();

    // Anchor and pivot are both at the left middle: the strip starts flush with the viewport's
    // left edge and grows to the right, and an x of 0 means the row is at its start.
    RectTransform& strip = Rect(scene, "offers", viewport.transform(), {0.0f, 0.5f}, {0, 0},
                                {ShopLayout::kOfferWidth, kRowHeight}, {0.0f, 0.5f});
    HorizontalLayoutGroup& layout = strip.gameObject().AddComponent<HorizontalLayoutGroup>();
    // Ten cards need 10 * 320 + 9 * 24 + 2 * 40 = 3496 units, far more than the screen's width,
    // which is why the strip slides.
    layout.spacing = ShopLayout::kOfferSpacing;
    layout.paddingLeft = ShopLayout::kRowPadding;
    layout.paddingRight = ShopLayout::kRowPadding;
    layout.childAlignment = HorizontalLayoutGroup::VerticalAlignment::Middle;
    line.layout = layout;
    scroller.content = strip;

    // The currency's icon is fixed when the card is built. Any type other than Coin gets the seed
    // icon, so a further currency needs its own case here.
    GameObject& clone = scene.Instantiate(
        OfferTemplate(money == MoneyType::Coin ? "icon_coin" : "icon_seed"), &strip.transform());
    clone.SetName("offerTemplate");
    clone.SetActive(false);
    line.unitClone = clone.GetComponent<RectTransform>();
    return line;
}

RectTransform& ShopLayout::Band(Scene& scene, const std::string& name, Transform& parent, float y,
                                float height) {
    RectTransform& rect = Stretch(scene, name, parent);
    // Anchored to the parent's top edge from left to right: a width delta of 0 then means exactly
    // the parent's width, and `y` is measured down to the band's centre because of the middle
    // pivot.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({0.0f, height});
    rect.SetAnchoredPosition({0.0f, -y});
    return rect;
}

void ShopLayout::Build(Scene& scene, GameCanvas& canvas, Transform& parent) {
    // Panel takes this by reference and sets it; the shop and the back key both use it below.
    UIView* view = nullptr;
    RectTransform& root = Panel(scene, "ShopPanel", parent, view);
    ShopPanel& shop = root.gameObject().AddComponent<ShopPanel>();
    shop.view = view;
    Transform& t = root.transform();

    // Below the HUD's counters, which stay readable through the dimmed backdrop.
    RectTransform& title = Rect(scene, "title", t, {0.5f, 1.0f}, {0, -270}, {620, 140});
    AddSliced(title, "ui_ribbon", kRibbonBorder);
    Localised(Label(scene, "titleText", title.transform(), vec2(0.5f), {0, 8}, {500, 110}, "商店",
                    80, kLight));
    Button& close = CloseButton(scene, t, {1.0f, 1.0f}, {-100, -270});
    OnClick(close, shop, &ShopPanel::Close);

    // The rows are 760 apart. The coin row ends at 1118 and the seed header, centred at 1170 and
    // 96 high, begins at 1122, so a taller row has to push the second one down.
    shop.coinPane = Row(scene, t, "coinPane", MoneyType::Coin, 410.0f, "icon_coin", "金币商店");
    shop.seedPane = Row(scene, t, "seedPane", MoneyType::Seed, 1170.0f, "icon_seed", "种子商店");

    // The back key runs the same Close as the button in the corner.
    BackKeyTarget::Add(root.gameObject(), view, shop, &ShopPanel::Close);
    root.gameObject().SetActive(false);
    canvas.shopPanel = shop;
}
