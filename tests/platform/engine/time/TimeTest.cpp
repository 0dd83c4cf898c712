#include "platform/engine/EngineTestSupport.h"

namespace {

// Sums what it sees each frame, as a field's production clock and a party timer do.
class Clocks : public Component {
public:
    double game = 0.0;
    double real = 0.0;
    double countedPartyTime = 0.0;

protected:
    void Update() override {
        game += Time::deltaTime();
        real += Time::unscaledDeltaTime();
        if (Time::unscaledDeltaTime() < 1.0f) {
            countedPartyTime += Time::unscaledDeltaTime();
        }
    }
};

}  // namespace

TEST_F(EngineTest, TimeScaleSpeedsGameTimeButNotRealTime) {
    Clocks& c = scene.CreateGameObject("clocks").AddComponent<Clocks>();
    Frame();  // Start frame: Update runs too
    Time::SetTimeScale(2.0f);
    Frame(60);
    EXPECT_NEAR(c.real, 61.0 / 60.0, 1e-6);
    EXPECT_NEAR(c.game, 1.0 / 60.0 + 2.0, 1e-5);
    EXPECT_NEAR(Time::timeAsDouble(), 1.0 / 60.0 + 2.0, 1e-9);
    EXPECT_NEAR(Time::unscaledTimeAsDouble(), 61.0 / 60.0, 1e-9);
    EXPECT_EQ(Time::frameCount(), 61);

    Time::SetTimeScale(0.0f);
    Frame();
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_GT(Time::unscaledDeltaTime(), 0.0f);
    Time::SetTimeScale(-3.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(EngineTest, ALongFrameIsCappedInGameTimeButNotInRealTime) {
    Clocks& c = scene.CreateGameObject("clocks").AddComponent<Clocks>();
    Frame(10);
    const double countedBefore = c.countedPartyTime;
    Frame(1, 5.0);  // the game came back from the background
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 5.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    EXPECT_EQ(c.countedPartyTime, countedBefore);  // a 1 s+ frame is skipped by the party

    Time::SetTimeScale(2.0f);
    Frame(1, 5.0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 2.0f / 3.0f);
    Time::SetMaximumDeltaTime(10.0f);
    Frame(1, 5.0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 10.0f);

    Frame(1, -1.0);  // a broken measurement counts as no time
    EXPECT_EQ(Time::unscaledDeltaTime(), 0.0f);
}

TEST(TimeReset, ANewEngineStartsTimeAfresh) {
    {
        Engine engine;
        Time::SetTimeScale(2.0f);
        engine.RunFrame(1.0);
        EXPECT_EQ(Time::frameCount(), 1);
    }
    Engine engine;
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::time(), 0.0f);
}
