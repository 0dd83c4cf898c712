#include "scene/GoalPaneLayout.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/GoalPane.h"

using glm::vec2;

GoalPane& GoalPaneLayout::Build(Scene& scene, Transform& effectLayer) {
    Scene::BuildScope build(scene);
    // Starts out of sight: one height up from its shown place.
    RectTransform& pane =
        Rect(scene, kPane, effectLayer, {0.5f, 1.0f}, {0, kHeight}, {1080, kHeight}, {0.5f, 1.0f});
    GoalPane& goal = pane.gameObject().AddComponent<GoalPane>();
    goal.rect = pane;

    // The strip itself at the foot of the rectangle, below the counters and the seed help.
    RectTransform& strip = Rect(scene, "goalStrip", pane.transform(), {0.5f, 0.0f}, {0, 10},
                                {1000, 120}, {0.5f, 0.0f});
    AddSliced(strip, "ui_strip", kStripBorder);
    Icon(scene, "goalIcon", strip.transform(), {0.0f, 0.5f}, {70, 0}, {80, 80}, "icon_bulb");
    RectTransform& textRect = Rect(scene, kText, strip.transform(), vec2(0.5f), {0, 0}, {760, 100});
    goal.showText = AddText(textRect, "", 40, kLight);
    RectTransform& tick = Rect(scene, kTick, strip.transform(), {1.0f, 0.5f}, {-70, 0}, {96, 96});
    AddImage(tick, "icon_tick");
    tick.gameObject().SetActive(false);
    goal.finishMark = tick.gameObject();
    return goal;
}
