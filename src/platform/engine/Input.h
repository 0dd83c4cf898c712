#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/ui/PointerEvent.h"

// This frame's keyboard and pointer state, read class-wide by game code. The backend queues
// raw events as they arrive; the frame's Input phase applies everything queued so far, so all
// code of one frame sees the same state. Keys are named as on the key caps ("M", "H", "J",
// "Space", "Escape"); letters match in either case.
class Input {
public:
    static bool GetKeyDown(std::string_view key);  // went down this frame
    static bool GetKey(std::string_view key);      // held at the end of this frame's events
    static bool GetKeyUp(std::string_view key);    // went up this frame

    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // The pointer's last position, in screen pixels.
    static glm::vec2 mousePosition() { return position; }
    // Whether any key or pointer button went down this frame (a "touch").
    static bool anyKeyDown();
    // Whether a keyboard has a key of this name (as the backend names them: "A", "7", "F5",
    // "Space", "Escape", "Return", "Left", "-" ...; any case). Scripts check their keys by it.
    static bool IsKeyName(std::string_view key);
    // This frame's pointer events in order (the UI toolkit routes them).
    static const std::vector<PointerEvent>& pointerEvents() { return frameEvents; }

    // A full-screen overlay over the game (an ad) owns the input while it is on: from the next
    // Input phase the game sees no key and no button go down and no pointer events; the
    // overlay reads the pointer through overlayPointerEvents() and the keys that went down
    // through GetOverlayKeyDown (the back key). Turning it on lets go of what the game saw
    // held, without telling it of a release.
    static void SetOverlay(bool on);
    static bool overlay() { return overlayOn; }
    static const std::vector<PointerEvent>& overlayPointerEvents() { return overlayEvents; }
    static bool GetOverlayKeyDown(std::string_view key);

    // Backend side.
    static void QueueKey(std::string_view key, bool down);
    static void QueuePointer(PointerEvent event);
    // Frame loop side: the Input phase of a new frame.
    static void BeginFrame();
    static void Reset();

    static constexpr int ButtonCount = 3;

private:
    struct KeyEvent {
        std::string key;
        bool down;
    };

    static inline std::vector<KeyEvent> queuedKeys;
    static inline std::vector<PointerEvent> queuedPointer;
    static inline std::vector<std::string> held;
    static inline std::vector<std::string> wentDown;
    static inline std::vector<std::string> wentUp;
    static inline std::vector<PointerEvent> frameEvents;
    static inline std::vector<PointerEvent> overlayEvents;
    static inline std::vector<std::string> overlayWentDown;
    static inline bool overlayOn = false;
    static inline bool buttonHeld[ButtonCount] = {};
    static inline bool buttonDown[ButtonCount] = {};
    static inline bool buttonUp[ButtonCount] = {};
    static inline glm::vec2 position{0.0f};
};
