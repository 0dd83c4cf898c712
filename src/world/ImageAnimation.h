#pragma once

#include <string>
#include <vector>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"
#include "world/FrameStepper.h"

class AudioSource;
class Image;

// Flips the picture on its object through `spriteList`, one picture every `changeTime` game
// seconds, looping or stopping on the last one; each change may play one of the given sound
// players, chosen at random. Stop() freezes it on its current picture, Play() goes on.
class ImageAnimation : public Component {
public:
    std::vector<std::string> spriteList;  // sprite names, in showing order
    float changeTime = 0.3f;
    bool isLoop = true;
    bool playAwake = true;   // playing now
    float delayTime = 0.0f;  // before the first change; 0.02 s or less: none
    std::vector<Ref<AudioSource>> audioSourceList;

    void Play() { playAwake = true; }
    void Stop() { playAwake = false; }

    int index() const { return frames_.index(); }

protected:
    void Start() override;
    void Update() override;

private:
    void Show();

    Image* image_ = nullptr;  // on the same object: lives as long as this component
    FrameStepper frames_;
    float delayLeft_ = 0.0f;
};
