#pragma once

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"

class ChangeScenePane;
class GameObject;
class GoalPane;

// The top layer of the canvas: flying coins (copies of the inactive coin template), the scene
// cover and the goal banner.
class EffectPanel : public Component {
public:
    Ref<GameObject> coinFly;
    Ref<ChangeScenePane> changeScenePane;
    Ref<GoalPane> goalPane;

protected:
    void Awake() override;
};
