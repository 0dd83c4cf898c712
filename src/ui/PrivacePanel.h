#pragma once

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"

class GameObject;

// The privacy notice: shown at every start until the player has pressed its button once, then
// never again on this installation (the flag is kept in the save). Shown again from the
// settings, once agreed to, it asks for nothing: its button just closes it.
class PrivacePanel : public Component {
public:
    static constexpr const char* kFirstNeedShowKey = "PrivacyFirstNeedShow";

    // 同意 while the notice is still due; 关闭 once it was agreed to.
    Ref<GameObject> okButton;
    Ref<GameObject> closeButton;

    // The notice is still due (the saved flag is not 0; due when absent).
    static bool FirstNeedShow();
    // Stores 1 or 0 and saves at once.
    static void SetFirstNeedShow(bool value);

    // The shared canvas starts: shows the notice while it is due (nothing without a canvas).
    static void FirstShow();

    // Shows the notice with the button its state asks for.
    void Show();
    // The notice's button: never again, and away with it.
    void OKButton();
    // Away without the player's agreement (the back key): still due at the next start.
    void Close();
};
