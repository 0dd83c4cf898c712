/*
 * Works out a UI rectangle's size from its parent's size, its anchors and its size delta, and
 * places its pivot through the Transform. Sizes are pulled lazily: a change only bumps a counter
 * shared by all rectangles, and the next query recomputes, recursing upwards through the parents.
 * Positions are pushed instead: Apply writes the Transform and remembers what it wrote, so a later
 * difference shows that something else moved the object. Screen and world conversions build on
 * both results.
 */
#include "platform/engine/ui/RectTransform.h"

#include <cmath>

#include <glm/glm.hpp>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UIRegistry.h"
#include "platform/engine/world/Camera.h"

RectTransform::~RectTransform() {
    SizesChanged();  // its children lose their parent rectangle
}

// The kept values hold while both version numbers match. The kept size version starts at 0 and the
// shared one at 1, so the first query computes.
void RectTransform::Refresh() const {
    if (kept_.sizes == sizesVersion_ && kept_.hierarchy == UIRegistry::HierarchyVersion()) {
        return;
    }
    GameObject* parent = gameObject().Parent();
    kept_.parent = parent != nullptr
                       ? UIRegistry::First<RectTransform>(*parent, UIRegistry::kRectTransform)
                       : nullptr;
    glm::vec2 parentSize{0.0f};
    // A canvas-driven rectangle ignores its parent's size, so its size is just sizeDelta_.
    if (const RectTransform* p = drivenByCanvas_ ? nullptr : kept_.parent) {
        parentSize = p->rect().size;
    }
    // With anchors 0 to 1, a parent 400 wide and a size delta of -20, the width is 380; a pivot of
    // 0.5 then puts the left edge at -190.
    kept_.rect.size = (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
    kept_.rect.min = -pivot_ * kept_.rect.size;
    kept_.sizes = sizesVersion_;
    kept_.hierarchy = UIRegistry::HierarchyVersion();
}

RectTransform* RectTransform::parentRect() const {
    Refresh();
    return kept_.parent;
}

Canvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<Canvas>(true);
}

RectTransform::Rect RectTransform::rect() const {
    Refresh();
    return kept_.rect;
}

