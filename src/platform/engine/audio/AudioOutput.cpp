/*
 * Holds the one installed output and hands it out, falling back to a silent one, so callers need
 * no null check. The installed pointer is not owned here.
 */
#include "platform/engine/audio/AudioOutput.h"

namespace {

class Silence final : public AudioOutput {
public:
    Voice Play(const SoundClip&, float, bool, Bus) override { return 0; }
    void Stop(Voice) override {}
    void Pause(Voice) override {}
    void Resume(Voice) override {}
    void SetVolume(Voice, float) override {}
    bool IsPlaying(Voice) const override { return false; }
    // The flags are kept even in silence, so BusMuted reads back what was set.
    void SetBusMuted(Bus bus, bool muted) override { muted_[static_cast<int>(bus)] = muted; }
    bool BusMuted(Bus bus) const override { return muted_[static_cast<int>(bus)]; }

private:
    bool muted_[kBusCount] = {};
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
