#include "world/SoundManager.h"

#include <string>

#include "platform/engine/Resources.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/SoundClip.h"

void SoundManager::PlayOneShot(std::string_view name) {
    SoundManager* manager = Instance();
    if (manager == nullptr || !manager->audioSource) {
        return;
    }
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
    manager->audioSource->Stop();
    manager->audioSource->Play();
}

void SoundManager::PlayPartyBGM() {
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
