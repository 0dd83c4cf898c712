#pragma once

#include <vector>

#include "platform/engine/audio/AudioOutput.h"
#include "platform/engine/audio/SoundClip.h"
#include "platform/engine/object/Component.h"

// A sound player on a scene object, over the installed AudioOutput: one clip of its own (Play,
// Pause, UnPause, Stop, loop, volume, isPlaying) and one-shots layered on top (PlayOneShot, not
// cut by Play; Stop and Pause apply to them too). Disabling or destroying the player stops it.
class AudioSource final : public Component {
public:
    SoundClip clip;
    bool loop = false;
    bool playOnAwake = false;
    // The mix's bus its voices go to (the music players: Music), muted there as a whole.
    AudioOutput::Bus bus = AudioOutput::Bus::Sound;

    float volume() const { return volume_; }
    void SetVolume(float value);

    // Plays `clip` from its start, cutting what the player's own clip was playing; a paused
    // player resumes instead (the party music's end resumes the normal music this way).
    void Play();
    // Plays a clip once on top of whatever plays (volumeScale x volume).
    void PlayOneShot(const SoundClip& oneShot, float volumeScale = 1.0f);
    void Pause();
    // Resumes after Pause, where it was.
    void UnPause();
    void Stop();
    // The player's own clip is playing (not paused, not stopped).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }

    // Ducking the music: while something plays over the game (a full-screen ad), every looping
    // player sounds at `factor` (0 to 1) of its volume; 1 ends the ducking. Applies at once to
    // what plays and to what starts meanwhile.
    static void SetMusicDuck(float factor);
    static float musicDuck() { return duck_; }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PruneOneShots();
    float OwnVoiceVolume() const { return loop ? volume_ * duck_ : volume_; }

    AudioOutput::Voice voice_ = 0;
    std::vector<AudioOutput::Voice> oneShots_;
    float volume_ = 1.0f;
    bool paused_ = false;
    bool listed_ = false;
    static inline float duck_ = 1.0f;
    static inline std::vector<AudioSource*> live_;  // awake players, for the ducking
};
