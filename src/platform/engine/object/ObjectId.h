#pragma once

#include <cstdint>

// The identity of an engine object (a scene object or a component): a slot and the generation
// the slot had when the object took it. Zero means none. A destroyed object's slot gets a new
// generation, so an id kept past the object's life no longer finds anything.
struct ObjectId {
    std::uint32_t index1 = 0;  // slot index + 1; 0 = none
    std::uint32_t generation = 0;

    bool IsValid() const;  // names a live object right now
    bool IsNone() const { return index1 == 0; }
    friend bool operator==(ObjectId a, ObjectId b) = default;
};
