/*
 * Turns the primary pointer's raw events into calls on the handlers of UI objects. An Input-phase
 * hook passes each event to Process, which updates the shared event data and runs the down, move
 * or up step. The steps raycast at the new position and use the hit object to refresh the hover
 * chain or to look up handler objects. The press and drag targets are chosen on down; later moves
 * and the release go to those same targets, wherever the pointer has gone. They are held as Refs
 * between events because handlers can destroy objects.
 */
#include "platform/engine/ui/EventSystem.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "platform/engine/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/PointerHandler.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIRegistry.h"

namespace {

// The handler on exactly this object taking `kind`, if any. Objects without an enabled handler
// are passed at once; the others' components are asked through their cached handler side.
PointerHandler* HandlerOn(GameObject& go, std::uint32_t kind) {
    if (!UIRegistry::HasPointerHandlers(go)) {
        return nullptr;
    }
    for (int i = 0; i < go.componentCount(); ++i) {
        Component& c = go.GetComponentAt(i);
        if (!c.isActiveAndEnabled()) {
            continue;
        }
        // `kind` may combine several bits and one match is enough, so a lookup for drag, begin
        // drag or end drag also finds a component that takes just one of them.
        if (PointerHandler* h = UIRegistry::PointerHandlerOf(c);
            h != nullptr && (h->pointerEvents() & kind) != 0) {
            return h;
        }
    }
    return nullptr;
}

// The nearest object from `go` upwards with a handler of `kind`.
GameObject* HandlerObject(GameObject* go, std::uint32_t kind) {
    for (; go != nullptr; go = go->Parent()) {
        if (HandlerOn(*go, kind) != nullptr) {
            return go;
        }
    }
    return nullptr;
}

// Sends `kind` to every handler of it on the object. A handler may disable, deactivate or
// destroy what comes after it: every component is checked again as the turn comes to it.
template <class Call>
void Send(GameObject* go, std::uint32_t kind, Call&& call) {
    if (go == nullptr || !UIRegistry::HasPointerHandlers(*go)) {
        return;
    }
    Ref<GameObject> keep = go;
    for (int i = 0; i < go->componentCount(); ++i) {
        if (!keep) {
            return;
        }
        Component& c = go->GetComponentAt(i);
        if (!c.isActiveAndEnabled()) {
            continue;
        }
        if (PointerHandler* h = UIRegistry::PointerHandlerOf(c);
            h != nullptr && (h->pointerEvents() & kind) != 0) {
            call(*h);
        }
    }
}

}  // namespace

void EventSystem::Awake() {
    // The last one to wake becomes current; an earlier one keeps its hook, but RunFrameEvents
    // returns at once for it.
    current_ = this;
    if (Engine* engine = Engine::Current()) {
        hook_ = engine->AddHook(FramePhase::Input, [this] { RunFrameEvents(); });
    }
}

void EventSystem::OnDestroy() {
    // Zero means no hook was installed, as when there was no engine in Awake. The hook captures
    // `this`, so it has to go before the object does.
    if (hook_ != 0) {
        if (Engine* engine = Engine::Current()) {
            engine->RemoveHook(hook_);
        }
        hook_ = 0;
    }
    // Another EventSystem may have become current since, and its claim must survive this one's
    // destruction.
    if (current_ == this) {
        current_ = nullptr;
    }
}

void EventSystem::OnDisable() {
    // Silently: objects may be going away with us (a scene reload); nothing is told.
    held_ = false;
    data_.dragging = false;
    press_.Reset();
    drag_.Reset();
    hovered_.Reset();
    entered_.clear();
}

void EventSystem::RunFrameEvents() {
    // Only the current EventSystem routes: a second one in the scene must not deliver every
    // tap twice.
    if (!isActiveAndEnabled() || current_ != this) {
        return;
    }
    const std::vector<PointerEvent>& events = Input::pointerEvents();
    if (events.empty()) {
        return;
    }
    // Runs once ahead of the whole batch, and only in frames that have pointer events; it is not
    // repeated between events.
    Canvas::ForceUpdateCanvases();
    for (const PointerEvent& e : events) {
        Process(e);
    }
}

Graphic* EventSystem::RaycastTop(const glm::vec2& screen, const Camera** camera) {
    return UIDrawList::RaycastTop(screen, camera);
}

bool EventSystem::IsPointerOverGameObject(const glm::vec2& screen) {
    return RaycastTop(screen) != nullptr;
}

void EventSystem::Process(const PointerEvent& event) {
    if (event.button != 0) {
        return;  // only the primary pointer is routed
    }
    // Taken before the position is overwritten: from (100, 50) to (104, 50) gives (4, 0).
    data_.delta = event.position - data_.position;
    data_.position = event.position;
    switch (event.kind) {
        case PointerEvent::Kind::Down:
            if (held_) {
                // Has to run before PointerDown replaces the press and drag targets. The position
                // is already the new one, so the old press is released there.
                PointerUp();  // a lost release: finish the old press first
            }
            PointerDown();
            break;
        case PointerEvent::Kind::Move:
            PointerMove();
            break;
        case PointerEvent::Kind::Up:
            // An up without a held press is dropped, for instance after OnDisable or ResetPointer
            // has ended the press.
            if (held_) {
                PointerUp();
            }
            break;
    }
}

