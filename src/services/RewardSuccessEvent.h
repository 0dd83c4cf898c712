#pragma once

#include "platform/engine/ui/UIEvent.h"

// The reward actions of a reward-video button: a plain list of callbacks without arguments that
// the screen carrying the button fills (AddListener) and the button fires once the reward is
// earned.
class RewardSuccessEvent : public UIEvent {};
