#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL_mixer.h>

#include "platform/engine/audio/AudioOutput.h"

// The game's sound through SDL_mixer. Every voice is a mixer channel: one-shots share the
// pool, and looped voices (the normal and the party music, the tutorial voice) hold a
// channel each, so both music tracks keep their place while paused. Clips are decoded from
// their file on first play and kept. Without a sound device it retries with SDL's dummy
// driver, and failing that runs silent; either is said once in the log.
class MixerAudio final : public AudioOutput {
public:
    MixerAudio();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // Whether a device (real or dummy) is open; false: silent.
    bool open() const { return open_; }
    const std::string& driver() const { return driver_; }

    using AudioOutput::Play;
    Voice Play(const SoundClip& clip, float volume, bool loop, Bus bus) override;
    void Stop(Voice voice) override;
    void Pause(Voice voice) override;
    void Resume(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    bool IsPlaying(Voice voice) const override;
    bool IsPaused(Voice voice) const;
    // A muted bus's channels are set to no volume in the mixer (and back when unmuted).
    void SetBusMuted(Bus bus, bool muted) override;
    bool BusMuted(Bus bus) const override { return muted_[static_cast<int>(bus)]; }
    // The volume the mixer plays a voice at now (0 to 1): 0 on a muted bus or when not playing.
    float MixVolume(Voice voice) const;

    // The whole output held (true: the window went to the background) or let go again: the
    // voices playing stop where they are and go on from there; those the game had paused
    // stay paused.
    void Suspend(bool suspended);
    bool suspended() const { return suspended_; }

    // How many times a clip was started, by resource path ("Sounds/按钮") or name ("按钮").
    int PlayCount(std::string_view pathOrName) const;

    static constexpr int Channels = 32;

private:
    int ChannelOf(Voice voice) const;
    Mix_Chunk* Load(const SoundClip& clip);

    bool open_ = false;
    bool audioInit_ = false;
    std::string driver_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by file; nullptr: failed to load
    std::unordered_map<std::string, int> counts_;         // by resource path
    std::vector<Voice> channelVoice_;                     // the voice each channel plays
    std::vector<Bus> channelBus_;                         // and its bus
    std::vector<float> channelVolume_;                    // and the volume asked for it
    bool muted_[kBusCount] = {};
    Voice next_ = 1;
    bool suspended_ = false;
    std::vector<bool> heldBySuspend_;  // channels Suspend paused (playing, not paused by the game)
};
