#include "platform/engine/audio/AudioOutput.h"

namespace {

class Silence final : public AudioOutput {
public:
    Voice Play(const SoundClip&, float, bool) override { return 0; }
    void Stop(Voice) override {}
    void Pause(Voice) override {}
    void Resume(Voice) override {}
    void SetVolume(Voice, float) override {}
    bool IsPlaying(Voice) const override { return false; }
};

AudioOutput* installed = nullptr;

}  // namespace

void AudioOutput::Use(AudioOutput* output) {
    installed = output;
}

AudioOutput& AudioOutput::Current() {
    static Silence silence;
    return installed != nullptr ? *installed : static_cast<AudioOutput&>(silence);
}
