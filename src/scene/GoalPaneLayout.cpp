#include "scene/GoalPaneLayout.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/GoalPane.h"

using glm::vec2;

GoalPane& GoalPaneLayout::Build(Scene& scene, Transform& layer) {
    Scene::BuildScope build(scene);
    // Starts out of sight: one height up from its shown place.
    RectTransform& pane = Rect(scene, kPane, layer, {0.0f, 1.0f}, {0, kHeight},
                               {kStripLeft + kStripSize.x, kHeight}, {0.0f, 1.0f});
    GoalPane& goal = pane.gameObject().AddComponent<GoalPane>();
    goal.rect = pane;

    // The strip itself at the foot of the rectangle. A slot of its own: under the counters,
    // left of the settings gear, the seed help and the balloon's place, above the shop (the
    // shop button floats there) and the fields. It takes no taps: a swipe goes through.
    RectTransform& strip = Rect(scene, "goalStrip", pane.transform(), {0.0f, 0.0f}, {kStripLeft, 0},
                                kStripSize, {0.0f, 0.0f});
    AddSliced(strip, "ui_strip", kStripBorder);
    Icon(scene, "goalIcon", strip.transform(), {0.0f, 0.5f}, {54, 0}, {72, 72}, "icon_bulb");
    RectTransform& textRect = Rect(scene, kText, strip.transform(), {0.0f, 0.5f}, {100, 0},
                                   {kStripSize.x - 120, kStripSize.y - 12}, {0.0f, 0.5f});
    goal.showText = AddParagraph(textRect, "", 36, kLight, Text::Alignment::MiddleLeft);
    // The tick pops over the bulb when the goal is reached.
    RectTransform& tick = Rect(scene, kTick, strip.transform(), {0.0f, 0.5f}, {54, 0}, {88, 88});
    AddImage(tick, "icon_tick");
    tick.gameObject().SetActive(false);
    goal.finishMark = tick.gameObject();
    return goal;
}
