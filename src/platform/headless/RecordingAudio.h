#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/audio/AudioOutput.h"

// The headless run's audio output: plays nothing, records every clip started (by resource path)
// and keeps each voice's state, so tests can assert what was heard. Clips have no length here: a
// voice plays until it is stopped.
class RecordingAudio final : public AudioOutput {
public:
    struct Played {
        std::string path;     // "Sounds/金币"
        float volume = 1.0f;  // as asked for, before the bus's mute
        bool loop = false;
        Voice voice = 0;
        Bus bus = Bus::Sound;
    };

    using AudioOutput::Play;
    Voice Play(const SoundClip& clip, float volume, bool loop, Bus bus) override;
    void Stop(Voice voice) override;
    void Pause(Voice voice) override;
    void Resume(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    bool IsPlaying(Voice voice) const override;
    bool IsPaused(Voice voice) const;
    void SetBusMuted(Bus bus, bool muted) override { muted_[static_cast<int>(bus)] = muted; }
    bool BusMuted(Bus bus) const override { return muted_[static_cast<int>(bus)]; }

    // What the mix holds now: the loudest volume among the voices playing (on one bus, or on
    // any), a muted bus counting as silence; 0 when nothing is heard.
    float Loudest() const;
    float Loudest(Bus bus) const;

    const std::vector<Played>& played() const { return played_; }
    // The resource paths played, in order.
    std::vector<std::string> PlayedPaths() const;
    // How many times a clip was started, by resource path or by clip name ("金币").
    int Count(std::string_view pathOrName) const;
    void Clear() { played_.clear(); }

private:
    enum class State { Playing, Paused, Stopped };
    std::vector<Played> played_;
    std::unordered_map<Voice, State> voices_;
    Voice next_ = 1;
    bool muted_[kBusCount] = {};
};
