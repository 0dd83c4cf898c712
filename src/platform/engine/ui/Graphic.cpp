/*
 * Ties a graphic to its RectTransform, added when the object has none, and to a canvas found
 * through its parents.
 */
#include "platform/engine/ui/Graphic.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"

void Graphic::Awake() {
    rect_ = GetComponent<RectTransform>();
    if (rect_ == nullptr) {
        rect_ = &gameObject().AddComponent<RectTransform>();
    }
}

RectTransform& Graphic::rectTransform() const {
    if (rect_ != nullptr) {
        return *rect_;
    }
    // Reached while Awake has not cached the rectangle; the result is not stored here.
    RectTransform* r = GetComponent<RectTransform>();
    return r != nullptr ? *r : gameObject().AddComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>(true);
}
