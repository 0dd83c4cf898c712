#pragma once

#include "platform/engine/ObjectId.h"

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

    // The live object with this id, or nullptr.
    static EngineObject* Find(ObjectId id);
    // How many engine objects are alive (for tests and leak checks).
    static int LiveCount();

private:
    ObjectId id_;
};
