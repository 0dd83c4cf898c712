/*
 * Runs the audio output against the test assets and checks it through the state it reports for
 * each voice. Each test opens its own device, starts clips loaded through Resources, and uses the
 * returned voice handle for later pause, stop, volume and query calls. Opening has to come first,
 * so a failed open ends the test there.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "SdlTestSupport.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/Resources.h"
#include "platform/sdl/MixerAudio.h"

namespace {

// Resources is reached through static calls and so is shared by all tests in the process. Clearing
// it both before and after each one keeps loaded assets from leaking between tests.
class MixerAudioTest : public ::testing::Test {
protected:
    MixerAudioTest() {
        Resources::Clear();
        Resources::SetRoot(TestAssets::Root());
    }
    ~MixerAudioTest() override { Resources::Clear(); }
};

TEST_F(MixerAudioTest, PlaysClipsAndMusicPausesResumesAndStops) {
    MixerAudio audio;
    ASSERT_TRUE(audio.open()) << "the dummy driver should always open";
    EXPECT_EQ(audio.driver(), "dummy");

    const AudioOutput::Voice click = audio.Play(Resources::LoadSound("Sounds/按钮"), 1.0f, false);
    EXPECT_NE(click, 0u);
    EXPECT_TRUE(audio.IsPlaying(click));
    // One play is counted once, and the count is found by the bare clip name as well as by the
    // path it was loaded with.
    EXPECT_EQ(audio.PlayCount("按钮"), 1);
    EXPECT_EQ(audio.PlayCount("Sounds/按钮"), 1);

    const AudioOutput::Voice normal = audio.Play(Resources::LoadSound("Sounds/音乐"), 0.5f, true);
    const AudioOutput::Voice party =
        audio.Play(Resources::LoadSound("Sounds/派对音乐"), 0.5f, true);
    audio.Pause(normal);
    EXPECT_TRUE(audio.IsPaused(normal));
    EXPECT_FALSE(audio.IsPlaying(normal));
    EXPECT_TRUE(audio.IsPlaying(party));
    audio.Stop(party);
    EXPECT_FALSE(audio.IsPlaying(party));
    // Paused and playing exclude each other, and a stopped voice is neither.
    EXPECT_FALSE(audio.IsPaused(party));
    audio.Resume(normal);
    EXPECT_TRUE(audio.IsPlaying(normal));

    // A missing clip plays nothing and is no voice.
    EXPECT_EQ(audio.Play(Resources::LoadSound("Sounds/没有"), 1.0f, false), 0u);
    EXPECT_FALSE(audio.IsPlaying(0));
}

TEST_F(MixerAudioTest, SuspendHoldsWhatPlaysAndKeepsTheGamesOwnPauses) {
    MixerAudio audio;
    ASSERT_TRUE(audio.open());
    const AudioOutput::Voice music = audio.Play(Resources::LoadSound("Sounds/音乐"), 0.5f, true);
    const AudioOutput::Voice held = audio.Play(Resources::LoadSound("Sounds/派对音乐"), 0.5f, true);
    audio.Pause(held);

    audio.Suspend(true);
    audio.Suspend(true);  // a repeat changes nothing
    EXPECT_TRUE(audio.suspended());
    EXPECT_TRUE(audio.IsPaused(music));
    EXPECT_TRUE(audio.IsPaused(held));

    // Suspension is a flag and not a counter: this single call undoes both Suspend(true) calls
    // above.
    audio.Suspend(false);
    EXPECT_FALSE(audio.suspended());
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_TRUE(audio.IsPaused(held)) << "the game paused it: it stays paused";
    audio.Suspend(false);
    EXPECT_TRUE(audio.IsPlaying(music));
}

TEST_F(MixerAudioTest, OneShotEndsByItself) {
    MixerAudio audio;
    ASSERT_TRUE(audio.open());
    const AudioOutput::Voice v = audio.Play(Resources::LoadSound("Sounds/按钮"), 1.0f, false);
    // The clip lasts a quarter second; the dummy driver plays in real time.
    for (int i = 0; i < 200 && audio.IsPlaying(v); ++i)
        SDL_Delay(10);
    // The wait is capped at 200 steps of 10 ms, about 2 s, so a clip that never ends fails here
    // instead of hanging the test.
    EXPECT_FALSE(audio.IsPlaying(v));
}

TEST_F(MixerAudioTest, AMutedBusIsSilentInTheMixWhateverVolumeIsAskedLater) {
    MixerAudio audio;
    ASSERT_TRUE(audio.open());
    using Bus = AudioOutput::Bus;
    const AudioOutput::Voice music =
        audio.Play(Resources::LoadSound("Sounds/音乐"), 0.5f, true, Bus::Music);
    // Looped, unlike the click in other tests, so that the short clip is still a live voice when
    // its volume is read at the end.
    const AudioOutput::Voice click =
        audio.Play(Resources::LoadSound("Sounds/按钮"), 1.0f, true, Bus::Sound);
    EXPECT_NEAR(audio.MixVolume(music), 0.5f, 0.01f);

    audio.SetBusMuted(Bus::Music, true);
    EXPECT_TRUE(audio.BusMuted(Bus::Music));
    EXPECT_EQ(audio.MixVolume(music), 0.0f);
    EXPECT_TRUE(audio.IsPlaying(music));  // it plays on, keeping its place
    audio.SetVolume(music, 1.0f);         // a later track's volume does not bring it back
    EXPECT_EQ(audio.MixVolume(music), 0.0f);
    const AudioOutput::Voice party =
        audio.Play(Resources::LoadSound("Sounds/派对音乐"), 0.7f, true, Bus::Music);
    EXPECT_EQ(audio.MixVolume(party), 0.0f);
    EXPECT_NEAR(audio.MixVolume(click), 1.0f, 0.01f);  // the other bus is left alone

    audio.SetBusMuted(Bus::Music, false);
    // Unmuting brings back the last volume asked for, 1.0 set during the mute, and not the 0.5 the
    // track started with.
    EXPECT_NEAR(audio.MixVolume(music), 1.0f, 0.01f);
    EXPECT_NEAR(audio.MixVolume(party), 0.7f, 0.01f);
    audio.SetBusMuted(Bus::Sound, true);
    EXPECT_EQ(audio.MixVolume(click), 0.0f);
}

}  // namespace
