#pragma once

#include <cstdint>

#include "platform/engine/Color.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/ui/PointerHandler.h"
#include "platform/engine/ui/UIEvent.h"

class Graphic;

// A pressable control: a click (press and release on it without dragging) runs onClick while it
// is interactable (its own flag and every canvas group above it). Its look is a tint of its target
// graphic (its own Image or Text unless set): normal, highlighted under the pointer, pressed,
// disabled. A button plays no sound itself; the game's handlers do.
class Button final : public Component, public PointerHandler {
public:
    UIEvent onClick;
    Ref<Graphic> targetGraphic;  // found on the object when not set
    Color normalColor = Color::White();
    Color highlightedColor = Color::Gray(0.96f);
    Color pressedColor = Color::Gray(0.78f);
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Its own flag and the canvas groups' (what a click needs).
    bool IsInteractable() const;
    // The tint the target shows now.
    Color CurrentTint() const;

    std::uint32_t pointerEvents() const override {
        return kPointerEnter | kPointerExit | kPointerDown | kPointerUp | kPointerClick;
    }
    void OnPointerEnter(const PointerEventData&) override;
    void OnPointerExit(const PointerEventData&) override;
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnPointerClick(const PointerEventData&) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void ApplyTint();

    bool interactable_ = true;
    bool hovered_ = false;
    bool pressed_ = false;
};
