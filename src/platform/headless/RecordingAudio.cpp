/*
 * Plays nothing and keeps the books in two places that share a voice number: voices_ holds each
 * voice's state, played_ the log of starts with its volumes. Play writes both; Stop, Pause and
 * Resume change only the state, SetVolume only the log. Loudest joins the two, so a voice whose
 * log entry was cleared no longer counts there, though IsPlaying still reports it.
 */
#include "platform/headless/RecordingAudio.h"

#include <algorithm>

#include "platform/engine/audio/SoundClip.h"

AudioOutput::Voice RecordingAudio::Play(const SoundClip& clip, float volume, bool loop, Bus bus) {
    // An empty clip is not logged and gives 0, which no started voice has because next_ begins at
    // 1.
    if (!clip) {
        return 0;
    }
    Voice voice = next_++;
    voices_[voice] = State::Playing;
    played_.push_back({clip.path(), volume, loop, voice, bus});
    return voice;
}

float RecordingAudio::Loudest() const {
    return std::max(Loudest(Bus::Sound), Loudest(Bus::Music));
}

float RecordingAudio::Loudest(Bus bus) const {
    // The mute is applied on reading, so the logged volumes count again once the bus is unmuted.
    if (BusMuted(bus)) {
        return 0.0f;
    }
    float loudest = 0.0f;
    for (const Played& p : played_) {
        if (p.bus == bus && IsPlaying(p.voice)) {
            loudest = std::max(loudest, p.volume);
        }
    }
    return loudest;
}

void RecordingAudio::Stop(Voice voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        // Stopped is final: Pause needs Playing and Resume needs Paused.
        it->second = State::Stopped;
    }
}

void RecordingAudio::Pause(Voice voice) {
    if (auto it = voices_.find(voice); it != voices_.end() && it->second == State::Playing) {
        it->second = State::Paused;
    }
}

void RecordingAudio::Resume(Voice voice) {
    if (auto it = voices_.find(voice); it != voices_.end() && it->second == State::Paused) {
        it->second = State::Playing;
    }
}

void RecordingAudio::SetVolume(Voice voice, float volume) {
    for (Played& p : played_) {
        if (p.voice == voice) {
            p.volume = volume;
        }
    }
}

bool RecordingAudio::IsPlaying(Voice voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second == State::Playing;
}

bool RecordingAudio::IsPaused(Voice voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second == State::Paused;
}

std::vector<std::string> RecordingAudio::PlayedPaths() const {
    std::vector<std::string> out;
    out.reserve(played_.size());
    for (const Played& p : played_) {
        out.push_back(p.path);
    }
    return out;
}

int RecordingAudio::Count(std::string_view pathOrName) const {
    int n = 0;
    for (const Played& p : played_) {
        const std::size_t slash = p.path.rfind('/');
        const std::string_view name = slash == std::string::npos
                                          ? std::string_view(p.path)
                                          : std::string_view(p.path).substr(slash + 1);
        // A path without a slash matches both ways but still counts once.
        n += (p.path == pathOrName || name == pathOrName) ? 1 : 0;
    }
    return n;
}
