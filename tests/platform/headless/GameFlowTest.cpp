#include <gtest/gtest.h>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/time/Time.h"
#include "platform/headless/HeadlessRunner.h"

// Flows of the farm as the engine must carry them, played headless end to end.

namespace {

// A party: double game speed for 20 real seconds, counted by a step sequence on real time,
// while a production clock runs on game time.
class Party : public Component {
public:
    double produced = 0.0;
    bool running = false;

    Coroutine Run() {
        running = true;
        Time::SetTimeScale(2.0f);
        co_await RealSeconds{20.0f};
        Time::SetTimeScale(1.0f);
        running = false;
    }

protected:
    void Update() override { produced += Time::deltaTime(); }
};

// The start screen and the cover of a new farm cycle: the first load waits for the player, a
// reload skips it and hides the cover 0.1 s of game time later (a delayed call).
class StartFlow : public Component {
public:
    static inline bool isFirst = true;
    bool startShown = true;
    bool coverShown = false;

protected:
    void Start() override {
        if (!isFirst) {
            startShown = false;
            coverShown = true;
            Invoke([this] { coverShown = false; }, 0.1f);
        }
        isFirst = false;
    }
};

}  // namespace

TEST(GameFlow, APartyLastsTwentyRealSecondsAndFortyOfGameTime) {
    HeadlessRunner run;
    Party* party = nullptr;
    run.LoadScene("Farm", [&party](Scene& s) {
        party = &s.CreateGameObject("balloon").AddComponent<Party>();
    });
    run.RunFrame();
    const double before = party->produced;
    party->StartCoroutine(party->Run());
    EXPECT_TRUE(run.RunUntil([party] { return !party->running; }, 2000));
    EXPECT_EQ(Time::frameCount(), 1 + 1200);  // 20 s at 60 frames per second
    EXPECT_NEAR(party->produced - before, 40.0, 1e-3);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST(GameFlow, ANewFarmCycleSkipsTheStartScreenAndHidesTheCoverAfterATenthOfASecond) {
    StartFlow::isFirst = true;
    HeadlessRunner run;
    run.LoadScene("Farm", [](Scene& s) { s.CreateGameObject("canvas").AddComponent<StartFlow>(); });
    run.RunFrames(2);
    auto flow = [&run] { return run.scene().Find("canvas")->GetComponent<StartFlow>(); };
    EXPECT_TRUE(flow()->startShown);
    EXPECT_FALSE(flow()->coverShown);

    run.scene().RequestReload();  // the sell-all flow asks between frames
    run.RunFrame();               // the reload happens at this frame's end
    run.RunFrame();               // the new scene's first frame: Start
    EXPECT_FALSE(flow()->startShown);
    EXPECT_TRUE(flow()->coverShown);
    run.RunFrames(5);
    EXPECT_TRUE(flow()->coverShown);
    run.RunFrames(1);  // 0.1 s after Start
    EXPECT_FALSE(flow()->coverShown);
}
