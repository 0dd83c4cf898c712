#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/object/Component.h"

// A development aid: while the debug overlay is on, a solid sphere of `color` and `radius` at
// its object's position (a marker's place, the reach of an effect).
class DrawSphere : public Component {
public:
    Color color{1.0f, 0.0f, 0.0f, 0.5f};
    float radius = 0.1f;

protected:
    void LateUpdate() override;
};