// Compares the new target's chain of parents with entered_ and tells only the objects that differ.
// With A, B, C entered and a new target D under B, the chain is A, B, D: C gets exit, D gets
// enter, A and B hear nothing. A null target gives an empty chain, so everything is left.
void EventSystem::UpdateHover(GameObject* newTarget) {
    // The new chain, outermost first.
    chain_.clear();
    for (GameObject* go = newTarget; go != nullptr; go = go->Parent()) {
        chain_.push_back(go);
    }
    std::reverse(chain_.begin(), chain_.end());
    auto inChain = [](const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& g) {
        return std::find(list.begin(), list.end(), g) != list.end();
    };
    // Exits, innermost first, for objects no longer under the pointer.
    for (auto it = entered_.rbegin(); it != entered_.rend(); ++it) {
        if (*it && !inChain(chain_, *it)) {
            data_.pointerEnter = newTarget;
            Send(it->Get(), kPointerExit, [&](PointerHandler& h) { h.OnPointerExit(data_); });
        }
    }
    std::vector<Ref<GameObject>> previous;
    previous.swap(entered_);
    hovered_ = newTarget;
    data_.pointerEnter = newTarget;
    for (const Ref<GameObject>& g : chain_) {
        // An exit or enter handler may have destroyed an object of the chain; it then stays out of
        // entered_.
        if (!g) {
            continue;
        }
        // Objects that stay under the pointer are recorded too, as the next call compares against
        // the full chain.
        entered_.push_back(g);
        if (!inChain(previous, g)) {
            Send(g.Get(), kPointerEnter, [&](PointerHandler& h) { h.OnPointerEnter(data_); });
        }
    }
}

void EventSystem::PointerDown() {
    held_ = true;
    const Camera* cam = nullptr;
    Graphic* hit = RaycastTop(data_.position, &cam);
    GameObject* target = hit != nullptr ? &hit->gameObject() : nullptr;
    data_.enterEventCamera = cam;
    // Stays the same for the whole press, while enterEventCamera is renewed by later raycasts.
    data_.pressEventCamera = cam;
    data_.pressPosition = data_.position;
    // The jump from the last known position to a new touch is not movement.
    data_.delta = glm::vec2{0.0f};
    data_.dragging = false;
    data_.eligibleForClick = true;
    UpdateHover(target);
    GameObject* press = HandlerObject(target, kPointerDown);
    // With no down handler anywhere above the hit, the nearest click handler holds the press, so
    // that the release can be matched with it. It gets no down call, as Send finds no handler of
    // that kind on it.
    if (press == nullptr) {
        press = HandlerObject(target, kPointerClick);
    }
    press_ = press;
    drag_ = HandlerObject(target, kDrag | kBeginDrag | kEndDrag);
    data_.pointerPress = press;
    data_.pointerDrag = drag_.Get();
    if (press != nullptr) {
        Send(press, kPointerDown, [&](PointerHandler& h) { h.OnPointerDown(data_); });
    }
}

void EventSystem::PointerMove() {
    if (held_ || hoverWithoutPress) {
        const Camera* cam = nullptr;
        Graphic* hit = RaycastTop(data_.position, &cam);
        data_.enterEventCamera = cam;
        UpdateHover(hit != nullptr ? &hit->gameObject() : nullptr);
    }
    if (!held_) {
        return;
    }
    // The event data holds raw pointers, so they are renewed from the Refs before handlers see
    // them.
    data_.pointerPress = press_.Get();
    data_.pointerDrag = drag_.Get();
    // Measured from the press point, so slow movement adds up. The limit itself does not count:
    // with a threshold of 10, an offset of (6, 8) is exactly 10 and starts nothing, while (6, 9)
    // does.
    if (drag_ && !data_.dragging &&
        glm::length(data_.position - data_.pressPosition) > dragThreshold) {
        data_.dragging = true;
        data_.eligibleForClick = false;
        Send(drag_.Get(), kBeginDrag, [&](PointerHandler& h) { h.OnBeginDrag(data_); });
    }
    // Tested apart from the start above, so the move that begins a drag also delivers the first
    // drag call, unless the begin handler ended the drag or destroyed its object.
    if (data_.dragging && drag_) {
        Send(drag_.Get(), kDrag, [&](PointerHandler& h) { h.OnDrag(data_); });
    }
}

void EventSystem::PointerUp() {
    held_ = false;
    const Camera* cam = nullptr;
    Graphic* hit = RaycastTop(data_.position, &cam);
    GameObject* target = hit != nullptr ? &hit->gameObject() : nullptr;
    data_.enterEventCamera = cam;
    data_.pointerPress = press_.Get();
    data_.pointerDrag = drag_.Get();
    if (press_) {
        Send(press_.Get(), kPointerUp, [&](PointerHandler& h) { h.OnPointerUp(data_); });
    }
    GameObject* clickTarget = HandlerObject(target, kPointerClick);
    // The click handler under the release must be the object that holds the press. If a down
    // handler below it took the press, no click is sent.
    if (data_.eligibleForClick && press_ && clickTarget == press_.Get()) {
        Send(clickTarget, kPointerClick, [&](PointerHandler& h) { h.OnPointerClick(data_); });
    }
    if (data_.dragging && drag_) {
        Send(drag_.Get(), kEndDrag, [&](PointerHandler& h) { h.OnEndDrag(data_); });
    }
    // Cleared after the calls above, which still depend on the drag state and the targets.
    data_.dragging = false;
    data_.eligibleForClick = false;
    press_.Reset();
    drag_.Reset();
    if (!hoverWithoutPress) {
        UpdateHover(nullptr);  // the finger lifted: it is over nothing
    }
}

// Unlike PointerUp this sends neither up nor click, and unlike OnDisable it does tell the handlers
// of an ended drag and of the objects left.
void EventSystem::ResetPointer() {
    if (held_) {
        if (data_.dragging && drag_) {
            Send(drag_.Get(), kEndDrag, [&](PointerHandler& h) { h.OnEndDrag(data_); });
        }
        held_ = false;
    }
    data_.dragging = false;
    press_.Reset();
    drag_.Reset();
    UpdateHover(nullptr);
}
