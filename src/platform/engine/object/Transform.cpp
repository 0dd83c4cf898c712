/*
 * Keeps each object's local placement and derives its world values on demand. Setters write local
 * values and flag the subtree through MarkDirty; the next world read runs Recompute, which
 * refreshes the ancestors first and then caches matrix, rotation and scale. World setters convert
 * into the parent's space and then use the local setters. A root's siblings live in the scene's
 * root list, so the ordering code goes through SiblingList to serve roots and children alike.
 */
#include "platform/engine/object/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/ui/UIRegistry.h"

namespace {

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270.
    if (d < 0.0f) {
        d += 360.0f;
    }
    // fmod of a value a hair below 360 can round to exactly 360.
    return d >= 360.0f ? 0.0f : d;
}

// An axis on which the parent's scale is 0 gets local scale 0 instead of infinity or NaN.
float SafeDivide(float a, float b) {
    return b != 0.0f ? a / b : 0.0f;
}

}  // namespace

glm::quat Transform::EulerToQuaternion(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // A quaternion product applies its rightmost factor first. QuaternionToEuler's formulas are
    // derived from this same order, so the two must change together.
    return qy * qx * qz;  // z first, then x, then y
}

glm::vec3 Transform::QuaternionToEuler(const glm::quat& rotation) {
    // R = Ry(b) Rx(a) Rz(c): R[row 1][col 2] = -sin a, R02 = sin b cos a, R22 = cos b cos a,
    // R10 = cos a sin c, R11 = cos a cos c. glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float m12 = m[2][1];
    // Rounding can push the value slightly past 1, for which asin would return NaN.
    const float sinA = std::clamp(-m12, -1.0f, 1.0f);
    float a = std::asin(sinA);
    float b;
    float c;
    if (std::abs(sinA) < 0.99999f) {
        // Both arguments carry the factor cos a, which is positive here and cancels out of the
        // angle. Near 90 degrees it vanishes, hence the separate branch.
        b = std::atan2(m[2][0], m[2][2]);
        c = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: z and y turn about the same axis; put it all in y.
        c = 0.0f;
        // With c = 0 the matrix is Ry(b) Rx(a), whose first column holds cos b in row 0 and -sin b
        // in row 2.
        b = std::atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(glm::degrees(a)), Wrap360(glm::degrees(b)), Wrap360(glm::degrees(c))};
}

void Transform::MarkDirty() {
    // The early return depends on a clean node never having a dirty ancestor. Recompute keeps that
    // rule by cleaning the parents before the node itself.
    if (dirty_) {
        return;  // children of a dirty node are dirty already
    }
    dirty_ = true;
    for (Transform* child : children_) {
        child->MarkDirty();
    }
}

void Transform::Recompute() const {
    if (!dirty_) {
        return;
    }
    // Points are scaled first, then rotated, then moved, since the matrix product applies from
    // right to left.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
    if (parent_ != nullptr) {
        // The parent's cached values are read directly below, so they have to be brought up to
        // date first. The recursion stops at the first clean ancestor.
        parent_->Recompute();
        world_ = parent_->world_ * local;
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        lossyScale_ = parent_->lossyScale_ * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    dirty_ = false;
}

// Picks the list by the current parent_, so callers must mind whether they call it before or after
// changing that pointer.
std::vector<Transform*>& Transform::SiblingList() const {
    return parent_ != nullptr ? parent_->children_ : gameObject().scene().roots_;
}

void Transform::DetachFromParent() {
    auto& list = SiblingList();
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end()) {
        list.erase(it);
    }
    // Cleared only after the erase, because SiblingList needs the old parent to find the right
    // list. Until AttachTo runs, the transform is in no list.
    parent_ = nullptr;
}

