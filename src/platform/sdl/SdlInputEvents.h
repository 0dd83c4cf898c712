#pragma once

#include <SDL.h>

#include <algorithm>

#include <glm/vec2.hpp>

#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"

// Mouse buttons, mouse motion and keys, from SDL to the engine's input queue: the same in the
// window and in the browser page (touches are each backend's own). Mouse events SDL makes up
// from touches are left out, so a finger is never read twice.
class SdlInputEvents {
public:
    // A window point (top left, y down; CSS pixels in the page) -> screen pixels (bottom left,
    // y up), also when the drawing is larger than the window (high-density displays).
    static glm::vec2 WindowToScreen(SDL_Window* window, int x, int y) {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        const float sx = static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, ww));
        const float sy = static_cast<float>(Screen::height()) / static_cast<float>(std::max(1, wh));
        return {static_cast<float>(x) * sx,
                static_cast<float>(Screen::height()) - static_cast<float>(y) * sy};
    }

    // toScreen(x, y): a window point (top left, y down) -> screen pixels. Returns whether the
    // event was one of these kinds.
    template <class ToScreen>
    static bool Queue(const SDL_Event& e, const ToScreen& toScreen) {
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID) {
                    const int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                                       : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                                             : 2;
                    Input::QueuePointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down
                                                                       : PointerEvent::Kind::Up,
                                         button, toScreen(e.button.x, e.button.y)});
                }
                return true;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) {
                    Input::QueuePointer(
                        {PointerEvent::Kind::Move, 0, toScreen(e.motion.x, e.motion.y)});
                }
                return true;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (e.key.repeat == 0) {
                    Input::QueueKey(SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
                }
                return true;
            default:
                return false;
        }
    }
};
