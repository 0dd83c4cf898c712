#pragma once

#include <cstdint>

#include "platform/engine/ui/PointerEventData.h"

// Pointer events a component takes: derive from PointerHandler besides Component, override the
// calls you want and say which in pointerEvents(). An event goes to the nearest object, from the
// element under the pointer upwards, with a component that takes that kind (enter and exit go to
// every object entered or left, not upwards). See EventSystem.
enum PointerEventKind : std::uint32_t {
    kPointerEnter = 1u << 0,
    kPointerExit = 1u << 1,
    kPointerDown = 1u << 2,
    kPointerUp = 1u << 3,
    kPointerClick = 1u << 4,
    kBeginDrag = 1u << 5,
    kDrag = 1u << 6,
    kEndDrag = 1u << 7,
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // The PointerEventKind bits this handler takes.
    virtual std::uint32_t pointerEvents() const = 0;

    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};
