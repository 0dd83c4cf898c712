/*
 * Builds UI scenes and drives them with pointer input for tests derived from UITest. The Make
 * helpers put objects into the inherited scene, and Listen turns a listener's callbacks into
 * strings in pointerLog. Each pointer helper queues one event and then runs a frame, so the event
 * has a frame to be handled in before the helper returns. TakePointerLog then hands over what was
 * heard and clears it for the next step.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/PointerListener.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

// An engine with a screen of a chosen size, helpers to build canvases and elements, and a
// pointer log of what PointerListeners heard ("A.enter", "B.click", ...).
class UITest : public EngineTest {
protected:
    // The screen size is static state shared between tests, so it is set on entry and put back on
    // exit in case a test changed it.
    UITest() { Screen::SetSize(1080, 1920); }
    ~UITest() override { Screen::SetSize(1080, 1920); }

    GameObject& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject& go = scene.CreateGameObject(name);
        go.AddComponent<RectTransform>();
        go.AddComponent<Canvas>().sortingOrder = sortingOrder;
        return go;
    }

    // A centre-anchored element of that size at that anchored position.
    RectTransform& MakeRect(GameObject& parent, const std::string& name, glm::vec2 position,
                            glm::vec2 size) {
        GameObject& go = scene.CreateGameObject(name, &parent.transform());
        RectTransform& r = go.AddComponent<RectTransform>();
        // No anchors are set here: the size delta equals the full size only while both anchors sit
        // at one point, as RectTransform's defaults leave them.
        r.SetSizeDelta(size);
        r.SetAnchoredPosition(position);
        return r;
    }

    Image& MakeImage(GameObject& parent, const std::string& name, glm::vec2 position,
                     glm::vec2 size) {
        RectTransform& r = MakeRect(parent, name, position, size);
        return r.gameObject().AddComponent<Image>();
    }

    // A listener on the object writing every event into pointerLog.
    PointerListener& Listen(GameObject& go, bool drags = false) {
        PointerListener& l = go.AddComponent<PointerListener>();
        const std::string n = go.name();
        // The returned handler keeps the pointer what, not a copy of the text, so pass string
        // literals. It also holds this and must not run after the fixture is gone.
        auto note = [this, n](const char* what) {
            return
                [this, n, what](const PointerEventData&) { pointerLog.push_back(n + "." + what); };
        };
        l.onEnter = note("enter");
        l.onExit = note("exit");
        l.onDown = note("down");
        l.onUp = note("up");
        l.onClick = note("click");
        if (drags) {
            l.onBeginDrag = note("begin");
            l.onDrag = note("drag");
            l.onEndDrag = note("end");
        }
        return l;
    }

    EventSystem& MakeEventSystem() {
        return scene.CreateGameObject("EventSystem").AddComponent<EventSystem>();
    }

    void Pointer(PointerEvent::Kind kind, glm::vec2 at) {
        // Queue before the frame; the other way round the event would wait for the next one.
        Input::QueuePointer({kind, 0, at});
        Frame();
    }
    void Down(glm::vec2 at) { Pointer(PointerEvent::Kind::Down, at); }
    void Move(glm::vec2 at) { Pointer(PointerEvent::Kind::Move, at); }
    void Up(glm::vec2 at) { Pointer(PointerEvent::Kind::Up, at); }
    void Tap(glm::vec2 at) {
        Down(at);
        Up(at);
    }

    std::vector<std::string> TakePointerLog() {
        std::vector<std::string> out;
        // Swapping leaves pointerLog empty, so each call returns only the entries since the last
        // one.
        out.swap(pointerLog);
        return out;
    }

    std::vector<std::string> pointerLog;
};

inline void ExpectNear2(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}
