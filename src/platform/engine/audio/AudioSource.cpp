/*
 * Drives one voice for the player's own clip and a list of one-shot voices, through the output
 * installed at the time of each call. A voice_ of 0 means no own voice, and one paused_ flag
 * covers both kinds. Awake enters the player in live_, through which the duck reaches it, and
 * OnDestroy must take it out again or a dangling pointer would stay there.
 */
#include "platform/engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

namespace {
// One-shots tracked for Stop/Pause; older ones are left to end by themselves.
constexpr std::size_t kMaxOneShots = 32;
}  // namespace

void AudioSource::Awake() {
    live_.push_back(this);
    listed_ = true;
    if (playOnAwake && clip) {
        Play();
    }
}

void AudioSource::SetVolume(float value) {
    // Changes only the player's own voice; one-shots already playing keep the volume they started
    // with.
    volume_ = std::clamp(value, 0.0f, 1.0f);
    if (voice_ != 0) {
        AudioOutput::Current().SetVolume(voice_, OwnVoiceVolume());
    }
}

void AudioSource::SetMusicDuck(float factor) {
    // std::clamp would let NaN through, so a factor that is not finite counts as 1, no ducking.
    const float next = std::isfinite(factor) ? std::clamp(factor, 0.0f, 1.0f) : 1.0f;
    if (next == duck_) {
        return;
    }
    duck_ = next;
    AudioOutput& out = AudioOutput::Current();
    for (AudioSource* source : live_) {
        // The same condition as in OwnVoiceVolume: only looping clips duck. Volume 0.8 at factor
        // 0.25 sounds at 0.2.
        if (source->voice_ != 0 && source->loop) {
            out.SetVolume(source->voice_, source->OwnVoiceVolume());
        }
    }
}

void AudioSource::Play() {
    AudioOutput& out = AudioOutput::Current();
    if (paused_ && voice_ != 0) {
        UnPause();  // a paused player resumes where it was
        return;
    }
    if (voice_ != 0) {
        out.Stop(voice_);
        voice_ = 0;
    }
    paused_ = false;
    if (clip) {
        voice_ = out.Play(clip, OwnVoiceVolume(), loop, bus);
    }
}

void AudioSource::PlayOneShot(const SoundClip& oneShot, float volumeScale) {
    if (!oneShot) {
        return;
    }
    PruneOneShots();
    // Volume 0.5 with scale 3 gives 1.5, clamped to 1. The duck is not applied to one-shots.
    const AudioOutput::Voice v = AudioOutput::Current().Play(
        oneShot, std::clamp(volume_ * volumeScale, 0.0f, 1.0f), false, bus);
    if (v != 0) {
        // The oldest voice is only forgotten, not stopped: it plays on, out of reach of Stop and
        // Pause.
        if (oneShots_.size() >= kMaxOneShots) {
            oneShots_.erase(oneShots_.begin());
        }
        oneShots_.push_back(v);
    }
}

void AudioSource::PruneOneShots() {
    AudioOutput& out = AudioOutput::Current();
    // Paused voices also report as not playing, so nothing is dropped while paused; otherwise
    // UnPause could not resume them.
    std::erase_if(oneShots_, [&](AudioOutput::Voice v) { return !out.IsPlaying(v) && !paused_; });
}

void AudioSource::Pause() {
    AudioOutput& out = AudioOutput::Current();
    if (voice_ != 0) {
        out.Pause(voice_);
    }
    for (AudioOutput::Voice v : oneShots_) {
        out.Pause(v);
    }
    paused_ = voice_ != 0 || !oneShots_.empty();
}

void AudioSource::UnPause() {
    if (!paused_) {
        return;
    }
    AudioOutput& out = AudioOutput::Current();
    if (voice_ != 0) {
        out.Resume(voice_);
    }
    for (AudioOutput::Voice v : oneShots_) {
        out.Resume(v);
    }
    paused_ = false;
}

void AudioSource::Stop() {
    AudioOutput& out = AudioOutput::Current();
    if (voice_ != 0) {
        out.Stop(voice_);
        voice_ = 0;
    }
    for (AudioOutput::Voice v : oneShots_) {
        out.Stop(v);
    }
    oneShots_.clear();
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    // voice_ keeps its number after a clip ends by itself, so the output has to be asked.
    return voice_ != 0 && !paused_ && AudioOutput::Current().IsPlaying(voice_);
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
    if (listed_) {
        std::erase(live_, this);
        listed_ = false;
    }
}
