#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/object/ObjectId.h"

// Base of everything the scene owns that others may refer to (scene objects and components).
// Each instance takes a slot in one class-wide table for its lifetime; weak handles (Ref) look
// their target up there by id, so a handle to a destroyed object finds nothing instead of
// dangling. Main thread only.
class EngineObject {
public:
    EngineObject();
    virtual ~EngineObject();
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    ObjectId id() const { return id_; }

    // The live object with this id, or nullptr. Inline: every handle dereference comes here.
    static EngineObject* Find(ObjectId id) {
        if (id.index1 == 0 || id.index1 > slots_.size()) {
            return nullptr;
        }
        const Slot& slot = slots_[id.index1 - 1];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    // How many engine objects are alive (for tests and leak checks).
    static int LiveCount() { return live_; }

private:
    struct Slot {
        EngineObject* object = nullptr;
        std::uint32_t generation = 1;
        std::uint32_t nextFree = 0;  // index1 of the next free slot, 0 = end
    };

    ObjectId id_;
    static inline std::vector<Slot> slots_;
    static inline std::uint32_t firstFree_ = 0;  // index1
    static inline int live_ = 0;
};
