#pragma once

#include <glm/vec2.hpp>

// One raw pointer event of a frame: a button went down, the pointer moved, a button went up.
// Positions are screen pixels, origin at the bottom left, y up (the UI toolkit's convention).
struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Move;
    int button = 0;  // 0 = the primary pointer (left button, the finger)
    glm::vec2 position{0.0f};
};
