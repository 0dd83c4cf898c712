#pragma once

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/ui/PointerHandler.h"

class NPCController;
class RectTransform;

// The full-screen touch layer under the field panes: draws the finger's trail while it drags,
// and passes taps on the world to what was tapped (visitors, the gift box).
class FieldPane : public Component, public PointerHandler {
public:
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
    std::string lastTapTag_;
    Ref<NPCController> lastTappedNPC_;
};
