#pragma once

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/ui/PointerHandler.h"

class NPCController;
class RectTransform;

// The full-screen touch layer under the field panes: draws the finger's trail while it drags,
// and passes taps on the world to what was tapped (visitors, the gift box). A visitor is found
// where it is drawn, within a finger's width of its middle however small it stands. While a
// dialogue has the screen the world takes no taps.
class FieldPane : public Component, public PointerHandler {
public:
    // The least width and height a visitor takes taps over, in reference pixels (about 9 mm,
    // a fingertip, on a phone).
    static constexpr float kVisitorTapSide = 120.0f;

    Ref<RectTransform> trail;

    std::uint32_t pointerEvents() const override {
        return kPointerDown | kPointerClick | kBeginDrag | kDrag | kEndDrag;
    }
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

    // What the last tap on the world hit ("NPC", "GiftBox", or empty), for the dialogues.
    const std::string& lastTapTag() const { return lastTapTag_; }
    // The visitor the last tap found (none when it found none, or the visitor has left).
    NPCController* lastTappedNPC() const;

private:
    void TapVisitor(NPCController& visitor);

    std::string lastTapTag_;
    Ref<NPCController> lastTappedNPC_;
};