void Transform::AttachTo(Transform* newParent, int index) {
    // Set first so that SiblingList returns the new parent's list. A negative or too large index
    // appends.
    parent_ = newParent;
    auto& list = SiblingList();
    if (index < 0 || index > static_cast<int>(list.size())) {
        list.push_back(this);
    } else {
        list.insert(list.begin() + index, this);
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) {
        return;
    }
    if (newParent != nullptr) {
        // IsChildOf is also true for the transform itself, so this refuses parenting an object to
        // itself too.
        if (newParent->IsChildOf(*this)) {
            Log::Error("Engine", "cannot make \"" + gameObject().name() +
                                     "\" a child of its own descendant \"" +
                                     newParent->gameObject().name() + "\"");
            return;
        }
        if (&newParent->gameObject().scene() != &gameObject().scene()) {
            Log::Error("Engine", "cannot parent \"" + gameObject().name() + "\" across scenes");
            return;
        }
    }
    glm::vec3 worldPos{};
    glm::quat worldRot{};
    glm::vec3 worldScale{};
    // World values must be read before the move; afterwards a recompute would use the new parent.
    if (worldPositionStays) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    DetachFromParent();
    AttachTo(newParent, -1);
    UIRegistry::HierarchyChanged();
    if (worldPositionStays) {
        if (parent_ != nullptr) {
            const glm::vec3 ps = parent_->lossyScale();
            // Each local value undoes the new parent's world value. A world scale of 2 under a
            // parent scaled by 4, for example, becomes a local scale of 0.5.
            localPosition_ = parent_->InverseTransformPoint(worldPos);
            localRotation_ = glm::inverse(parent_->rotation()) * worldRot;
            localScale_ = {SafeDivide(worldScale.x, ps.x), SafeDivide(worldScale.y, ps.y),
                           SafeDivide(worldScale.z, ps.z)};
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    dirty_ = false;  // force the walk below
    MarkDirty();
    // Comes last so that the scene sees the final parent, sibling order and placement.
    gameObject().scene().OnParentChanged(gameObject());
}

int Transform::GetSiblingIndex() const {
    const auto& list = SiblingList();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) {
        return;
    }
    list.erase(it);
    // The list is already one shorter, so the index means the final position. With four siblings,
    // 9 is clamped to 3, the last place.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    UIRegistry::HierarchyChanged();
}

void Transform::SetAsLastSibling() {
    // The size is one past the last position; SetSiblingIndex clamps it.
    SetSiblingIndex(static_cast<int>(SiblingList().size()));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* child : children_) {
        if (child->gameObject().name() == childName) {
            return child;
        }
    }
    return nullptr;
}

void Transform::SetLocalPosition(const glm::vec3& value) {
    localPosition_ = value;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& value) {
    // Normalizing here keeps rounding errors from building up when Rotate multiplies turn upon
    // turn.
    localRotation_ = glm::normalize(value);
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& value) {
    localScale_ = value;
    MarkDirty();
}

glm::vec3 Transform::localEulerAngles() const {
    return QuaternionToEuler(localRotation_);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(EulerToQuaternion(degrees));
}

glm::vec3 Transform::position() const {
    Recompute();
    return glm::vec3(world_[3]);
}

void Transform::SetPosition(const glm::vec3& value) {
    // For a parent at x = 10 with scale 2 and no rotation, world x = 14 is stored as local x = 2.
    SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(value) : value);
}

glm::quat Transform::rotation() const {
    Recompute();
    return worldRotation_;
}

void Transform::SetRotation(const glm::quat& value) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_ != nullptr ? glm::inverse(parent_->rotation()) * value : value);
}

glm::vec3 Transform::eulerAngles() const {
    return QuaternionToEuler(rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuaternion(degrees));
}

void Transform::SetPositionAndRotation(const glm::vec3& pos, const glm::quat& rot) {
    SetPosition(pos);
    SetRotation(rot);
}

glm::vec3 Transform::lossyScale() const {
    Recompute();
    return lossyScale_;
}

const glm::mat4& Transform::localToWorldMatrix() const {
    Recompute();
    return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    // Inverted anew on each call, not cached, so keep the result when converting many points.
    return glm::inverse(localToWorldMatrix());
}

// The axes come from the rotation alone, so scale does not change their length.
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& localPoint) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& worldPoint) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(worldPoint, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& localDirection) const {
    return rotation() * localDirection;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& worldDirection) const {
    return glm::inverse(rotation()) * worldDirection;
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool selfSpace) {
    const glm::quat turn = EulerToQuaternion(eulerDegrees);
    if (selfSpace) {
        // A turn multiplied on the right acts about the object's own axes; on the left, as below,
        // about the world's.
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::Translate(const glm::vec3& offset, bool selfSpace) {
    // A selfSpace offset is rotated but not scaled: moving 1 along the object's z covers one world
    // unit even at scale 3.
    SetPosition(position() + (selfSpace ? TransformDirection(offset) : offset));
}
