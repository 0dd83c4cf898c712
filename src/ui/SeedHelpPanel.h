#pragma once

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"

class Text;
class UIView;

// Explains the seeds' bonus: the output percentage each seed adds and what all the player's
// seeds add together.
class SeedHelpPanel : public Component {
public:
    UIView* uiView = nullptr;
    Ref<Text> addPerText;
    Ref<Text> currentText;

    // The bonus per seed in whole percent, rounded up (0.02 gives 2).
    static int SeedPercent();

    void Show();
    void Hide();

protected:
    void Awake() override;
};
