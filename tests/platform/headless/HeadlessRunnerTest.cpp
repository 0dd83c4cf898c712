/*
 * Plays games through HeadlessRunner and checks what it feeds in and what it records: frame time,
 * wall clock, pointer and key input, sounds, log lines, saved values and random draws. The tests
 * queue input or move the clock first and then run frames, since the components look at them in
 * Update or Start. Time, Input, AudioOutput and PlayerPrefs are reached by static calls, so what
 * they answer depends on the runner alive at that moment.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Input.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/audio/AudioOutput.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/time/Clock.h"
#include "platform/engine/time/Time.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/store/PlayerPrefs.h"

using ::testing::ElementsAre;

namespace {

// Counts taps and plays a clip on each, as a button does.
class Button : public Component {
public:
    int taps = 0;
    std::vector<glm::vec2> dragPath;

protected:
    void Update() override {
        if (Input::GetMouseButtonDown(0)) {
            ++taps;
            AudioOutput::Current().Play(Resources::LoadSound("Sounds/按钮"), 1.0f, false);
        }
        // The button already counts as held in the frame of the press, so the path starts with the
        // press point, and a tap leaves exactly one point.
        if (Input::GetMouseButton(0)) {
            dragPath.push_back(Input::mousePosition());
        }
    }
};

// Keeps a wall-clock stamp in the store and credits whole seconds away, as the farm clock does.
class StampKeeper : public Component {
public:
    static inline std::int64_t credited = 0;  // survives reloads

protected:
    void Start() override {
        const std::int64_t now = Clock::UtcNowMilliseconds();
        const std::string saved = PlayerPrefs::GetString("Stamp");
        // The first Start finds no stamp and only writes one. The check also keeps std::stoll from
        // throwing on an empty string.
        if (!saved.empty()) {
            // Integer division drops the part second in both directions: 600,016 ms gives 600 and
            // -3,599,983 ms gives -3599, so a clock set back lowers the total.
            credited += (now - std::stoll(saved)) / 1000;
        }
        // The old stamp was read above before it is replaced here, so each Start measures from the
        // one before.
        PlayerPrefs::SetString("Stamp", std::to_string(now));
        PlayerPrefs::Save();
    }
};

class HeadlessTest : public ::testing::Test {
protected:
    HeadlessTest() {
        Resources::Clear();
        Resources::SetRoot(VELMORA_TEST_BINARY_DIR);  // no sounds there: every clip is none
    }
    ~HeadlessTest() override { Resources::Clear(); }
};

}  // namespace

TEST_F(HeadlessTest, StepsFramesWithAFixedFrameTimeAndMovesTheWallClockAlong) {
    HeadlessRunner run;
    const std::int64_t start = Clock::UtcNowTicks();
    run.RunFrames(60);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::unscaledTimeAsDouble(), 1.0, 1e-9);
    // Sixty frames make one second, which is ten million ticks. The slack of 100 ticks is ten
    // microseconds.
    EXPECT_NEAR(static_cast<double>(Clock::UtcNowTicks() - start), 1e7, 100.0);

    run.SetFrameTime(0.5);
    run.RunSeconds(2.0);
    EXPECT_EQ(Time::frameCount(), 64);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);  // the cap on one frame's game time
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.5f);

    // The condition is asked once per frame played. It holds on the third, and the one that never
    // holds uses up its limit of two, so the count goes 64 + 3 + 2 = 69.
    int frames = 0;
    EXPECT_TRUE(run.RunUntil([&frames] { return ++frames == 3; }, 10));
    EXPECT_FALSE(run.RunUntil([] { return false; }, 2));
    EXPECT_EQ(Time::frameCount(), 69);
}

TEST_F(HeadlessTest, ScriptedTapsAndDragsArriveFrameByFrame) {
    HeadlessRunner run;
    Button& b = run.scene().CreateGameObject("button").AddComponent<Button>();
    run.RunFrame();
    run.Tap({10, 20});
    run.RunFrames(3);
    EXPECT_EQ(b.taps, 1);
    run.Drag({0, 0}, {30, 0}, 3);
    run.RunFrames(5);
    EXPECT_EQ(b.taps, 2);
    // One point comes from the tap, then three from the drag in steps of 30 / 3 = 10. The end
    // point (30, 0) is missing because the button was never seen held there.
    EXPECT_THAT(b.dragPath, ElementsAre(glm::vec2(10, 20), glm::vec2(0, 0), glm::vec2(10, 0),
                                        glm::vec2(20, 0)));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // No clip exists under that name: nothing is heard, nothing is recorded.
    EXPECT_TRUE(run.audio().played().empty());
}

TEST_F(HeadlessTest, KeyPressesLastOneFrame) {
    HeadlessRunner run;
    run.PressKey("M");
    run.RunFrame();
    EXPECT_TRUE(Input::GetKeyDown("M"));
    run.RunFrame();
    EXPECT_TRUE(Input::GetKeyUp("M"));
    EXPECT_FALSE(Input::GetKey("M"));
}

TEST_F(HeadlessTest, AWallClockJumpBetweenRunsShowsAsTimeAwayAfterAReload) {
    // The total is static and outlives any runner, so it has to start from zero here.
    StampKeeper::credited = 0;
    HeadlessRunner run;
    run.LoadScene("Farm",
                  [](Scene& s) { s.CreateGameObject("clock").AddComponent<StampKeeper>(); });
    run.RunFrames(2);
    EXPECT_EQ(StampKeeper::credited, 0);

    run.JumpWallClock(600.0);  // closed for ten minutes
    run.ReloadScene();
    run.RunFrame();
    EXPECT_EQ(StampKeeper::credited, 600);  // the static kept its value through the reload

    run.JumpWallClock(-3600.0);  // the clock was set back
    run.ReloadScene();
    run.RunFrame();
    // One frame (1/60 s) passed after the jump: -3599.98 s, truncated toward zero.
    EXPECT_EQ(StampKeeper::credited, 600 - 3599);
    EXPECT_GE(run.store().CommitCount(), 3);
}

TEST_F(HeadlessTest, RecordsSoundsAndLogAndPutsTheDefaultsBack) {
    {
        HeadlessRunner run;
        std::shared_ptr<const ResourceFile> file =
            std::make_shared<const ResourceFile>(ResourceFile{"Sounds/金币", "/x/金币.wav"});
        AudioOutput& out = AudioOutput::Current();
        const AudioOutput::Voice music = out.Play(SoundClip(file), 0.5f, true);
        out.Play(SoundClip(file), 1.0f, false);
        // An empty clip gets voice 0 and leaves no record, which is why the counts below stay at
        // two.
        EXPECT_EQ(out.Play(SoundClip(), 1.0f, false), 0u);
        out.Pause(music);
        EXPECT_FALSE(out.IsPlaying(music));
        EXPECT_TRUE(run.audio().IsPaused(music));
        out.Resume(music);
        EXPECT_TRUE(out.IsPlaying(music));
        EXPECT_EQ(run.audio().Count("金币"), 2);
        EXPECT_EQ(run.audio().Count("Sounds/金币"), 2);
        EXPECT_THAT(run.audio().PlayedPaths(), ElementsAre("Sounds/金币", "Sounds/金币"));

        Log::Error("Ads", "no fill");
        EXPECT_TRUE(run.log().Contains(LogLevel::Error, "no fill"));
        PlayerPrefs::SetInt("k", 1);
        EXPECT_EQ(run.store().GetInt("k", 0), 1);
    }
    // Outside the run: silence and the built-in store again.
    EXPECT_EQ(AudioOutput::Current().Play(Resources::LoadSound("x"), 1.0f, false), 0u);
    EXPECT_EQ(PlayerPrefs::GetInt("k", 0), 0);
}

TEST_F(HeadlessTest, TheSameSeedPlaysTheSameGame) {
    auto draws = [] {
        // The runner is local to the lambda, so the first one is gone before the second starts
        // again from the same seed.
        HeadlessRunner run(HeadlessOptions{.seed = 7});
        std::vector<int> out;
        for (int i = 0; i < 5; ++i) {
            run.RunFrame();
            out.push_back(Random::Range(0, 3000));
        }
        return out;
    };
    EXPECT_EQ(draws(), draws());
}
