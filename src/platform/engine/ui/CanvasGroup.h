#pragma once

#include "platform/engine/object/Component.h"

// Fades and gates a part of the UI: its alpha multiplies down the hierarchy (a group inside a
// half-faded group at 0.5 draws at a quarter), blocksRaycasts false lets the pointer through
// everything below it (they receive no pointer events, and elements beneath them can be hit), and
// interactable false makes the buttons below it non-interactable. An inactive object's or disabled
// group has no effect.
class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
    // Stops the walk up: groups above this one do not apply below it.
    bool ignoreParentGroups = false;

    float GetAlpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

    // The product of the alphas of the groups on `object` and above it.
    static float EffectiveAlpha(const GameObject& object);
    // False when a group on the object or above it does not block raycasts.
    static bool BlocksRaycasts(const GameObject& object);
    // False when a group on the object or above it is not interactable.
    static bool Interactable(const GameObject& object);
};
