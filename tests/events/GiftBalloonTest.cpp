// The gift balloon's flights and the party's clock, on a small scene of its own: the manager
// with its balloon, bobbing part, gift box and tap area, the tutorial, the effects and the
// music. The real farm plays it in tests/scene.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include "events/GiftBalloonManager.h"
#include "events/GuideManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Template.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/world/BoxCollider.h"
#include "platform/headless/HeadlessRunner.h"
#include "world/EffectManager.h"
#include "world/SoundManager.h"
#include "world/TweenMove.h"
#include "world/TweenScaleUnit.h"

namespace {

namespace fs = std::filesystem;
using Step = GuideManager::Step;

// One sixteenth has an exact binary form, so frame times add up without rounding: 5 s is exactly
// 80 frames and 20 s exactly 320, which lets the tests compare whole frame counts.
HeadlessOptions Sixteenths() {
    HeadlessOptions o;
    o.frameSeconds = 1.0 / 16.0;
    return o;
}

// Build puts the balloon at kRest. kAbove is the place straight over it where the balloon waits
// out of sight, so each flight is checked as a change in y between these two.
const glm::vec3 kRest{4.0f, 6.0f, 15.0f};
const glm::vec3 kAbove = kRest + glm::vec3(0.0f, GiftBalloonManager::kOutHeight, 0.0f);

class GiftBalloonTest : public ::testing::Test {
protected:
    GiftBalloonTest() : run(Sixteenths()) {
        // The folder carries the test's name, so tests run in parallel processes neither share
        // sound files nor delete each other's.
        folder = fs::path(VELMORA_TEST_BINARY_DIR) /
                 ("balloon_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(folder / "Sounds");
        // The files hold just the four letters RIFF. The tests ask which clip plays and how often,
        // so no real samples are needed.
        for (const char* name : {"BGM_Normal", "BGM_Party"}) {
            std::ofstream(folder / "Sounds" / (std::string(name) + ".wav")) << "RIFF";
        }
        Resources::Clear();
        Resources::SetRoot(folder);
    }
    ~GiftBalloonTest() override {
        // The time scale is static and outlives the fixture. A test that ends in mid-party would
        // otherwise leave double speed to the next one.
        Time::SetTimeScale(1.0f);
        Resources::Clear();
        // The overload with an error code reports a failed delete through its argument. An
        // exception leaving a destructor would end the whole test program.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    // The tutorial step is cached outside the scene, so it is dropped on both sides of a test:
    // none starts with an earlier test's step or leaves its own behind.
    void SetUp() override { GuideManager::ForgetCachedStep(); }
    void TearDown() override { GuideManager::ForgetCachedStep(); }

    // The tutorial at `step`; the balloon comes in at start from its party step on.
    void Build(Step step) {
        // The step is saved before the scene loads, so that the managers find it there when they
        // start.
        run.store().SetInt("GuideStep", static_cast<int>(step));
        run.LoadScene("Balloon", [this](Scene& scene) {
            Scene::BuildScope build(scene);
            GuideManager& guide = scene.CreateGameObject("Guide").AddComponent<GuideManager>();
            // One entry for each step, in order, so an entry's index equals its step's number.
            for (int i = 0; i < GuideManager::kStepCount; ++i) {
                guide.unitList.emplace_back(static_cast<Step>(i));
            }
            EffectManager& effects =
                scene.CreateGameObject("Effects").AddComponent<EffectManager>();
            // Only slot 1 is filled, with the rainbow. Its callback counts every rainbow ever
            // made, while Rainbows() counts those still alive.
            effects.effectTemplates.resize(3);
            effects.effectTemplates[1] =
                Template("RainBowBomb", [this](Scene& s, Transform* parent) -> GameObject& {
                    ++rainbowsMade;
                    return s.CreateGameObject("RainBowBomb", parent);
                });
            GameObject& sound = scene.CreateGameObject("Sound");
            SoundManager& manager = sound.AddComponent<SoundManager>();
            AudioSource& normal =
                scene.CreateGameObject("Normal", &sound.transform()).AddComponent<AudioSource>();
            normal.clip = Resources::LoadSound("Sounds/BGM_Normal");
            // Only the normal music plays on awake. The party source gets its clip and loop but
            // stays silent until a party starts it.
            normal.loop = true;
            normal.playOnAwake = true;
            AudioSource& party =
                scene.CreateGameObject("Party", &sound.transform()).AddComponent<AudioSource>();
            party.clip = Resources::LoadSound("Sounds/BGM_Party");
            party.loop = true;
            manager.normalBGM = normal;
            manager.partyBGM = party;

            GameObject& root = scene.CreateGameObject("GiftBalloon");
            GiftBalloonManager& balloon = root.AddComponent<GiftBalloonManager>();
            balloon.requirement.step = Step::Party;
            // The parts are nested, balloon over bob over gift box, so three motions stay apart:
            // flights move the body, bobbing moves the bob's local position and the pulse scales
            // the box.
            GameObject& body = scene.CreateGameObject("Balloon", &root.transform());
            body.transform().SetPosition(kRest);
            balloon.ballon = body.transform();
            GameObject& bob = scene.CreateGameObject("Bob", &body.transform());
            TweenMove& bobbing = bob.AddComponent<TweenMove>();
            bobbing.move = {0.0f, 0.5f, 0.0f};
            bobbing.times = 1.0f;
            // Bobbing, tap area and pulse are built switched off, so a test that later finds one
            // on knows that the manager did it.
            bobbing.SetEnabled(false);
            balloon.ballMove = bobbing;
            GameObject& box = scene.CreateGameObject("GiftBox", &bob.transform());
            box.SetTag("GiftBox");
            BoxCollider& collider = box.AddComponent<BoxCollider>();
            collider.SetEnabled(false);
            balloon.giftCollider = collider;
            TweenScaleUnit& pulse = box.AddComponent<TweenScaleUnit>();
            pulse.scaleTarget = glm::vec3(1.2f);
            pulse.SetEnabled(false);
            balloon.boxScale = pulse;
        });
    }

    // These helpers look the manager up on each call, so after a second Build in the same test
    // they reach the new scene's objects. They dereference without a check and need a Build first.
    GiftBalloonManager& Balloon() { return *GiftBalloonManager::Instance(); }
    Transform& Body() { return *Balloon().ballon; }
    TweenMove& Bobbing() { return *Balloon().ballMove; }
    TweenScaleUnit& Pulse() { return *Balloon().boxScale; }
    BoxCollider& Collider() { return *Balloon().giftCollider; }
    // Counts real seconds as sixteenths: 2.5 becomes 40 frames. During a party the same call
    // covers twice as much game time.
    void Seconds(double s) { run.RunFrames(static_cast<int>(std::lround(s * 16.0))); }
    int Rainbows() const { return EffectManager::Instance()->transform().childCount(); }

    HeadlessRunner run;
    fs::path folder;
    int rainbowsMade = 0;  // every rainbow the effects made from their template
};

TEST_F(GiftBalloonTest, TheBalloonWaitsAboveItsPlaceUntilTheTutorialReachesItsPartyStep) {
    Build(Step::Npc);
    EXPECT_LT(glm::distance(Body().position(), kAbove), 1e-4f);  // moved up at creation
    EXPECT_LT(glm::distance(Balloon().startPos(), kRest), 1e-4f);
    // Ten seconds is twice the length of the entrance at start, so a balloon that came in unasked
    // would have arrived by now.
    Seconds(10.0);
    EXPECT_LT(glm::distance(Body().position(), kAbove), 1e-4f);
    EXPECT_FALSE(Collider().enabled());
    EXPECT_FALSE(Bobbing().enabled());
    EXPECT_FALSE(Pulse().isActiveAndEnabled());
    // The tutorial reaches the party step and calls it in over two seconds.
    Balloon().BallonIn(2.0f);
    EXPECT_TRUE(Collider().enabled());  // tappable on the way down
    Seconds(1.0);
    EXPECT_GT(Body().position().y, kRest.y + 0.5f);
    // Bobbing starts on arrival, not on the way, unlike the tap area.
    EXPECT_FALSE(Bobbing().enabled());
    Seconds(1.0);
    EXPECT_LT(glm::distance(Body().position(), kRest), 1e-4f);
    EXPECT_TRUE(Bobbing().enabled());
    EXPECT_TRUE(Bobbing().tween().IsPlaying());
    EXPECT_TRUE(Pulse().tween().IsPlaying());
}

TEST_F(GiftBalloonTest, FromThePartyStepOnItComesInAtStartOverFiveSecondsEasingOut) {
    for (Step step : {Step::Party, Step::SellAnimal, Step::SecondRound}) {
        SCOPED_TRACE(GuideManager::StepName(step));
        // SetUp clears the cache just once, but this loop saves a new step on each pass. Without
        // this call, a later pass could still run with the first step.
        GuideManager::ForgetCachedStep();
        Build(step);
        Seconds(2.5);
        // Out-sine: at half the time sin(pi/4) of the way.
        const float expected =
            kAbove.y - GiftBalloonManager::kOutHeight * std::sin(glm::quarter_pi<float>());
        // At half time sin(45°) = 0.707 of the drop is done and 0.293 of kOutHeight is left. A
        // linear flight would still have half of it left.
        EXPECT_NEAR(Body().position().y, expected, 0.05f);
        EXPECT_TRUE(Collider().enabled());
        Seconds(2.5);
        EXPECT_LT(glm::distance(Body().position(), kRest), 1e-4f);
        EXPECT_TRUE(Bobbing().tween().IsPlaying());
    }
}

TEST_F(GiftBalloonTest, BallonOutStopsEverythingAndFliesUpOverTenGameSecondsEasingIn) {
    Build(Step::Party);
    Seconds(5.0);
    Seconds(0.5);  // bobbing a little, the box a little larger
    // The scale is set by hand to a value that is not 1, so the check after BallonOut shows a real
    // reset.
    Bobbing().transform().SetLocalScale(glm::vec3(1.3f));
    Balloon().BallonOut();
    EXPECT_FALSE(Collider().enabled());
    EXPECT_FALSE(Bobbing().enabled());
    EXPECT_EQ(Bobbing().transform().localScale(), glm::vec3(1.0f));
    EXPECT_FALSE(Pulse().tween().IsPlaying());
    // Unlike the bob's scale, the box's is not reset here. It is noted where the pulse stopped and
    // compared five seconds later, to show that nothing still drives it.
    const glm::vec3 boxScale = Pulse().transform().localScale();
    const float from = Body().position().y;
    Seconds(5.0);
    // In-sine: at half the time 1 - cos(pi/4) of the way.
    const float expected = from + (kAbove.y - from) * (1.0f - std::cos(glm::quarter_pi<float>()));
    // The flight starts slowly: 1 - 0.707 = 0.293 of the way after half the time, measured from
    // where the body was when BallonOut was called.
    EXPECT_NEAR(Body().position().y, expected, 0.05f);
    EXPECT_EQ(Pulse().transform().localScale(), boxScale);  // the pulse stays stopped
    Seconds(5.0);
    EXPECT_LT(glm::distance(Body().position(), kAbove), 1e-4f);
    // In again: the bobbing starts from its place and the pulse afresh.
    Balloon().BallonIn(1.0f);
    Seconds(1.0);
    // Arrival falls on the last of these 16 frames, so the bob is at its origin and the box at
    // scale 1, not where they were stopped before.
    EXPECT_EQ(Bobbing().transform().localPosition(), glm::vec3(0.0f));
    EXPECT_TRUE(Pulse().tween().IsPlaying());
    EXPECT_EQ(Pulse().transform().localScale(), glm::vec3(1.0f));
}

TEST_F(GiftBalloonTest, APartyLastsTwentyRealSecondsAtDoubleSpeedWithItsMusic) {
    Build(Step::Party);
    Seconds(5.0);
    ASSERT_FALSE(GiftBalloonManager::IsParty());
    const double gameStart = Time::timeAsDouble();
    Balloon().StartGiftParty();
    EXPECT_TRUE(GiftBalloonManager::IsParty());
    EXPECT_FLOAT_EQ(Time::timeScale(), 2.0f);
    EXPECT_EQ(run.audio().Count("BGM_Party"), 1);
    int frames = 0;
    // The limit of 1000 frames keeps a party that never ends from hanging the test. The count of
    // 320 below then fails instead.
    while (GiftBalloonManager::IsParty() && frames < 1000) {
        run.RunFrame();
        ++frames;
        // 80 frames are 5 real seconds but 10 game seconds at double speed, just the length of the
        // flight out.
        if (frames == 80) {  // five real seconds: the balloon is out of sight already
            EXPECT_LT(glm::distance(Body().position(), kAbove), 1e-3f);
        }
    }
    EXPECT_EQ(frames, 320);  // 20 real seconds
    // The margin has room for one frame at normal speed: it adds 1/16 s instead of 1/8 s, which is
    // 0.0625 s less.
    EXPECT_NEAR(Time::timeAsDouble() - gameStart, 40.0, 0.07);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Balloon().partyTime, 0.0f);
    // The normal music resumed, the party's stopped; the balloon drifts back over 30 s.
    EXPECT_EQ(run.audio().Count("BGM_Normal"), 1);
    const AudioSource& normal = *SoundManager::Instance()->normalBGM;
    EXPECT_TRUE(normal.isPlaying());
    EXPECT_FALSE(SoundManager::Instance()->partyBGM->isPlaying());
    EXPECT_TRUE(Collider().enabled());
    Seconds(29.0);
    // An out-sine flight ends very flat. One second before the end of 30, 1 - sin(87°), about
    // 0.0014 of the height, remains, hence the tiny margin.
    EXPECT_GT(Body().position().y, kRest.y + 1e-3f);
    Seconds(1.0);
    EXPECT_LT(glm::distance(Body().position(), kRest), 1e-4f);
}

// A frame of one second or more (back from the background) is not counted against the party.
TEST_F(GiftBalloonTest, ThePartyClockSkipsFramesOfASecondOrMore) {
    Build(Step::Party);
    Seconds(5.0);
    Balloon().StartGiftParty();
    struct Case {
        double frame;
        float counted;
    };
    for (const Case c : {Case{0.5, 0.5f}, Case{0.999, 0.999f}, Case{1.0, 0.0f}, Case{3.0, 0.0f},
                         Case{600.0, 0.0f}}) {
        const float before = Balloon().partyTime;
        // The limit itself is left out: 0.999 s counts in full, 1.0 s not at all. A skipped frame
        // takes nothing off, not a capped part.
        run.SetFrameTime(c.frame);
        run.RunFrame();
        EXPECT_NEAR(before - Balloon().partyTime, c.counted, 1e-4f) << c.frame;
    }
    // Only 1.499 s were counted, so about 18.5 s remain. Counting every frame would have taken off
    // more than 605 s and ended the party.
    EXPECT_TRUE(GiftBalloonManager::IsParty());
}

// On a squat ball: 5 units out to the sides, half that up and down.
TEST_F(GiftBalloonTest, RainbowsBurstOnASquatBallAroundTheBalloonsPlaceAndLastFiveSeconds) {
    Build(Step::Party);
    Seconds(5.0);
    Balloon().StartGiftParty();
    int frames = 0;
    float highest = 0.0f;
    float widest = 0.0f;
    while (GiftBalloonManager::IsParty()) {
        const int before = rainbowsMade;
        run.RunFrame();
        ++frames;
        EXPECT_LE(rainbowsMade - before, 1);  // at most one a frame
        Transform& effects = EffectManager::Instance()->transform();
        for (int i = 0; i < effects.childCount(); ++i) {
            // Measured from the resting place, not from the balloon, which is flying up and away
            // meanwhile.
            const glm::vec3 away = effects.GetChild(i).gameObject().transform().position() - kRest;
            // Dividing y by 0.5 stretches the squat ball into a round one of radius 5: an offset
            // of (3, 2, 0) becomes (3, 4, 0), whose length is 5. The furthest up is therefore 2.5.
            EXPECT_NEAR(glm::length(away / glm::vec3(1.0f, 0.5f, 1.0f)), 5.0f, 1e-3f);
            highest = std::max(highest, away.y);
            widest = std::max(widest, std::hypot(away.x, away.z));
        }
    }
    // All round it: some well up, some far out.
    EXPECT_GT(highest, 1.5f);
    EXPECT_GT(widest, 4.0f);
    const int made = rainbowsMade;
    // One frame in ten, about: 320 frames.
    EXPECT_GT(made, 15);
    // One in ten of 320 frames is 32 on average, with a spread of about 5.4 for independent draws,
    // so chance rarely leaves the range of 16 to 59.
    EXPECT_LT(made, 60);
    // Each lasts 5 game seconds (2.5 real at party speed); none is left 5 s after the party.
    EXPECT_LT(Rainbows(), made);
    // The speed is normal again, so 5 real seconds are 5 game seconds, enough even for a rainbow
    // made in the party's last frame.
    Seconds(5.0);
    EXPECT_EQ(Rainbows(), 0);
    EXPECT_EQ(frames, 320);
}

TEST_F(GiftBalloonTest, APartyStartedAgainRunsItsFullTimeAgain) {
    Build(Step::Party);
    Seconds(5.0);
    Balloon().StartGiftParty();
    Seconds(10.0);
    EXPECT_NEAR(Balloon().partyTime, 10.0f, 1e-3f);
    Balloon().StartGiftParty();
    // The clock is set back to 20, not raised by 20: adding would give 30 here and the party would
    // outlast the last check.
    EXPECT_FLOAT_EQ(Balloon().partyTime, 20.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 2.0f);
    // 19.5 s and then 1 s more enclose the new end at 20 s. Without the restart, the party would
    // have ended after 10 s.
    Seconds(19.5);
    EXPECT_TRUE(GiftBalloonManager::IsParty());
    Seconds(1.0);
    EXPECT_FALSE(GiftBalloonManager::IsParty());
}

TEST(GiftBalloonWithoutScene, NoManagerMeansNoParty) {
    // Asked before any runner or scene exists, so the answer has to come without a manager.
    EXPECT_FALSE(GiftBalloonManager::IsParty());
    HeadlessRunner run;
    run.LoadScene("Bare", [](Scene& scene) {
        // A manager without its balloon: the party still runs its clock.
        scene.CreateGameObject("GiftBalloon").AddComponent<GiftBalloonManager>();
    });
    run.RunFrames(2);
    GiftBalloonManager::Instance()->StartGiftParty();
    EXPECT_TRUE(GiftBalloonManager::IsParty());
    // This runner keeps its default frame length, so a tenth of a second is added to be sure of
    // passing the end.
    run.RunSeconds(20.1);
    EXPECT_FALSE(GiftBalloonManager::IsParty());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
