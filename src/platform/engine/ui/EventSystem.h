#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/ui/PointerEvent.h"
#include "platform/engine/ui/PointerEventData.h"
#include "platform/engine/ui/UIDrawList.h"

class Camera;
class Graphic;

// Routes the primary pointer to the UI, in the frame's Input phase (one EventSystem in the scene
// installs itself as that phase's hook while it is awake). For each of the frame's pointer events
// it finds the top-most graphic under the pointer that takes the pointer (raycastTarget, active,
// not under a non-blocking canvas group; canvases of higher sorting order first) and sends:
//   - enter / exit to the objects entered and left (from the hit graphic up its hierarchy) while
//     the pointer is down — a finger swiping across elements enters and leaves each of them;
//     when it lifts, everything it was over is left. With hoverWithoutPress (a mouse), the pointer
//     enters and leaves while no button is held too;
//   - down to the nearest handler of down (or of click) above the hit graphic;
//   - begin drag once the pointer has moved more than dragThreshold pixels from where it went down
//     (to the nearest handler of drag), then drag on every move, end drag on release. Once a drag
//     has begun there is no click;
//   - up to the object that got the down, and click to it when no drag began and the release is
//     over the same click handler.
// Handlers can deactivate or destroy objects while they run; the routing notices.
class EventSystem final : public Component {
public:
    float dragThreshold = 10.0f;  // pixels
    bool hoverWithoutPress = false;

    // The one awake EventSystem, or nullptr.
    static EventSystem* current() { return current_; }

    // Routes one pointer event now (the Input hook calls this for the frame's events).
    void Process(const PointerEvent& event);
    // The top-most pointer target at a screen point (nullptr: none), with its canvas camera.
    Graphic* RaycastTop(const glm::vec2& screen, const Camera** camera = nullptr);
    // Whether the pointer is over a UI element that takes the pointer.
    bool IsPointerOverGameObject(const glm::vec2& screen);
    // Forgets the pointer's state (its hovered objects get exit, a drag gets end drag).
    void ResetPointer();

    GameObject* hovered() const { return hovered_.Get(); }
    bool isDragging() const { return data_.dragging; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;

private:
    void RunFrameEvents();
    void UpdateHover(GameObject* newTarget);
    void PointerDown();
    void PointerMove();
    void PointerUp();

    PointerEventData data_;
    Ref<GameObject> hovered_;               // the hit graphic's object
    std::vector<Ref<GameObject>> entered_;  // objects that got enter, outermost first
    Ref<GameObject> press_;
    Ref<GameObject> drag_;
    bool held_ = false;
    std::vector<Ref<GameObject>> chain_;
    Engine::HookId hook_ = 0;
    static inline EventSystem* current_ = nullptr;
};
