#pragma once

#include "platform/engine/object/Component.h"

// Cancels its parent's own scale every frame: its local scale is 1 over the parent's local
// scale, axis by axis, so it keeps its size while the parent pulses. An axis the parent has
// squashed to 0 is left as it is (nothing could undo it).
class IgnorParentScale : public Component {
protected:
    void Update() override;
};
