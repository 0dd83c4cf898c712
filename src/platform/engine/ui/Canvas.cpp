/*
 * Turns the screen size into canvas placement and drives layout down each hierarchy. Canvases
 * enter a static list in Awake and leave it in OnDestroy; ForceUpdateCanvases and RootCanvases
 * pick the active roots from that list. UpdateLayout first gives a root its size, position and
 * scale, then walks its children, since their rectangles depend on it. Scale and camera are read
 * from the outermost canvas, so a nested canvas answers with its root's values.
 */
#include "platform/engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "platform/engine/Screen.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/HorizontalLayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIRegistry.h"
#include "platform/engine/world/Camera.h"

namespace {

// Parents go before children: the object's own rectangle is applied first, then its layout group
// writes the children's anchors and positions, and only then does the recursion apply those
// children. An inactive object ends the walk for its whole subtree.
void LayoutSubtree(Transform& t) {
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy()) {
        return;
    }
    if (auto* r = UIRegistry::First<RectTransform>(go, UIRegistry::kRectTransform)) {
        r->Apply();
    }
    if (auto* layout = UIRegistry::First<HorizontalLayoutGroup>(go, UIRegistry::kLayoutGroup)) {
        if (layout->enabled()) {
            layout->SetLayout();
        }
    }
    for (int i = 0; i < t.childCount(); ++i) {
        LayoutSubtree(t.GetChild(i));
    }
}

}  // namespace

void Canvas::Awake() {
    rect_ = GetComponent<RectTransform>();
    if (rect_ == nullptr) {
        rect_ = &gameObject().AddComponent<RectTransform>();
    }
    order_ = nextOrder_++;
    all_.push_back(this);
}

void Canvas::OnDestroy() {
    all_.erase(std::remove(all_.begin(), all_.end(), this), all_.end());
}

// Until Awake has cached the pointer, the object must already carry a RectTransform, because the
// fallback lookup is dereferenced unchecked.
RectTransform& Canvas::rectTransform() const {
    return rect_ != nullptr ? *rect_ : *gameObject().GetComponent<RectTransform>();
}

bool Canvas::isRootCanvas() const {
    GameObject* parent = gameObject().Parent();
    for (const GameObject* go = parent; go != nullptr; go = go->Parent()) {
        if (UIRegistry::FirstWithRole(*go, UIRegistry::kCanvas) != nullptr) {
            return false;
        }
    }
    return true;
}

// Keeps overwriting the result while climbing, so the outermost canvas wins; with none above, it
// is this one.
Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (GameObject* go = gameObject().Parent(); go != nullptr; go = go->Parent()) {
        if (auto* c = UIRegistry::First<Canvas>(*go, UIRegistry::kCanvas)) {
            root = c;
        }
    }
    return root;
}

Camera* Canvas::camera() const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    if (root->renderMode != RenderMode::ScreenSpaceCamera) {
        return nullptr;
    }
    return root->worldCamera.Get();
}

float Canvas::scaleFactor() const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // Also keeps log2 away from zero and the divisions in size() valid.
    if (w <= 0.0f || h <= 0.0f || root->referenceResolution.x <= 0.0f ||
        root->referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    if (root->screenMatchMode == ScreenMatchMode::Expand) {
        return std::min(w / root->referenceResolution.x, h / root->referenceResolution.y);
    }
    // Blending logarithms gives a geometric mean: at 1080 x 1080 with reference 1080 x 1920 and
    // match 0.5, the ratios 1 and 0.5625 give 0.75, not the arithmetic 0.78.
    const float logW = std::log2(w / root->referenceResolution.x);
    const float logH = std::log2(h / root->referenceResolution.y);
    const float match = std::clamp(root->matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logW + (logH - logW) * match);
}

glm::vec2 Canvas::size() const {
    const float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

void Canvas::UpdateLayout() {
    RectTransform& r = rectTransform();
    if (isRootCanvas()) {
        const glm::vec2 canvasSize = size();
        // SizesChanged is announced only when something differs, so an unchanged screen costs no
        // announcement. With both anchors at one point, sizeDelta is the full size.
        if (!r.drivenByCanvas_ || r.anchorMin_ != glm::vec2{0.5f} ||
            r.anchorMax_ != glm::vec2{0.5f} || r.pivot_ != glm::vec2{0.5f} ||
            r.sizeDelta_ != canvasSize) {
            r.drivenByCanvas_ = true;
            r.anchorMin_ = glm::vec2{0.5f};
            r.anchorMax_ = glm::vec2{0.5f};
            r.pivot_ = glm::vec2{0.5f};
            r.sizeDelta_ = canvasSize;
            RectTransform::SizesChanged();
        }
        r.anchoredPosition_ = glm::vec2{0.0f};
        Transform& t = transform();
        const float s = scaleFactor();
        const Camera* cam = camera();
        // A camera-mode root whose camera is missing also lands here and is placed in pixels like
        // an overlay.
        if (cam == nullptr) {
            t.SetPositionAndRotation({Screen::width() * 0.5f, Screen::height() * 0.5f, 0.0f},
                                     glm::quat{1.0f, 0.0f, 0.0f, 0.0f});
            t.SetLocalScale(glm::vec3{s});
        } else {
            const Transform& ct = cam->transform();
            // World units per screen pixel on the canvas plane.
            float unitsPerPixel;
            // The floor of one pixel prevents division by zero for an empty view.
            const float viewHeight = std::max(1.0f, cam->pixelRect().w);
            if (cam->orthographic) {
                unitsPerPixel = 2.0f * cam->orthographicSize / viewHeight;
            } else {
                // The visible height at planeDistance is 2 * d * tan(fov / 2): 100 units at 60
                // degrees show about 115.5, or 0.115 per pixel in a 1000-pixel view.
                unitsPerPixel = 2.0f * planeDistance *
                                std::tan(glm::radians(cam->fieldOfView) * 0.5f) / viewHeight;
            }
            const glm::vec4 px = cam->pixelRect();
            const glm::vec3 centre =
                cam->ScreenToWorldPoint({px.x + px.z * 0.5f, px.y + px.w * 0.5f, planeDistance});
            t.SetPositionAndRotation(centre, ct.rotation());
            // A parent's scale would distort this; root canvases are expected at the top.
            t.SetLocalScale(glm::vec3{s * unitsPerPixel});
        }
    }
    for (int i = 0; i < transform().childCount(); ++i) {
        LayoutSubtree(transform().GetChild(i));
    }
    if (HorizontalLayoutGroup* layout = GetComponent<HorizontalLayoutGroup>()) {
        layout->SetLayout();
    }
}

void Canvas::ForceUpdateCanvases() {
    for (std::size_t i = 0; i < all_.size(); ++i) {
        Canvas* c = all_[i];
        if (c->isActiveAndEnabled() && c->isRootCanvas()) {
            c->UpdateLayout();
        }
    }
}

void Canvas::RootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : all_) {
        if (c->isActiveAndEnabled() && c->isRootCanvas()) {
            out.push_back(c);
        }
    }
    // order_ breaks ties, so equal sortingOrder values still sort predictably although std::sort
    // is not stable.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->order_ < b->order_;
    });
}
