#pragma once

#include <vector>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"
#include "world/FrameStepper.h"

class GameObject;

// Shows one object of `nodeList` at a time, the next every `changeTime` game seconds, looping
// or stopping on the last one. The objects keep their scene state until the first change.
// Stop() freezes it on its current object, Play() goes on. `delayTime` is kept with the scene's
// values but not waited for: the first change comes `changeTime` after playing starts.
class NodeAnimation : public Component {
public:
    std::vector<Ref<GameObject>> nodeList;
    float changeTime = 0.3f;
    bool isLoop = true;
    bool playAwake = true;
    float delayTime = 0.0f;

    void Play() { playAwake = true; }
    void Stop() { playAwake = false; }

    int index() const { return frames_.index(); }

protected:
    void Update() override;

private:
    void Show();

    FrameStepper frames_;
};
