/*
 * Adds small extras to a scene that is already laid out: a marker over the shop, swaying trees and
 * drifting clouds, a frame-rate overlay, and the tapping hands of the guide. DressWorld works on
 * the existing children of "World", so the decor has to be there before it runs. HintHand makes a
 * hand that is tied to a guide stage and gives it its motion through AddTapAnimation.
 * WhileWaitingAt makes a requirement that can serve as that stage, and PointedAtBy adds a further
 * condition to a finished hand.
 */
#include "scene/WidgetBuilder.h"

#include "events/GuideUIUnitController.h"
#include "platform/engine/Color.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Layers.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/world/SpriteRenderer.h"
#include "world/ConfigManager.h"
#include "world/DrawSphere.h"
#include "world/FPSShow.h"
#include "world/RemoveIfExist.h"
#include "world/ShopPositionPoint.h"
#include "world/TweenMove.h"
#include "world/TweenMovePoint.h"
#include "world/TweenRotateBack.h"

namespace {

// Varied by position in the row, not drawn from the random source: building the scene leaves
// the game's random draws as they were.
float Spread(int index, float from, float to) {
    // Picks a fixed fraction of the range: index 3 between 1.8 and 3.0 gives 1.8 + 1.2 * 0.8 =
    // 2.76. The pattern repeats after eight, and the index must not be negative, since % would
    // then give a negative array position.
    static constexpr float kSteps[] = {0.0f, 0.55f, 0.25f, 0.8f, 0.4f, 0.95f, 0.1f, 0.7f};
    return from + (to - from) * kSteps[index % 8];
}

void MarkTheShop(Scene& scene, Transform& world) {
    Transform* shop = world.Find("Shop");
    if (shop == nullptr) {
        return;
    }
    GameObject& point = scene.CreateGameObject("ShopPositionPoint", shop);
    // The height is local to the shop, so the point moves along with it.
    point.transform().SetLocalPosition({0.0f, WidgetBuilder::kShopButtonHeight, 0.0f});
    point.AddComponent<ShopPositionPoint>();
    DrawSphere& mark = point.AddComponent<DrawSphere>();
    mark.radius = 0.4f;
    mark.color = {0.2f, 0.8f, 1.0f, 0.6f};
}

// Trees lean a little from their foot in gusts of a few swings, each at its own pace; clouds
// drift slowly to and fro.
void StirTheDecor(Transform& world) {
    // Trees and clouds are counted apart, so adding a cloud leaves the motion of the trees
    // unchanged.
    int tree = 0;
    int cloud = 0;
    for (int i = 0; i < world.childCount(); ++i) {
        GameObject& decor = world.GetChild(i).gameObject();
        if (decor.name() == "Tree") {
            if (SpriteRenderer* picture = decor.GetComponent<SpriteRenderer>()) {
                picture->leanWithObject = true;
            }
            TweenRotateBack& sway = decor.AddComponent<TweenRotateBack>();
            sway.rotateTarget = {0.0f, 0.0f, Spread(tree, 1.8f, 3.0f)};
            // The shifted indexes keep angle, duration and delay from rising and falling together.
            // Tree 0 gets an angle of 1.8, a time of 2.24 and a delay of 3.375. Tree 8 gets the
            // same three values again.
            sway.times = Spread(tree + 3, 1.6f, 2.4f);
            sway.loopTimes = 4;
            sway.delayTime = Spread(tree + 5, 1.0f, 3.5f);
            ++tree;
        } else if (decor.name() == "Cloud") {
            TweenMove& drift = decor.AddComponent<TweenMove>();
            // Even clouds set off towards positive x and odd ones towards negative x; cloud 1
            // moves by -(2.0 + 1.5 * 0.55) = -2.825.
            drift.move = {Spread(cloud, 2.0f, 3.5f) * (cloud % 2 == 0 ? 1.0f : -1.0f), 0.0f, 0.0f};
            drift.times = Spread(cloud + 2, 7.0f, 10.0f);
            ++cloud;
        }
    }
}

}  // namespace

void WidgetBuilder::DressWorld(Scene& scene) {
    GameObject* world = scene.Find("World");
    if (world == nullptr) {
        return;
    }
    MarkTheShop(scene, world->transform());
    StirTheDecor(world->transform());
}

