/*
 * Gives a graphic its RectTransform, adding one to the object when it has none, and looks up its
 * canvas among the parents.
 */
#include "platform/engine/Graphic.h"

#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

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
    // Until Awake fills the cache, each call looks the component up, adding it if absent.
    RectTransform* r = GetComponent<RectTransform>();
    return r != nullptr ? *r : gameObject().AddComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>(true);
}
