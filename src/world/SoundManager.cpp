/*
 * Plays effects and music through three players and keeps two on/off switches in PlayerPrefs,
 * mirrored as bus mutes on the audio output. Awake sets up the singleton and then applies the
 * saved switches. The static play calls go through Instance() and return quietly without a manager
 * or an effect player.
 */
#include "world/SoundManager.h"

#include <string>

#include "platform/engine/Resources.h"
#include "platform/engine/audio/AudioOutput.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/SoundClip.h"
#include "platform/store/PlayerPrefs.h"

bool SoundManager::MusicOn() {
    return PlayerPrefs::GetInt(kMusicOnKey, 1) != 0;
}

bool SoundManager::SoundOn() {
    return PlayerPrefs::GetInt(kSoundOnKey, 1) != 0;
}

void SoundManager::SetMusicOn(bool on) {
    PlayerPrefs::SetInt(kMusicOnKey, on ? 1 : 0);
    PlayerPrefs::Save();
    AudioOutput::Current().SetBusMuted(AudioOutput::Bus::Music, !on);
}

void SoundManager::SetSoundOn(bool on) {
    PlayerPrefs::SetInt(kSoundOnKey, on ? 1 : 0);
    PlayerPrefs::Save();
    AudioOutput::Current().SetBusMuted(AudioOutput::Bus::Sound, !on);
}

void SoundManager::ApplySettings() {
    AudioOutput& out = AudioOutput::Current();
    out.SetBusMuted(AudioOutput::Bus::Music, !MusicOn());
    out.SetBusMuted(AudioOutput::Bus::Sound, !SoundOn());
}

void SoundManager::Awake() {
    // This class overrides Awake, so the base set-up runs just because of this call.
    SingletonComponent::Awake();
    // Before any player of the scene starts: the music must not sound for a frame.
    ApplySettings();
}

void SoundManager::PlayOneShot(std::string_view name) {
    SoundManager* manager = Instance();
    if (manager == nullptr || !manager->audioSource) {
        return;
    }
    // kFolder is a string_view, so the path is joined in a string of its own: "Pop" gives
    // "Sounds/Pop".
    std::string path(kFolder);
    path += name;
    const SoundClip clip = Resources::LoadSound(path);
    if (clip) {
        manager->audioSource->PlayOneShot(clip);
    }
}

void SoundManager::Play(const SoundClip& clip) {
    SoundManager* manager = Instance();
    if (manager == nullptr || !manager->audioSource) {
        return;
    }
    manager->audioSource->clip = clip;
    // Stopping first gives up the old position, so Play begins at the clip's start.
    manager->audioSource->Stop();
    manager->audioSource->Play();
}

void SoundManager::PlayPartyBGM() {
    // The two players are checked separately, so a scene with one track still works.
    if (normalBGM) {
        normalBGM->Pause();
    }
    if (partyBGM) {
        partyBGM->Play();
    }
}

void SoundManager::BackBGM() {
    if (normalBGM) {
        normalBGM->Play();  // a paused player resumes where it was
    }
    if (partyBGM) {
        partyBGM->Stop();
    }
}
