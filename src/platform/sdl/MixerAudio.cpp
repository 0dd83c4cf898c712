/*
 * Plays sounds on a fixed set of SDL_mixer channels and gives callers voice numbers in place of
 * channel numbers. Play claims a free channel and records its voice, bus and asked volume in three
 * vectors indexed by channel; the other voice calls go through ChannelOf, which turns a stale
 * number into -1, so acting on a finished voice does nothing. Muting changes the mixer's volume
 * but keeps the asked one for later. Without a device the calls still work, yielding voice 0,
 * while play counts and mute flags are kept.
 */
#include "platform/sdl/MixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/engine/Log.h"
#include "platform/engine/audio/SoundClip.h"
#include "platform/sdl/StderrSieve.h"

namespace {

bool OpenDevice() {
    // Without a sound card ALSA writes its own complaints to the terminal; ours still show.
    StderrSieve quiet("ALSA lib ");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // Undoes the init above, so a failed attempt leaves nothing behind and the constructor can
        // call this again with another driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

int Volume(float v) {
    // Adding 0.5 rounds to the nearest of the mixer's steps up to 128: 0.7 gives 89.6, so 90.
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

MixerAudio::MixerAudio()
    : channelVoice_(Channels, 0),
      channelBus_(Channels, Bus::Sound),
      channelVolume_(Channels, 1.0f) {
    open_ = OpenDevice();
    if (!open_) {
        // Copied now, because the second attempt may overwrite SDL's error text.
        const std::string why = Mix_GetError();
        const char* asked = std::getenv("SDL_AUDIODRIVER");
        // If the dummy driver was already asked for, a retry would only repeat the same failure.
        if (asked == nullptr || std::string_view(asked) != "dummy") {
            // No sound card (a server, CI): SDL's dummy driver plays into nothing in real time,
            // so the game's sound logic runs the same.
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            open_ = OpenDevice();
            if (open_) {
                Log::Info("audio", "no sound device (" + why + "): sound goes to the dummy driver");
            }
        }
        if (!open_) {
            Log::Info("audio", "no sound device (" + why + "): the game runs silent");
        }
    }
    if (open_) {
        audioInit_ = true;
        Mix_AllocateChannels(Channels);
        const char* name = SDL_GetCurrentAudioDriver();
        driver_ = name != nullptr ? name : "";
        // SDL_mixer marks a paused channel with the SDL clock's milliseconds: a pause in the
        // clock's first millisecond would read as no pause at all.
        while (SDL_GetTicks() == 0)
            SDL_Delay(1);
    }
}

void MixerAudio::Suspend(bool suspended) {
    // A repeated Suspend(true) must stop here: it would find the channels already paused, record
    // none as held, and nothing would resume later.
    if (!open_ || suspended == suspended_) {
        return;
    }
    suspended_ = suspended;
    if (suspended) {
        heldBySuspend_.assign(Channels, false);
        for (int ch = 0; ch < Channels; ++ch) {
            // SDL_mixer reports a paused channel as playing too, so both tests are needed to leave
            // out voices the game paused itself.
            if (Mix_Playing(ch) != 0 && Mix_Paused(ch) == 0) {
                heldBySuspend_[static_cast<std::size_t>(ch)] = true;
                Mix_Pause(ch);
            }
        }
        return;
    }
    for (int ch = 0; ch < Channels; ++ch) {
        if (heldBySuspend_[static_cast<std::size_t>(ch)]) {
            Mix_Resume(ch);
        }
    }
    heldBySuspend_.clear();
}

MixerAudio::~MixerAudio() {
    // Deregisters only if this object is the current output, so one installed since stays in
    // place.
    if (AudioOutput* self = this; &AudioOutput::Current() == self) {
        AudioOutput::Use(nullptr);
    }
    if (open_) {
        // Playback stops before the chunks it reads from are freed.
        Mix_HaltChannel(-1);
    }
    for (auto& [file, chunk] : chunks_) {
        if (chunk != nullptr)
            Mix_FreeChunk(chunk);
    }
    if (open_) {
        Mix_CloseAudio();
    }
    if (audioInit_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::Load(const SoundClip& clip) {
    auto it = chunks_.find(clip.file());
    if (it != chunks_.end())
        return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.file().c_str());
    if (chunk == nullptr) {
        Log::Error("audio", "cannot load " + clip.file() + ": " + Mix_GetError());
    }
    // A failed load is stored as nullptr as well, so a bad file is read and logged once, not at
    // each play.
    chunks_.emplace(clip.file(), chunk);
    return chunk;
}

AudioOutput::Voice MixerAudio::Play(const SoundClip& clip, float volume, bool loop, Bus bus) {
    if (!clip)
        return 0;
    // Counted before the device, load and channel checks, so PlayCount also includes plays that
    // are silent or dropped.
    ++counts_[clip.path()];
    if (!open_)
        return 0;
    Mix_Chunk* chunk = Load(clip);
    if (chunk == nullptr)
        return 0;
    // The channel's volume is set before it plays, so a voice on a muted bus is silent from its
    // first sample.
    const int free = Mix_GroupAvailable(-1);
    if (free < 0 || free >= Channels) {
        return 0;  // every channel busy: a one-shot is dropped rather than cutting another
    }
    Mix_Volume(free, BusMuted(bus) ? 0 : Volume(volume));
    const int channel = Mix_PlayChannel(free, chunk, loop ? -1 : 0);
    if (channel != free) {
        return 0;
    }
    const auto c = static_cast<std::size_t>(channel);
    // Recorded only once playback has started. Overwriting the channel's old voice number is what
    // retires it: ChannelOf no longer finds it.
    channelBus_[c] = bus;
    // The asked volume is kept even on a muted bus, so SetBusMuted can restore it.
    channelVolume_[c] = volume;
    const Voice voice = next_++;
    channelVoice_[c] = voice;
    return voice;
}

// Finds the channel a voice still occupies, paused or not; -1 for voice 0, a finished voice or one
// whose channel was reused.
int MixerAudio::ChannelOf(Voice voice) const {
    if (voice == 0 || !open_)
        return -1;
    for (int c = 0; c < Channels; ++c) {
        if (channelVoice_[static_cast<std::size_t>(c)] == voice) {
            // A channel that finished and was not reused still names its last voice.
            return Mix_Playing(c) != 0 ? c : -1;
        }
    }
    return -1;
}

void MixerAudio::Stop(Voice voice) {
    if (const int c = ChannelOf(voice); c >= 0) {
        Mix_HaltChannel(c);
        channelVoice_[static_cast<std::size_t>(c)] = 0;
    }
}

void MixerAudio::Pause(Voice voice) {
    if (const int c = ChannelOf(voice); c >= 0)
        Mix_Pause(c);
}

void MixerAudio::Resume(Voice voice) {
    if (const int c = ChannelOf(voice); c >= 0)
        Mix_Resume(c);
}

void MixerAudio::SetVolume(Voice voice, float volume) {
    if (const int c = ChannelOf(voice); c >= 0) {
        channelVolume_[static_cast<std::size_t>(c)] = volume;
        // On a muted bus the new volume is only remembered, and is heard after unmuting.
        Mix_Volume(c, BusMuted(channelBus_[static_cast<std::size_t>(c)]) ? 0 : Volume(volume));
    }
}

void MixerAudio::SetBusMuted(Bus bus, bool muted) {
    // Stored even without a device, so BusMuted answers the same when silent.
    muted_[static_cast<int>(bus)] = muted;
    if (!open_)
        return;
    for (int c = 0; c < Channels; ++c) {
        const auto i = static_cast<std::size_t>(c);
        if (channelVoice_[i] != 0 && channelBus_[i] == bus)
            Mix_Volume(c, muted ? 0 : Volume(channelVolume_[i]));
    }
}

float MixerAudio::MixVolume(Voice voice) const {
    const int c = ChannelOf(voice);
    if (c < 0 || Mix_Paused(c) != 0)
        return 0.0f;
    // A volume of -1 queries without changing. The result is in the mixer's steps: 0.3 asked is
    // set as 38 and reads back as 38/128, about 0.297.
    return static_cast<float>(Mix_Volume(c, -1)) / static_cast<float>(MIX_MAX_VOLUME);
}

bool MixerAudio::IsPlaying(Voice voice) const {
    const int c = ChannelOf(voice);
    return c >= 0 && Mix_Paused(c) == 0;
}

bool MixerAudio::IsPaused(Voice voice) const {
    const int c = ChannelOf(voice);
    return c >= 0 && Mix_Paused(c) != 0;
}

int MixerAudio::PlayCount(std::string_view pathOrName) const {
    int n = 0;
    for (const auto& [path, count] : counts_) {
        const std::size_t slash = path.rfind('/');
        const std::string_view name = slash == std::string::npos
                                          ? std::string_view(path)
                                          : std::string_view(path).substr(slash + 1);
        // A bare name adds up all folders: "A/x" played twice and "B/x" three times give 5 for
        // "x". A path without a slash equals its own name but is still added once.
        if (path == pathOrName || name == pathOrName)
            n += count;
    }
    return n;
}
