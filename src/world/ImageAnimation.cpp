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
    index_ = 0;
    if (image_ != nullptr && !spriteList.empty()) {
        image_->sprite = spriteList.front();
    }
    if (delayTime > kNoDelay) {
        delayLeft_ = delayTime;
    }
}

void ImageAnimation::Update() {
    if (delayLeft_ > 0.0f) {
        delayLeft_ -= Time::deltaTime();
        return;
    }
    if (!playAwake) {
        return;
    }
    elapsed_ += Time::deltaTime();
    if (elapsed_ < changeTime) {
        return;
    }
    elapsed_ = 0.0f;
    const int count = static_cast<int>(spriteList.size());
    if (index_ + 1 < count) {
        ++index_;
    } else if (isLoop) {
        index_ = 0;
    }
    Show();
}

void ImageAnimation::Show() {
    if (image_ != nullptr && index_ >= 0 && index_ < static_cast<int>(spriteList.size())) {
        image_->sprite = spriteList[static_cast<std::size_t>(index_)];
    }
    if (!audioSourceList.empty()) {
        const int pick = Random::Range(0, static_cast<int>(audioSourceList.size()));
        if (const Ref<AudioSource>& player = audioSourceList[static_cast<std::size_t>(pick)]) {
            player->Play();
        }
    }
}
