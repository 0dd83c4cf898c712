#pragma once

#include <cstdint>

class SoundClip;

// Where sound goes: the SDL backend's mixer, the headless run's recorder, or silence (until one
// is installed). Sound players (components) drive voices through it. Voice 0 is none.
//
// Every voice plays on a bus, the music's or the sound effects'. A muted bus is silent in the
// mix: its voices play on (the music keeps its place) at no volume, whatever volume is asked
// for them later, and voices started on it meanwhile start silent, until the bus is unmuted.
class AudioOutput {
public:
    using Voice = std::uint32_t;
    enum class Bus : std::uint8_t { Sound = 0, Music = 1 };
    static constexpr int kBusCount = 2;

    virtual ~AudioOutput() = default;

    // Starts a clip on a bus; gives 0 and plays nothing when the clip is none.
    virtual Voice Play(const SoundClip& clip, float volume, bool loop, Bus bus) = 0;
    // On the sound effects' bus.
    Voice Play(const SoundClip& clip, float volume, bool loop) {
        return Play(clip, volume, loop, Bus::Sound);
    }
    virtual void Stop(Voice voice) = 0;
    virtual void Pause(Voice voice) = 0;
    virtual void Resume(Voice voice) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    // Playing and not paused.
    virtual bool IsPlaying(Voice voice) const = 0;
    virtual void SetBusMuted(Bus bus, bool muted) = 0;
    virtual bool BusMuted(Bus bus) const = 0;

    // Installs the output (kept by the caller while installed); nullptr: silence.
    static void Use(AudioOutput* output);
    static AudioOutput& Current();
};
