#include "platform/engine/object/EngineObject.h"

bool ObjectId::IsValid() const {
    return EngineObject::Find(*this) != nullptr;
}

EngineObject::EngineObject() {
    std::uint32_t index1;
    if (firstFree_ != 0) {
        index1 = firstFree_;
        firstFree_ = slots_[index1 - 1].nextFree;
    } else {
        slots_.push_back({});
        index1 = static_cast<std::uint32_t>(slots_.size());
    }
    Slot& slot = slots_[index1 - 1];
    slot.object = this;
    slot.nextFree = 0;
    id_ = {index1, slot.generation};
    ++live_;
}

EngineObject::~EngineObject() {
    Slot& slot = slots_[id_.index1 - 1];
    slot.object = nullptr;
    // A new generation makes every id of this object read as none; 0 is never a live generation.
    if (++slot.generation == 0) {
        slot.generation = 1;
    }
    slot.nextFree = firstFree_;
    firstFree_ = id_.index1;
    --live_;
}