// Neither reads nor updates kept rectangles at any level, so its formula must stay in step with
// Refresh for comparisons to mean anything.
RectTransform::Rect RectTransform::RectWorkedOut() const {
    glm::vec2 parentSize{0.0f};
    GameObject* parent = gameObject().Parent();
    const RectTransform* p =
        drivenByCanvas_ || parent == nullptr
            ? nullptr
            : UIRegistry::First<RectTransform>(*parent, UIRegistry::kRectTransform);
    if (p != nullptr) {
        parentSize = p->RectWorkedOut().size;
    }
    Rect r;
    r.size = (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
    r.min = -pivot_ * r.size;
    return r;
}

// For a parent spanning -100 to 100 and anchors 0 to 1, a pivot of 0.5 gives 0 and a pivot of 0
// gives -100. Without a parent rectangle the reference is the origin.
glm::vec2 RectTransform::AnchorReference() const {
    const RectTransform* p = parentRect();
    if (p == nullptr) {
        return glm::vec2{0.0f};
    }
    const Rect pr = p->rect();
    const glm::vec2 lo = pr.min + anchorMin_ * pr.size;
    const glm::vec2 hi = pr.min + anchorMax_ * pr.size;
    return lo + (hi - lo) * pivot_;
}

glm::vec2 RectTransform::anchoredPosition() const {
    const glm::vec3& local = transform().localPosition();
    const glm::vec2 now{local.x, local.y};
    // If Apply used reference 10 and wrote 15, and a tween then sets x to 25, the anchored x reads
    // 15 instead of 5.
    if (!drivenByCanvas_ && now != lastLocal_) {
        return now - lastReference_;  // moved through the Transform since the last layout
    }
    return anchoredPosition_;
}

void RectTransform::Apply() {
    if (drivenByCanvas_) {
        return;
    }
    // Must run before lastLocal_ and lastReference_ are overwritten below, or a direct move would
    // be lost.
    anchoredPosition_ = anchoredPosition();
    const glm::vec2 ref = AnchorReference();
    const glm::vec2 place = ref + anchoredPosition_;
    const glm::vec3& local = transform().localPosition();
    if (local.x != place.x || local.y != place.y) {
        transform().SetLocalPosition({place.x, place.y, local.z});
    }
    lastLocal_ = place;
    lastReference_ = ref;
}

void RectTransform::SetAnchorMin(const glm::vec2& value) {
    anchoredPosition_ = anchoredPosition();
    // Bumping the version makes every rectangle recompute, so an unchanged value skips it.
    if (anchorMin_ != value) {
        anchorMin_ = value;
        SizesChanged();
    }
    Apply();
}

void RectTransform::SetAnchorMax(const glm::vec2& value) {
    anchoredPosition_ = anchoredPosition();
    if (anchorMax_ != value) {
        anchorMax_ = value;
        SizesChanged();
    }
    Apply();
}

void RectTransform::SetAnchors(const glm::vec2& min, const glm::vec2& max) {
    anchoredPosition_ = anchoredPosition();
    if (anchorMin_ != min || anchorMax_ != max) {
        anchorMin_ = min;
        anchorMax_ = max;
        SizesChanged();
    }
    Apply();
}

void RectTransform::SetPivot(const glm::vec2& value) {
    anchoredPosition_ = anchoredPosition();
    if (pivot_ != value) {
        pivot_ = value;
        SizesChanged();
    }
    Apply();
}

void RectTransform::SetAnchoredPosition(const glm::vec2& value) {
    anchoredPosition_ = value;
    // Marks the current local position as already seen; otherwise Apply would take an earlier
    // direct move as the anchored position and discard the value just set.
    lastLocal_ = {transform().localPosition().x, transform().localPosition().y};
    Apply();
}

void RectTransform::SetSizeDelta(const glm::vec2& value) {
    anchoredPosition_ = anchoredPosition();
    if (sizeDelta_ != value) {
        sizeDelta_ = value;
        SizesChanged();
    }
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const int a = axis == 0 ? 0 : 1;
    glm::vec2 parentSize{0.0f};
    if (const RectTransform* p = parentRect()) {
        parentSize = p->rect().size;
    }
    glm::vec2 delta = sizeDelta_;
    // With a parent 400 wide and anchors 0.25 to 0.75, the span is 200, so a size of 300 needs a
    // delta of 100. Stretched anchors still follow later parent resizes.
    delta[a] = size - (anchorMax_[a] - anchorMin_[a]) * parentSize[a];
    SetSizeDelta(delta);
}

void RectTransform::StretchToParent() {
    anchorMin_ = glm::vec2{0.0f};
    anchorMax_ = glm::vec2{1.0f};
    sizeDelta_ = glm::vec2{0.0f};
    // The fields are written directly, so one bump covers all three.
    SizesChanged();
    SetAnchoredPosition(glm::vec2{0.0f});
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    const glm::vec2 lo = r.min;
    const glm::vec2 hi = r.max();
    return {glm::vec3{lo.x, lo.y, 0.0f}, glm::vec3{lo.x, hi.y, 0.0f}, glm::vec3{hi.x, hi.y, 0.0f},
            glm::vec3{hi.x, lo.y, 0.0f}};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    std::array<glm::vec3, 4> corners = GetLocalCorners();
    const glm::mat4& m = transform().localToWorldMatrix();
    for (glm::vec3& c : corners) {
        // The w of 1 makes the matrix's translation apply to the corner.
        c = glm::vec3(m * glm::vec4(c, 1.0f));
    }
    return corners;
}

// Intersects the ray with the rectangle's unbounded plane, so a point outside the edges still
// succeeds. On failure, local is left unwritten.
bool RectTransform::ScreenPointToLocalPoint(const glm::vec2& screen, const Camera* camera,
                                            glm::vec2& local) const {
    Ray ray;
    if (camera != nullptr) {
        ray = camera->ScreenPointToRay(screen);
    } else {
        // Drawn straight onto the screen: world units are screen pixels, looking along +z.
        ray = {glm::vec3{screen.x, screen.y, -100000.0f}, glm::vec3{0.0f, 0.0f, 1.0f}};
    }
    const Transform& t = transform();
    const glm::vec3 normal = t.forward();
    const float denom = glm::dot(normal, ray.direction);
    // The ray runs parallel to the plane; dividing by this value would blow up.
    if (std::fabs(denom) < 1e-8f) {
        return false;
    }
    const float distance = glm::dot(t.position() - ray.origin, normal) / denom;
    const glm::vec3 hit = ray.GetPoint(distance);
    const glm::vec3 p = t.InverseTransformPoint(hit);
    local = {p.x, p.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& screen, const Camera* camera) const {
    glm::vec2 local;
    // The short circuit keeps local from being read when no point was produced.
    return ScreenPointToLocalPoint(screen, camera, local) && rect().Contains(local);
}

glm::vec2 RectTransform::WorldToScreenPoint(const Camera* camera, const glm::vec3& world) {
    if (camera == nullptr) {
        return {world.x, world.y};
    }
    const glm::vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}
