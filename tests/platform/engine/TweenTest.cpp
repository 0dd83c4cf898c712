/*
 * Runs a one-second linear move through a real engine in frames of 0.1 s, checking the halfway
 * point, the end and that completion is reported once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/Easing.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/engine/TweenManager.h"
#include "platform/engine/Tweens.h"

namespace {

// Frames of exactly 0.1 s keep the arithmetic readable.
constexpr double kFrame = 0.1;

// The scene reference is taken from the engine, so the engine must be declared first.
class TweenTest : public ::testing::Test {
protected:
    void Frames(int count, double seconds = kFrame) {
        for (int i = 0; i < count; ++i) {
            engine.RunFrame(seconds);
        }
    }
    Transform& NewObject(const char* name = "box") {
        return scene.CreateGameObject(name).transform();
    }

    Engine engine;
    Scene& scene = engine.scene();
};

TEST_F(TweenTest, LinearMoveReachesItsEndOnTheFrameItEnds) {
    Transform& t = NewObject();
    int completions = 0;
    int completedOnFrame = 0;
    TweenHandle h = Tweens::LocalMove(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
        completedOnFrame = Time::frameCount();
    });
    Frames(5);
    // Half of the second has passed, so x is half of 10.
    EXPECT_NEAR(t.localPosition().x, 5.0f, 1e-4f);
    EXPECT_TRUE(h.IsPlaying());
    Frames(5);
    // 0.1 has no exact binary form, so rounding over ten frames must not delay the end.
    EXPECT_FLOAT_EQ(t.localPosition().x, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedOnFrame, 10);
    EXPECT_FALSE(h);  // auto-killed
    Frames(3);
    EXPECT_EQ(completions, 1);
}

}  // namespace
