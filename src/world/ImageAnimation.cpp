/*
 * Steps a sprite index on game time and, when the stepper reports a change, puts the new sprite on
 * the picture and may start a sound. Start rewinds the stepper and arms the delay. Update runs
 * that delay down before it feeds the stepper.
 */
#include "world/ImageAnimation.h"

#include "platform/engine/Random.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Image.h"

namespace {

// A start delay this short is not waited for.
constexpr float kNoDelay = 0.02f;

}  // namespace

void ImageAnimation::Start() {
    image_ = GetComponent<Image>();
    frames_.Rewind();
    if (image_ != nullptr && !spriteList.empty()) {
        image_->sprite = spriteList.front();
    }
    if (delayTime > kNoDelay) {
        delayLeft_ = delayTime;
    }
}

void ImageAnimation::Update() {
    if (delayLeft_ > 0.0f) {
        // The delay also runs down while playAwake is false. The frame that ends it returns too,
        // so its overshoot is dropped: with 0.05 left and a frame of 0.1, stepping begins on the
        // next frame.
        delayLeft_ -= Time::deltaTime();
        return;
    }
    if (!playAwake) {
        return;
    }
    if (frames_.Advance(Time::deltaTime(), changeTime, static_cast<int>(spriteList.size()),
                        isLoop)) {
        Show();
    }
}

void ImageAnimation::Show() {
    const int index = frames_.index();
    if (image_ != nullptr && index >= 0 && index < static_cast<int>(spriteList.size())) {
        image_->sprite = spriteList[static_cast<std::size_t>(index)];
    }
    if (!audioSourceList.empty()) {
        const int pick = Random::Range(0, static_cast<int>(audioSourceList.size()));
        if (const Ref<AudioSource>& player = audioSourceList[static_cast<std::size_t>(pick)]) {
            player->Play();
        }
    }
}
