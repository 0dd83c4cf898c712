/*
 * Lays out the active child rectangles in a row and measures the width such a row needs. SetLayout
 * carries a running x from child to child, and PreferredWidth adds up the same widths and gaps
 * without moving anything. Both skip children that are inactive or have no RectTransform, so these
 * take no space.
 */
#include "platform/engine/ui/HorizontalLayoutGroup.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIRegistry.h"

void HorizontalLayoutGroup::SetLayout() {
    RectTransform* self =
        UIRegistry::First<RectTransform>(gameObject(), UIRegistry::kRectTransform);
    if (self == nullptr) {
        return;
    }
    const float height = self->rect().height();
    float x = static_cast<float>(paddingLeft);
    Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i).gameObject();
        RectTransform* r = UIRegistry::First<RectTransform>(child, UIRegistry::kRectTransform);
        if (r == nullptr || !child.activeSelf()) {
            continue;
        }
        // Done before rect() is read, so that the size used below is the one the child has under
        // these anchors.
        r->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        const RectTransform::Rect cr = r->rect();
        const float inner = height - static_cast<float>(paddingTop + paddingBottom);
        float top = static_cast<float>(paddingTop);  // distance of the child's top from ours
        if (childAlignment == VerticalAlignment::Middle) {
            top += (inner - cr.height()) * 0.5f;
        } else if (childAlignment == VerticalAlignment::Lower) {
            top += inner - cr.height();
        }
        const glm::vec2 pivot = r->pivot();
        // The position is that of the pivot, with y negative below the parent's top: a 40 by 20
        // child with a centred pivot, x 10 and top 5 goes to (30, -15).
        r->SetAnchoredPosition({x + pivot.x * cr.width(), -top - (1.0f - pivot.y) * cr.height()});
        x += cr.width() + spacing;
    }
}

float HorizontalLayoutGroup::PreferredWidth() const {
    float w = static_cast<float>(paddingLeft + paddingRight);
    int count = 0;
    const Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i).gameObject();
        if (RectTransform* r = UIRegistry::First<RectTransform>(child, UIRegistry::kRectTransform);
            r && child.activeSelf()) {
            w += r->rect().width();
            ++count;
        }
    }
    // Gaps lie only between children: three of width 50 with spacing 10 and no padding need 170.
    return count > 1 ? w + spacing * static_cast<float>(count - 1) : w;
}
