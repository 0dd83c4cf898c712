#pragma once

#include <cstdint>

class SoundClip;

// Where sound goes: the SDL backend's mixer, the headless run's recorder, or silence (until one
// is installed). Sound players (components) drive voices through it. Voice 0 is none.
class AudioOutput {
public:
    using Voice = std::uint32_t;

    virtual ~AudioOutput() = default;

    // Starts a clip; gives 0 and plays nothing when the clip is none.
    virtual Voice Play(const SoundClip& clip, float volume, bool loop) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual void Pause(Voice voice) = 0;
    virtual void Resume(Voice voice) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    // Playing and not paused.
    virtual bool IsPlaying(Voice voice) const = 0;

    // Installs the output (kept by the caller while installed); nullptr: silence.
    static void Use(AudioOutput* output);
    static AudioOutput& Current();
};
