/*
 * Checks that one shared duck factor scales looping sources, while a one-shot effect keeps its
 * full volume. Sources play through a headless runner whose audio records each sound's path and
 * current volume, and the test looks volumes up by path. The factor and the resource root are
 * shared by the whole process, so both are put back at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/SoundClip.h"
#include "platform/engine/object/GameObject.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

// Gives the volume of the first recorded sound with this path, or -1 if there is none, which no
// expected volume can equal.
float VolumeOf(const RecordingAudio& audio, const std::string& path) {
    for (const RecordingAudio::Played& p : audio.played()) {
        if (p.path == path) {
            return p.volume;
        }
    }
    return -1.0f;
}

}  // namespace

TEST(MusicDuck, LoopingPlayersSoundQuieterWhileDuckedAndEffectsAreLeftAlone) {
    const std::filesystem::path previousRoot = Resources::Root();
    Resources::Clear();
    Resources::SetRoot(std::filesystem::path(VELMORA_TEST_BINARY_DIR) / ".." / "assets");
    {
        // The scope ends the runner before the resource root is changed back.
        HeadlessRunner run;
        AudioSource* music = nullptr;
        AudioSource* effects = nullptr;
        AudioSource* party = nullptr;
        run.LoadScene("Sound", [&](Scene& scene) {
            music = &scene.CreateGameObject("Music").AddComponent<AudioSource>();
            effects = &scene.CreateGameObject("Effects").AddComponent<AudioSource>();
            party = &scene.CreateGameObject("Party").AddComponent<AudioSource>();
        });
        music->clip = Resources::LoadSound("Sounds/BGM_Normal");
        music->loop = true;
        music->SetVolume(0.6f);
        music->Play();
        party->clip = Resources::LoadSound("Sounds/BGM_Party");
        party->loop = true;
        party->SetVolume(0.8f);

        AudioSource::SetMusicDuck(0.25f);
        // The sound already playing changes at once: 0.6 × 0.25 = 0.15.
        EXPECT_FLOAT_EQ(VolumeOf(run.audio(), "Sounds/BGM_Normal"), 0.15f);
        EXPECT_FLOAT_EQ(music->volume(), 0.6f);  // its own setting is unchanged
        effects->PlayOneShot(Resources::LoadSound("Sounds/按钮"));
        EXPECT_FLOAT_EQ(VolumeOf(run.audio(), "Sounds/按钮"), 1.0f);
        party->Play();  // starts ducked
        // 0.8 × 0.25 = 0.2, although the factor was set before this source started.
        EXPECT_FLOAT_EQ(VolumeOf(run.audio(), "Sounds/BGM_Party"), 0.2f);
        music->SetVolume(0.4f);
        // A new volume set while ducked is scaled too: 0.4 × 0.25 = 0.1.
        EXPECT_FLOAT_EQ(VolumeOf(run.audio(), "Sounds/BGM_Normal"), 0.1f);

        AudioSource::SetMusicDuck(1.0f);
        // Lifting the duck brings back the latest setting, 0.4, and not the 0.6 from before it.
        EXPECT_FLOAT_EQ(VolumeOf(run.audio(), "Sounds/BGM_Normal"), 0.4f);
        EXPECT_FLOAT_EQ(VolumeOf(run.audio(), "Sounds/BGM_Party"), 0.8f);
        AudioSource::SetMusicDuck(-3.0f);  // clamped
        EXPECT_FLOAT_EQ(AudioSource::musicDuck(), 0.0f);
        // The factor is static and outlives the runner, so leaving it at 0 would mute looping
        // music in later tests.
        AudioSource::SetMusicDuck(1.0f);
    }
    Resources::Clear();
    Resources::SetRoot(previousRoot);
}
