#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/object/Component.h"

// A development aid: while the debug overlay is on, a solid box of `color` at its object's
// position, as large as the world bounds of the box collider on its object (the tap area of
// the gift box, say). Nothing without a box collider, nothing while the overlay is off.
class DrawBox : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 0.5f};

protected:
    void LateUpdate() override;
};
