#pragma once

#include "platform/engine/object/Component.h"

class BackKeyTarget;

// The back key of a phone (Escape on a keyboard): closes the top-most open panel or popup, as
// drawn (the shared canvas's popups over the game canvas's panels, later siblings over earlier
// ones). With nothing open it does nothing: the game saves every frame and needs no quit
// question.
class BackKey : public Component {
public:
    static constexpr const char* kKey = "Escape";
    // The name SDL gives a phone's own back key.
    static constexpr const char* kPhoneBackKey = "AC Back";

    // The open target drawn in front of all others, or nullptr.
    static BackKeyTarget* TopMost();
    // Closes the top-most open panel; whether there was one.
    static bool Back();

protected:
    void Update() override;
};
