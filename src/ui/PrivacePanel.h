#pragma once

#include "platform/engine/object/Component.h"

// The privacy notice: shown at every start until the player has pressed its button once, then
// never again on this installation (the flag is kept in the save).
class PrivacePanel : public Component {
public:
    static constexpr const char* kFirstNeedShowKey = "PrivacyFirstNeedShow";

    // The notice is still due (the saved flag is not 0; due when absent).
    static bool FirstNeedShow();
    // Stores 1 or 0 and saves at once.
    static void SetFirstNeedShow(bool value);

    // The shared canvas starts: shows the notice while it is due (nothing without a canvas).
    static void FirstShow();

    void Show();
    // The notice's button: never again, and away with it.
    void OKButton();
    // Away without the player's agreement (the back key): still due at the next start.
    void Close();
};
