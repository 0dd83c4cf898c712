#pragma once

#include <glm/vec2.hpp>

class Camera;
class GameObject;

// What a pointer handler is told: where the pointer is and was pressed (screen pixels, bottom-left
// origin), the camera of the canvas it hit (nullptr for an overlay canvas; convert with
// RectTransform::ScreenPointToLocalPoint through it), and the objects involved. The objects are
// valid for the duration of the call.
struct PointerEventData {
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};  // movement since the previous event
    const Camera* enterEventCamera = nullptr;
    const Camera* pressEventCamera = nullptr;
    GameObject* pointerEnter = nullptr;  // the object under the pointer (hit graphic)
    GameObject* pointerPress = nullptr;  // the handler object the press went to
    GameObject* pointerDrag = nullptr;   // the handler object being dragged
    bool dragging = false;
    bool eligibleForClick = false;
    int button = 0;
};
