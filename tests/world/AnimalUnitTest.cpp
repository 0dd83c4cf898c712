/*
 * Checks an animal's one-time action and its hop on a single chick in a headless scene. The action
 * sets the animator's integer and puts it back after a delay, while the hop moves and turns the
 * transform; the two run on separate clocks, so the tests check them apart.
 */
#include <gtest/gtest.h>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/tween/TweenManager.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/world/Animator.h"
#include "platform/headless/HeadlessRunner.h"
#include "world/AnimalUnit.h"

namespace {

class AnimalTest : public ::testing::Test {
protected:
    AnimalTest() {
        run.LoadScene("Animals", [this](Scene& scene) {
            GameObject& go = scene.CreateGameObject("Chick");
            go.transform().SetLocalPosition({1.0f, 0.0f, 2.0f});
            animator = &go.AddComponent<Animator>();
            animal = &go.AddComponent<AnimalUnit>();
        });
        run.RunFrame();
    }
    // Jump shows as 3 and Walk as 1; the value returns to 0 when a one-time action ends.
    int Animation() const { return animator->GetInteger("animation"); }

    HeadlessRunner run;
    Animator* animator = nullptr;
    AnimalUnit* animal = nullptr;
};

}  // namespace

TEST_F(AnimalTest, OneTimeActionLastsHalfARealSecondWhateverTheTimeScale) {
    Time::SetTimeScale(2.0f);
    animal->DoActionOneTime(AnimalUnit::AnimationType::Jump);
    EXPECT_EQ(Animation(), 3);
    // At double speed, half a second of game time would be over after 0.25 real seconds, so a 3
    // here proves real time is used.
    run.RunSeconds(0.45);
    EXPECT_EQ(Animation(), 3);
    run.RunSeconds(0.1);
    EXPECT_EQ(Animation(), 0);
    // The scale is global and would carry over into later code.
    Time::SetTimeScale(1.0f);
}

TEST_F(AnimalTest, SecondCollectionRestartsTheActionButNotTheHop) {
    animal->DoActionOneTime(AnimalUnit::AnimationType::Jump);
    animal->DoJump();
    run.RunSeconds(0.3);
    animal->DoActionOneTime(AnimalUnit::AnimationType::Jump);
    animal->DoJump();  // ignored: the first hop still plays
    run.RunSeconds(0.3);
    EXPECT_EQ(Animation(), 3);  // 0.6 s after the first, 0.3 s after the second
    EXPECT_FALSE(animal->isJumping());
    EXPECT_EQ(animal->transform().localPosition(), glm::vec3(1.0f, 0.0f, 2.0f));
    // The restarted action began at 0.3 s and ends at 0.8 s; this brings the clock to 0.85 s.
    run.RunSeconds(0.25);
    EXPECT_EQ(Animation(), 0);
}

TEST_F(AnimalTest, HopRisesTwoUnitsTurnsOnceAndLandsWhereItStarted) {
    animal->DoJump();
    EXPECT_TRUE(animal->isJumping());
    run.RunSeconds(0.25);
    EXPECT_NEAR(animal->transform().localPosition().y, 2.0f, 0.15f);
    run.RunSeconds(0.3);
    EXPECT_EQ(animal->transform().localPosition(), glm::vec3(1.0f, 0.0f, 2.0f));
    // The full turn must end at exactly zero, not at 360 degrees.
    EXPECT_EQ(animal->transform().localEulerAngles(), glm::vec3(0.0f));
    animal->DoAction(AnimalUnit::AnimationType::Walk);
    EXPECT_EQ(Animation(), 1);
}
