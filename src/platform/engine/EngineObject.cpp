/*
 * Gives each engine object a numbered slot in one table, so an id can be turned back into a
 * pointer or found stale. The constructor takes the slot and forms the id, Find checks it, and the
 * destructor changes the slot's generation and chains it into a free list.
 */
#include "platform/engine/EngineObject.h"

#include <vector>

namespace {

struct Slot {
    EngineObject* object = nullptr;
    std::uint32_t generation = 1;
    std::uint32_t nextFree = 0;  // index1 of the next free slot, 0 = end
};

struct Table {
    std::vector<Slot> slots;
    std::uint32_t firstFree = 0;  // index1
    int live = 0;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

bool ObjectId::IsValid() const {
    return EngineObject::Find(*this) != nullptr;
}

EngineObject::EngineObject() {
    Table& t = table();
    std::uint32_t index1;
    if (t.firstFree != 0) {
        index1 = t.firstFree;
        t.firstFree = t.slots[index1 - 1].nextFree;
    } else {
        t.slots.push_back({});
        index1 = static_cast<std::uint32_t>(t.slots.size());
    }
    // Taken only after the push above, which may move the slots in memory.
    Slot& slot = t.slots[index1 - 1];
    slot.object = this;
    slot.nextFree = 0;
    id_ = {index1, slot.generation};
    ++t.live;
}

EngineObject::~EngineObject() {
    Table& t = table();
    Slot& slot = t.slots[id_.index1 - 1];
    slot.object = nullptr;
    // A new generation makes every id of this object read as none; 0 is never a live generation.
    if (++slot.generation == 0) {
        slot.generation = 1;
    }
    // The last slot freed is the first reused. If {3, 1} is destroyed, the next object gets {3,
    // 2}, and the old id no longer matches.
    slot.nextFree = t.firstFree;
    t.firstFree = id_.index1;
    --t.live;
}

EngineObject* EngineObject::Find(ObjectId id) {
    const Table& t = table();
    if (id.index1 == 0 || id.index1 > t.slots.size()) {
        return nullptr;
    }
    const Slot& slot = t.slots[id.index1 - 1];
    return slot.generation == id.generation ? slot.object : nullptr;
}

int EngineObject::LiveCount() {
    return table().live;
}
