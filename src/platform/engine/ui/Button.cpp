/*
 * Turns hover, press and interactable flags into one tint on the target graphic. Pointer callbacks
 * update a flag and then call ApplyTint, which takes its colour from CurrentTint, where disabled
 * beats pressed and pressed beats highlighted. A click is judged apart from the pressed flag.
 */
#include "platform/engine/ui/Button.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"

void Button::Awake() {
    if (!targetGraphic) {
        targetGraphic = GetComponent<Graphic>();
    }
    ApplyTint();
}

void Button::OnEnable() {
    ApplyTint();
}

void Button::OnDisable() {
    // Cleared so that enabling the button again does not bring back a leftover highlight or press.
    hovered_ = false;
    pressed_ = false;
    ApplyTint();
}

void Button::LateUpdate() {
    // A canvas group above may have changed its interactable flag.
    ApplyTint();
}

void Button::SetInteractable(bool value) {
    interactable_ = value;
    // hovered_ is kept, so a button made interactable again under the pointer shows highlighted at
    // once.
    if (!value) {
        pressed_ = false;
    }
    ApplyTint();
}

bool Button::IsInteractable() const {
    return interactable_ && CanvasGroup::Interactable(gameObject());
}

Color Button::CurrentTint() const {
    if (!IsInteractable()) {
        return disabledColor;
    }
    if (pressed_) {
        return pressedColor;
    }
    return hovered_ ? highlightedColor : normalColor;
}

void Button::ApplyTint() {
    if (Graphic* g = targetGraphic.Get()) {
        g->SetTint(CurrentTint());
    }
}

void Button::OnPointerEnter(const PointerEventData&) {
    hovered_ = true;
    ApplyTint();
}

void Button::OnPointerExit(const PointerEventData&) {
    hovered_ = false;
    ApplyTint();
}

void Button::OnPointerDown(const PointerEventData&) {
    // A press begun while not interactable is not remembered if the button becomes interactable
    // before release.
    pressed_ = IsInteractable();
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable() && isActiveAndEnabled()) {
        onClick.Invoke();
    }
}
