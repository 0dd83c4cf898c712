/*
 * Keeps a static map from object name to the id of the first object that woke with it; Awake
 * either claims a free name or destroys its own object.
 */
#include "world/RemoveIfExist.h"

#include <unordered_map>

#include "platform/engine/Engine.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/ObjectId.h"
#include "platform/engine/object/Scene.h"

namespace {

struct Registry {
    std::uint64_t session = 0;  // the run it belongs to (a new engine is a new run)
    std::unordered_map<std::string, ObjectId> owners;
};

Registry& registry() {
    static Registry r;
    // Names claimed in an earlier session are dropped on the first access in a new one.
    if (r.session != Engine::Session()) {
        r.owners.clear();
        r.session = Engine::Session();
    }
    return r;
}

}  // namespace

bool RemoveIfExist::IsRegistered(const std::string& name) {
    return registry().owners.contains(name);
}

void RemoveIfExist::Awake() {
    Registry& r = registry();
    const std::string& name = gameObject().name();
    auto it = r.owners.find(name);
    if (it == r.owners.end()) {
        r.owners.emplace(name, gameObject().id());
    } else if (it->second != gameObject().id()) {
        // Reached when a different id holds the name; the owner itself is left alone.
        scene().Destroy(gameObject());
    }
}
