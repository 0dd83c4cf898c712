/*
 * Turns queued key and pointer events into state that stays fixed for a frame. The queue calls
 * only store events; BeginFrame clears the previous frame's edges, then replays the queues in
 * order, comparing each event with what is held to decide whether it is a real press or release.
 * While the overlay is on, the same queues are handed to it instead and the game's state stays
 * empty of presses. All state is static, so Reset must run before a new engine run.
 */
#include "platform/engine/Input.h"

#include <algorithm>
#include <cctype>

namespace {

// Case is folded through unsigned char because toupper is undefined for negative char values.
bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

bool Has(const std::vector<std::string>& keys, std::string_view key) {
    return std::any_of(keys.begin(), keys.end(),
                       [key](const std::string& k) { return SameKey(k, key); });
}

void Remove(std::vector<std::string>& keys, std::string_view key) {
    std::erase_if(keys, [key](const std::string& k) { return SameKey(k, key); });
}

// Guards the button arrays: queries with an index outside 0 to 2 answer false instead of reading
// past the end.
bool ValidButton(int button) {
    return button >= 0 && button < Input::ButtonCount;
}

}  // namespace

bool Input::GetKeyDown(std::string_view key) {
    return Has(wentDown, key);
}
bool Input::GetOverlayKeyDown(std::string_view key) {
    return Has(overlayWentDown, key);
}
bool Input::GetKey(std::string_view key) {
    return Has(held, key);
}
bool Input::GetKeyUp(std::string_view key) {
    return Has(wentUp, key);
}

bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && buttonDown[button];
}
bool Input::GetMouseButton(int button) {
    return ValidButton(button) && buttonHeld[button];
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && buttonUp[button];
}

bool Input::IsKeyName(std::string_view key) {
    // The names the window backend gives keys that one word can name (SDL's key names).
    static constexpr std::string_view named[] = {
        "Space", "Escape",   "Return", "Tab",      "Backspace", "Delete",      "Insert",
        "Home",  "End",      "PageUp", "PageDown", "Left",      "Right",       "Up",
        "Down",  "CapsLock", "Pause",  "Menu",     "AC Back",   "Keypad Enter"};
    if (key.empty())
        return false;
    if (key.size() == 1) {
        const unsigned char c = static_cast<unsigned char>(key[0]);
        return std::isalnum(c) != 0 ||
               std::string_view("-=[]\\;',./`").find(key[0]) != std::string_view::npos;
    }
    // A lone "F" was already accepted above as a letter. At most two digits remain, so n cannot
    // overflow: "F12" builds 1, then 12, while "F0" and "F25" fail the range check.
    if ((key[0] == 'F' || key[0] == 'f') && key.size() <= 3) {
        int n = 0;
        for (char c : key.substr(1)) {
            if (c < '0' || c > '9')
                return false;
            n = n * 10 + (c - '0');
        }
        return n >= 1 && n <= 24;
    }
    return std::any_of(std::begin(named), std::end(named),
                       [key](std::string_view name) { return SameKey(name, key); });
}

bool Input::anyKeyDown() {
    return !wentDown.empty() ||
           std::any_of(std::begin(buttonDown), std::end(buttonDown), [](bool b) { return b; });
}

void Input::QueueKey(std::string_view key, bool down) {
    if (!key.empty()) {
        queuedKeys.push_back({std::string(key), down});
    }
}

void Input::QueuePointer(PointerEvent event) {
    queuedPointer.push_back(event);
}

void Input::SetOverlay(bool on) {
    // Only the switch from off to on clears held state, so repeated calls change nothing. A
    // release that arrives after the overlay closes then finds nothing held and reports no key or
    // button up.
    if (on && !overlayOn) {
        held.clear();
        std::fill(std::begin(buttonHeld), std::end(buttonHeld), false);
    }
    overlayOn = on;
}

void Input::BeginFrame() {
    wentDown.clear();
    wentUp.clear();
    frameEvents.clear();
    overlayEvents.clear();
    overlayWentDown.clear();
    std::fill(std::begin(buttonDown), std::end(buttonDown), false);
    std::fill(std::begin(buttonUp), std::end(buttonUp), false);

    if (overlayOn) {
        // The keys and the pointer go to the overlay alone.
        for (KeyEvent& e : queuedKeys) {
            // The overlay has no held list, so duplicates are merged within one frame only; a key
            // that repeats its down event in a later frame is reported again.
            if (e.down && !Has(overlayWentDown, e.key)) {
                overlayWentDown.push_back(std::move(e.key));
            }
        }
        queuedKeys.clear();
        // overlayEvents was emptied above, so the swap also leaves the pointer queue empty. The
        // game's pointer position is not updated on this path.
        overlayEvents.swap(queuedPointer);
        return;
    }

    for (KeyEvent& e : queuedKeys) {
        if (e.down) {
            // A down event for a key already held, such as a keyboard repeat, is ignored. A press
            // and release queued in the same frame set both wentDown and wentUp, and the key ends
            // up not held.
            if (!Has(held, e.key)) {
                held.push_back(e.key);
                wentDown.push_back(e.key);
            }
        } else if (Has(held, e.key)) {
            Remove(held, e.key);
            wentUp.push_back(std::move(e.key));
        }
    }
    queuedKeys.clear();

    for (const PointerEvent& e : queuedPointer) {
        // Position follows every event, and the event is passed on below even when its button is
        // out of range or its edge is ignored.
        position = e.position;
        if (ValidButton(e.button)) {
            if (e.kind == PointerEvent::Kind::Down && !buttonHeld[e.button]) {
                buttonHeld[e.button] = true;
                buttonDown[e.button] = true;
            } else if (e.kind == PointerEvent::Kind::Up && buttonHeld[e.button]) {
                buttonHeld[e.button] = false;
                buttonUp[e.button] = true;
            }
        }
        frameEvents.push_back(e);
    }
    queuedPointer.clear();
}

void Input::Reset() {
    queuedKeys.clear();
    queuedPointer.clear();
    held.clear();
    wentDown.clear();
    wentUp.clear();
    frameEvents.clear();
    overlayEvents.clear();
    overlayWentDown.clear();
    overlayOn = false;
    std::fill(std::begin(buttonHeld), std::end(buttonHeld), false);
    std::fill(std::begin(buttonDown), std::end(buttonDown), false);
    std::fill(std::begin(buttonUp), std::end(buttonUp), false);
    position = glm::vec2(0.0f);
}
