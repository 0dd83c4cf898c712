#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/object/Component.h"
#include "platform/engine/ui/PointerHandler.h"

// A pointer handler made of callbacks, for objects that only need to hear an event or two
// (a touch layer's drag, a test probe). Only the kinds with a callback set are taken.
class PointerListener final : public Component, public PointerHandler {
public:
    using Callback = std::function<void(const PointerEventData&)>;
    Callback onEnter, onExit, onDown, onUp, onClick, onBeginDrag, onDrag, onEndDrag;

    std::uint32_t pointerEvents() const override {
        return (onEnter ? kPointerEnter : 0u) | (onExit ? kPointerExit : 0u) |
               (onDown ? kPointerDown : 0u) | (onUp ? kPointerUp : 0u) |
               (onClick ? kPointerClick : 0u) | (onBeginDrag ? kBeginDrag : 0u) |
               (onDrag ? kDrag : 0u) | (onEndDrag ? kEndDrag : 0u);
    }
    void OnPointerEnter(const PointerEventData& e) override { Call(onEnter, e); }
    void OnPointerExit(const PointerEventData& e) override { Call(onExit, e); }
    void OnPointerDown(const PointerEventData& e) override { Call(onDown, e); }
    void OnPointerUp(const PointerEventData& e) override { Call(onUp, e); }
    void OnPointerClick(const PointerEventData& e) override { Call(onClick, e); }
    void OnBeginDrag(const PointerEventData& e) override { Call(onBeginDrag, e); }
    void OnDrag(const PointerEventData& e) override { Call(onDrag, e); }
    void OnEndDrag(const PointerEventData& e) override { Call(onEndDrag, e); }

private:
    static void Call(const Callback& cb, const PointerEventData& e) {
        if (cb) {
            Callback copy = cb;  // the listener may replace itself while it runs
            copy(e);
        }
    }
};
