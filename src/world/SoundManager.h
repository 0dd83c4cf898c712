#pragma once

#include <string_view>

#include "core/SingletonComponent.h"
#include "platform/engine/object/Ref.h"

class AudioSource;
class SoundClip;

// The game's sounds: effects by name from the resources ("Sounds/" + name, looked up on every
// call), a given clip (the tutorial's voice lines), and the background music, normal or party.
// Every entry does nothing while there is no sound manager in the scene.
//
// The player's settings for music and sound (on unless switched off) are kept in the save and
// mute the mixer's music or effects bus as a whole, so no later track or volume undoes them.
class SoundManager : public SingletonComponent<SoundManager> {
public:
    // Saved integers: 0 off, anything else on (on when absent).
    static constexpr const char* kMusicOnKey = "SettingMusicOn";
    static constexpr const char* kSoundOnKey = "SettingSoundOn";

    static bool MusicOn();
    static bool SoundOn();
    // Store the choice (saved at once) and apply it to the mixer at once.
    static void SetMusicOn(bool on);
    static void SetSoundOn(bool on);
    // Puts the saved choices on the mixer (when the scene starts).
    static void ApplySettings();

    Ref<AudioSource> audioSource;  // effects and given clips
    Ref<AudioSource> normalBGM;
    Ref<AudioSource> partyBGM;

    static constexpr std::string_view kFolder = "Sounds/";

    // Plays "Sounds/" + name once on top of whatever plays; a name without a clip is silent.
    static void PlayOneShot(std::string_view name);
    // Makes `clip` the effect player's clip and plays it from its start, cutting the last one.
    static void Play(const SoundClip& clip);

    // A party starts: the normal music pauses, the party music plays.
    void PlayPartyBGM();
    // A party ends: the normal music resumes where it paused; the party music stops, so it
    // starts from its beginning next time.
    void BackBGM();

protected:
    void Awake() override;
};
