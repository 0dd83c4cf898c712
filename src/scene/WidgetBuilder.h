#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "events/GuideHintManager.h"
#include "events/GuideRequirement.h"

class RectTransform;
class Scene;
class Transform;

// Dresses the farm with the small scene widgets: the shop's marker that the HUD's shop button
// floats over, the trees swaying and the clouds drifting, the frame-rate display on a canvas of
// its own (kept through scene reloads, never doubled), and the holder of configured values.
// Runs inside the farm scene's build, after the world's decor exists.
class WidgetBuilder {
public:
    WidgetBuilder() = delete;

    // The marker's height above the stall's foot: the button floats on the stall's front, low
    // enough to stay clear of the HUD's counters in every overview view.
    static constexpr float kShopButtonHeight = 3.0f;
    static constexpr int kOverlaySortingOrder = 1000;  // over every other canvas

    // The world's decor: the shop's marker, the trees and the clouds.
    static void DressWorld(Scene& scene);
    // The frame-rate display and the configuration holder.
    static void BuildOverlay(Scene& scene);

    // A tutorial hint hand taps: it pokes `press` canvas units towards what it points at and
    // back, over and over while shown, and starts again from its own place whenever it is
    // shown again. The hand's rectangle needs a parent rectangle (its press point is made
    // beside it, "TapPoint").
    static void AddTapAnimation(Scene& scene, RectTransform& hand, glm::vec2 press);
    static constexpr float kTapSeconds = 0.35f;  // one way

    // A tutorial hint hand at `pos` in `parent` (anchored at its centre) that taps towards
    // `press`; shown, frame by frame, exactly while `stage` holds. It never takes a tap.
    static RectTransform& HintHand(Scene& scene, const std::string& name, Transform& parent,
                                   glm::vec2 pos, glm::vec2 press, const GuideRequirement& stage);
    // The stage "the step's talk is over and the player is to act": (step, WaitingDo).
    static GuideRequirement WhileWaitingAt(GuideManager::Step step);
    // The helper's later hints show the hand too, while they point at `spot`.
    static void PointedAtBy(RectTransform& hand, GuideHintManager::Spot spot);
};
