#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/object/Component.h"

// A hat, weapon or accessory a visitor can wear: a picture on a child object of the visitor,
// hidden unless chosen, placed by the visitor's VisitorSprite at the anchor of its slot.
class VisitorPart final : public Component {
public:
    // Where on the figure a part goes (the anchors of the visitor art).
    enum class Slot { Head = 0, Eyes = 1, Neck = 2, Hand = 3, Hip = 4 };
    static constexpr int kSlotCount = 5;

    Slot slot = Slot::Head;
    glm::vec2 size{1.0f, 1.0f};   // drawn at anchor scale 1, in the figure's units
    glm::vec2 pivot{0.5f, 0.5f};  // the point that goes on the anchor (from the bottom left)
};
