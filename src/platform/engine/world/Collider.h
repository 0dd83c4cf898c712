#pragma once

#include <vector>

#include "platform/engine/object/Component.h"
#include "platform/engine/world/Ray.h"
#include "platform/engine/world/RaycastHit.h"

// Base of the shapes a ray cast can hit (BoxCollider, SphereCollider). A collider that is
// disabled, or on an inactive object, is not hit. Shapes are in the object's local space and
// follow its transform (position, rotation, scale).
class Collider : public Component {
public:
    // The nearest hit of the ray within maxDistance, if any.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;

    // Every collider that awoke and is not destroyed (enabled or not), in creation order.
    static const std::vector<Collider*>& All() { return all_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline std::vector<Collider*> all_;
};
