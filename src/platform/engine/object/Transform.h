#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "platform/engine/object/Component.h"

// Where a scene object is: its parent and ordered children, and its local position, rotation
// (a quaternion) and scale relative to the parent. World values are derived and cached.
// Every scene object has exactly one, made with the object; it cannot be removed.
//
// Euler angles are in degrees, applied z, then x, then y (the convention of the tools our
// scenes come from); read back they lie in [0, 360).
class Transform final : public Component {
public:
    Transform() = default;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Makes this a child of `newParent` (nullptr: a root of the scene), as its last child.
    // worldPositionStays keeps the world position, rotation and (as far as possible) scale;
    // otherwise the local values are kept. Refused (logged) when it would make a cycle.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the sibling range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    // The first direct child of that name, or nullptr.
    Transform* Find(std::string_view childName) const;

    // Local placement.
    const glm::vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& value);
    const glm::quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& value);
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& value);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World placement.
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& value);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& value);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    // The product of the local scales up to the root (exact without rotated, skewed parents).
    glm::vec3 lossyScale() const;
    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;

    // The object's axes in the world.
    glm::vec3 right() const;
    glm::vec3 up() const;
    glm::vec3 forward() const;

    // Local-to-world and back, of points (with scale) and directions (rotation only).
    glm::vec3 TransformPoint(const glm::vec3& localPoint) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& worldPoint) const;
    glm::vec3 TransformDirection(const glm::vec3& localDirection) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& worldDirection) const;

    // Turns by Euler angles about the object's own axes (selfSpace) or the world's.
    void Rotate(const glm::vec3& eulerDegrees, bool selfSpace = true);
    void Translate(const glm::vec3& offset, bool selfSpace = true);

    // Degrees <-> quaternion in the Euler convention above.
    static glm::quat EulerToQuaternion(const glm::vec3& degrees);
    static glm::vec3 QuaternionToEuler(const glm::quat& rotation);

private:
    friend class Scene;
    friend class GameObject;

    void MarkDirty();
    void Recompute() const;
    void DetachFromParent();
    void AttachTo(Transform* newParent, int index);
    std::vector<Transform*>& SiblingList() const;

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};

    mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 lossyScale_{1.0f};
    mutable bool dirty_ = true;
};