void WidgetBuilder::BuildOverlay(Scene& scene) {
    Scene::BuildScope build(scene);
    scene.CreateGameObject("ConfigManager").AddComponent<ConfigManager>();

    // The frame-rate display lives for the whole run: its measurement and whether it is
    // shown carry over a new farm cycle, and the twin each reload builds removes itself.
    GameObject& overlay = scene.CreateGameObject("FPSOverlay");
    overlay.AddComponent<RemoveIfExist>();
    scene.DontDestroyOnLoad(overlay);
    overlay.SetLayer(Layers::UI);
    overlay.AddComponent<RectTransform>();
    Canvas& canvas = overlay.AddComponent<Canvas>();
    canvas.referenceResolution = {1080.0f, 1920.0f};
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortingOrder = kOverlaySortingOrder;
    // As a child of the overlay, the label is kept across scene loads together with it.
    GameObject& labelObject = scene.CreateGameObject("FPSText", &overlay.transform());
    labelObject.AddComponent<RectTransform>();
    Text& label = labelObject.AddComponent<Text>();
    label.SetColor(Color::White());
    label.alignment = Text::Alignment::UpperLeft;
    label.horizontalOverflow = Text::HorizontalOverflow::Overflow;
    label.verticalOverflow = Text::VerticalOverflow::Overflow;
    label.raycastTarget = false;
    labelObject.SetActive(false);
    // FPSShow sits on the overlay rather than on the label, so hiding the label doesn't switch off
    // the component that holds it.
    overlay.AddComponent<FPSShow>().label = label;
}

// Reads the hand's anchors, pivot and position once, so these must be final before the call. A
// hand without a parent gets no animation.
void WidgetBuilder::AddTapAnimation(Scene& scene, RectTransform& hand, glm::vec2 press) {
    Transform* parent = hand.transform().parent();
    if (parent == nullptr) {
        return;
    }
    // The press point beside the hand, in the same rectangle: the hand goes there and back.
    GameObject& point = scene.CreateGameObject("TapPoint", parent);
    RectTransform& at = point.AddComponent<RectTransform>();
    // With the same parent, anchors and pivot as the hand, the two anchored positions differ by
    // exactly `press`: a hand at (100, 200) with a press of (-20, 30) puts the point at (80, 230).
    at.SetAnchors(hand.anchorMin(), hand.anchorMax());
    at.SetPivot(hand.pivot());
    at.SetSizeDelta({0.0f, 0.0f});
    at.SetAnchoredPosition(hand.anchoredPosition() + press);
    TweenMovePoint& tap = hand.gameObject().AddComponent<TweenMovePoint>();
    tap.point = point.transform();
    tap.isLocal = true;
    tap.times = kTapSeconds;
    tap.ease = Ease::InOutSine;
}

RectTransform& WidgetBuilder::HintHand(Scene& scene, const std::string& name, Transform& parent,
                                       glm::vec2 pos, glm::vec2 press,
                                       const GuideRequirement& stage) {
    GameObject& go = scene.CreateGameObject(name, &parent);
    RectTransform& hand = go.AddComponent<RectTransform>();
    hand.SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    hand.SetSizeDelta({100.0f, 100.0f});
    hand.SetAnchoredPosition(pos);
    Image& image = go.AddComponent<Image>();
    image.sprite = "icon_hand";
    // Neither the image nor the group takes the pointer, so a tap on the hand reaches the control
    // it points at.
    image.raycastTarget = false;
    go.AddComponent<CanvasGroup>().blocksRaycasts = false;
    go.AddComponent<GuideUIUnitController>().requirement = stage;
    // Comes last because the tap point is derived from the anchors and position set above.
    AddTapAnimation(scene, hand, press);
    return hand;
}

// Needs a hand that carries a GuideUIUnitController, as those from HintHand do; for others it does
// nothing. The spot is copied into the callback and looked up anew on each call, and a second call
// for the same hand replaces the first spot.
void WidgetBuilder::PointedAtBy(RectTransform& hand, GuideHintManager::Spot spot) {
    if (GuideUIUnitController* stage = hand.gameObject().GetComponent<GuideUIUnitController>()) {
        stage->hintWhen = [spot] { return GuideHintManager::PointsAt(spot); };
    }
}

// Ties a hand to one guide step, and within it to the WaitingDo part.
GuideRequirement WidgetBuilder::WhileWaitingAt(GuideManager::Step step) {
    return GuideRequirement{GuideManager::RequiremenStageType::Equal, true, step,
                            GuideManager::GuideUnitStep::WaitingDo};
}
