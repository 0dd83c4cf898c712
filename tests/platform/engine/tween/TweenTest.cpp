/*
 * Drives tweens through a real Engine in frames of chosen length and checks the values they write,
 * the state their handles report and the moments their callbacks run. A typical test makes an
 * object, starts a tween, runs a known number of 1/8 s frames and compares with arithmetic done by
 * hand; the easing curves are also checked alone, without an engine. Setters are chained right
 * after a tween is made, before a frame can step it. Callbacks capture locals by reference, so
 * those locals must still exist whenever a frame may run them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/tween/Easing.h"
#include "platform/engine/tween/TweenManager.h"
#include "platform/engine/tween/Tweens.h"

namespace {

// Frames of 1/8 s: exact in binary, so pass ends fall on known frames.
constexpr double kFrame = 0.125;

class TweenTest : public ::testing::Test {
protected:
    TweenTest() { Time::SetTimeScale(1.0f); }
    // The body runs while engine is still alive, because members are destroyed after it. It
    // matters for a test that leaves the scale changed, as the one for real time does with 0.
    ~TweenTest() override { Time::SetTimeScale(1.0f); }

    // Game time caps a frame at 1/3 s at scale 1, so one long frame cannot carry a game-time tween
    // to its end. Use more frames, or a tween on unscaled time.
    void Frames(int count, double seconds = kFrame) {
        for (int i = 0; i < count; ++i) {
            engine.RunFrame(seconds);
        }
    }
    Transform& NewObject(const char* name = "box") {
        return scene.CreateGameObject(name).transform();
    }
    static float X(const Transform& t) { return t.localPosition().x; }

    // Must be declared before scene, which is bound to a part of it. A test using this fixture
    // cannot make an Engine of its own, since a second live one throws.
    Engine engine;
    Scene& scene = engine.scene();
};

// The same orientation (q and -q are one rotation).
::testing::AssertionResult SameRotation(const glm::quat& actual, const glm::vec3& euler) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so 0.9999
    // accepts a difference of about 1.6 degrees. Comparing Euler angles instead would fail where
    // two different triples describe one orientation.
    const float d = std::abs(glm::dot(actual, Transform::EulerToQuaternion(euler)));
    if (d > 0.9999f) {
        return ::testing::AssertionSuccess();
    }
    const glm::vec3 e = Transform::QuaternionToEuler(actual);
    return ::testing::AssertionFailure()
           << "rotation is (" << e.x << ", " << e.y << ", " << e.z << "), expected (" << euler.x
           << ", " << euler.y << ", " << euler.z << ")";
}

// ---- Easing --------------------------------------------------------------------------------

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOneAndNamesRoundTrip) {
    // Runs up to Count, so a curve added before it is checked here without a change to the test.
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
        const auto ease = static_cast<Ease>(i);
        const std::string name(Easing::Name(ease));
        SCOPED_TRACE(name);
        EXPECT_FLOAT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f);
        EXPECT_NEAR(Easing::Evaluate(ease, 0.999f), 1.0f, 0.05f);  // continuous at the end
        EXPECT_EQ(Easing::Parse(name), ease);
    }
    // An unknown name gives no value rather than a default curve, so a caller can tell a typing
    // error from a real choice.
    EXPECT_EQ(Easing::Parse("Sideways"), std::nullopt);
    // Outside the range: clamped, never extrapolated or NaN.
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutBack, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::InBack, -1.0f), 0.0f);
    // NaN compares false with everything, so a plain pair of range checks would let it through.
    // Here it gives the start of the curve.
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::InQuad, std::nanf("")), 0.0f);
}

TEST(EasingTest, MidValuesOfTheCurvesTheGameUses) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The expected values come from the curve formulas. Out-quad at 0.5 is 1 - 0.5 * 0.5 = 0.75,
    // and in-out-quad at 0.25 is 2 * 0.0625 = 0.125. In-bounce is out-bounce mirrored, so at 0.5
    // it is 1 - 0.765625 = 0.234375.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.25f, (1.0f - std::sqrt(0.5f)) / 2.0f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},  // the first landing
        {Ease::InBounce, 0.5f, 0.234375f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << Easing::Name(c.ease) << " at " << c.t;
    }
    // Back curves overshoot: out-back goes past 1 on the way, in-back below 0 at first.
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f), 1.05f);
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.3f), -0.05f);
}

// ---- Timing, loops, completion ---------------------------------------------------------------

TEST_F(TweenTest, LinearMoveReachesItsEndAndCompletesOnTheFrameItEnds) {
    Transform& t = NewObject();
    int completions = 0;
    int completedOnFrame = 0;
    TweenHandle h = Tweens::LocalMove(t, {8, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
        completedOnFrame = Time::frameCount();
        EXPECT_FLOAT_EQ(X(t), 8.0f);  // the end value is written before the callback
    });
    // Eight units in eight frames is one unit a frame, so x is 4 here and the end falls exactly on
    // frame 8.
    Frames(4);
    EXPECT_FLOAT_EQ(X(t), 4.0f);
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_EQ(completions, 0);
    Frames(4);
    EXPECT_FLOAT_EQ(X(t), 8.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedOnFrame, 8);
    EXPECT_FALSE(h);  // auto-killed
    EXPECT_FALSE(h.IsPlaying());
    // Runs past the end to show that the callback is not repeated and the finished tween is no
    // longer counted.
    Frames(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, LoopsEndWhereTheirTypeSays) {
    struct Case {
        int loops;
        LoopType type;
        float endX;
        int frames;  // frames of 1/8 s until complete (passes of 0.5 s)
    };
    // A yoyo tween ends at its target after an odd number of passes and at its start after an even
    // number, while restart ends at the target whatever the count. A pass of 0.5 s is 4 frames, so
    // 3 passes take 12.
    const Case cases[] = {
        {1, LoopType::Yoyo, 4.0f, 4},     {2, LoopType::Yoyo, 0.0f, 8},
        {3, LoopType::Yoyo, 4.0f, 12},    {2, LoopType::Restart, 4.0f, 8},
        {3, LoopType::Restart, 4.0f, 12}, {0, LoopType::Restart, 4.0f, 4},  // 0 is one pass
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.loops << " loops, " << (c.type == LoopType::Yoyo ? "yoyo" : "restart"));
        Transform& t = NewObject();
        bool done = false;
        Tweens::LocalMoveX(t, 4.0f, 0.5f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnComplete([&] { done = true; });
        // Stops one frame short, so the next frame proves that the tween completes neither early
        // nor late.
        Frames(c.frames - 1);
        EXPECT_FALSE(done);
        Frames(1);
        EXPECT_TRUE(done);
        EXPECT_FLOAT_EQ(X(t), c.endX);
    }
}

TEST_F(TweenTest, YoyoRetracesTheCurveBackwardsAndRestartJumpsBack) {
    Transform& yo = NewObject("yoyo");
    Transform& re = NewObject("restart");
    int yoPasses = 0;
    // An uneven curve is needed to tell the two ways of going back apart. Retracing gives out-quad
    // at 0.75, which is 0.9375; easing the way back afresh would give 1 - 0.4375 = 0.5625. A
    // linear tween would give 0.75 both ways.
    Tweens::LocalMoveX(yo, 1.0f, 1.0f)
        .SetEase(Ease::OutQuad)
        .SetLoops(2, LoopType::Yoyo)
        .OnStepComplete([&] { ++yoPasses; });
    Tweens::LocalMoveX(re, 8.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3, LoopType::Restart);
    Frames(2);  // 0.25 s into the first pass
    EXPECT_NEAR(X(yo), Easing::Evaluate(Ease::OutQuad, 0.25f), 1e-5f);
    Frames(8);  // 1.25 s: 0.25 s into the way back, which is the first pass's 0.75 point
    EXPECT_EQ(yoPasses, 1);
    EXPECT_NEAR(X(yo), Easing::Evaluate(Ease::OutQuad, 0.75f), 1e-5f);
    EXPECT_FLOAT_EQ(X(re), 2.0f);  // second pass started again from 0
}

TEST_F(TweenTest, LeftoverTimeCarriesFromDelayAndAcrossPassesInOneFrame) {
    Transform& t = NewObject();
    std::vector<int> passFrames;
    int completeFrame = 0;
    Tweens::LocalMoveX(t, 1.0f, 0.25f)
        .SetEase(Ease::Linear)
        .SetDelay(0.1875f)
        .SetLoops(3, LoopType::Restart)
        .SetUnscaledTime()  // game time caps a frame at 1/3 s; real time does not
        .OnStepComplete([&] { passFrames.push_back(Time::frameCount()); })
        .OnComplete([&] { completeFrame = Time::frameCount(); });
    Frames(1, 0.125);  // in the delay
    EXPECT_FLOAT_EQ(X(t), 0.0f);
    Frames(1, 0.125);  // 0.0625 s past the delay
    EXPECT_FLOAT_EQ(X(t), 0.25f);
    Frames(1, 0.5);  // 0.5625 s into the passes: passes 1 and 2 end, 0.0625 s into pass 3
    // The step callback runs once for each pass that ends, even when two end in one frame, so
    // counting passes by it stays right after a long frame.
    EXPECT_EQ(passFrames, (std::vector<int>{3, 3}));
    EXPECT_FLOAT_EQ(X(t), 0.25f);
    // Pass 3 still needs 0.1875 s of this 0.5 s frame. The remaining 0.3125 s has no pass left to
    // go to, so x rests on its end value.
    Frames(1, 0.5);
    EXPECT_EQ(passFrames, (std::vector<int>{3, 3, 4}));
    EXPECT_EQ(completeFrame, 4);
    EXPECT_FLOAT_EQ(X(t), 1.0f);
}

TEST_F(TweenTest, DelayReadsTheStartValueWhenItEnds) {
    Transform& t = NewObject();
    // Half way from 6 to 10 is 8. Had the start been read when the tween was made, the same frame
    // would show 5.
    Tweens::LocalMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.25f);
    Frames(1);
    t.SetLocalPosition({6, 0, 0});  // moved by someone else during the delay
    Frames(1);                      // the delay ends exactly: the pass starts from 6
    Frames(4);
    EXPECT_FLOAT_EQ(X(t), 8.0f);
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    Transform& t = NewObject();
    int passes = 0;
    bool done = false;
    // A pass of 0.25 s is 2 frames, so 80 frames hold 40 passes. A loop count of -1 means no last
    // pass, which is why the step callback runs and the completion callback does not.
    TweenHandle h = Tweens::LocalMoveX(t, 1.0f, 0.25f)
                        .SetLoops(-1, LoopType::Yoyo)
                        .OnStepComplete([&] { ++passes; })
                        .OnComplete([&] { done = true; });
    Frames(80);  // 10 s
    EXPECT_EQ(passes, 40);
    EXPECT_EQ(h.CompletedLoops(), 40);
    EXPECT_FALSE(done);
    EXPECT_TRUE(h.IsPlaying());
}

TEST_F(TweenTest, RealTimeIgnoresTheTimeScaleAndGameTimeFollowsIt) {
    Transform& game = NewObject("game");
    Transform& real = NewObject("real");
    Tweens::LocalMoveX(game, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::LocalMoveX(real, 1.0f, 1.0f).SetEase(Ease::Linear).SetUnscaledTime();
    // Set after both tweens were made, and it still affects one of them: the scale is applied
    // frame by frame and not fixed at creation. Two frames are 0.25 s real and 0.5 s game time.
    Time::SetTimeScale(2.0f);  // a party
    Frames(2);                 // 0.25 s of real time
    EXPECT_FLOAT_EQ(X(game), 0.5f);
    EXPECT_FLOAT_EQ(X(real), 0.25f);
    Frames(2);
    EXPECT_FLOAT_EQ(X(game), 1.0f);
    EXPECT_FLOAT_EQ(X(real), 0.5f);
    Time::SetTimeScale(0.0f);  // game time stands still; real time goes on
    Frames(4);
    EXPECT_FLOAT_EQ(X(real), 1.0f);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    Transform& t = NewObject();
    TweenHandle h = Tweens::LocalMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear);
    Frames(4);
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_TRUE(h.IsActive());
    // Ten frames are 1.25 s, longer than the whole tween, so x would be at its end if paused time
    // counted. After Play the remaining 0.5 s takes four frames.
    Frames(10);
    EXPECT_FLOAT_EQ(X(t), 0.5f);
    EXPECT_EQ(Tweens::PlayingCount(), 0);
    h.Play();
    EXPECT_TRUE(h.IsPlaying());
    Frames(3);
    EXPECT_FLOAT_EQ(X(t), 0.875f);
    EXPECT_TRUE(h);
    Frames(1);
    EXPECT_FALSE(h);
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillWithCompleteFinishes) {
    Transform& a = NewObject("a");
    Transform& b = NewObject("b");
    int aDone = 0;
    int bDone = 0;
    TweenHandle ha =
        Tweens::LocalMoveX(a, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++aDone; });
    TweenHandle hb = Tweens::LocalMoveX(b, 1.0f, 1.0f)
                         .SetEase(Ease::Linear)
                         .SetLoops(2, LoopType::Yoyo)
                         .OnComplete([&] { ++bDone; });
    Frames(2);
    // A plain kill leaves the value where the last frame put it, 2/8 = 0.25, and skips the
    // completion callback. The kill with true below writes the value at the end of the last pass
    // and does run it.
    ha.Kill();
    hb.Kill(true);
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hb);
    EXPECT_FLOAT_EQ(X(a), 0.25f);
    EXPECT_FLOAT_EQ(X(b), 0.0f);  // two yoyo passes end at the start
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(bDone, 1);
    Frames(10);
    EXPECT_FLOAT_EQ(X(a), 0.25f);
    EXPECT_EQ(bDone, 1);
    ha.Kill(true);  // a handle that reads as none does nothing
    EXPECT_EQ(aDone, 0);
}

TEST_F(TweenTest, KillByTargetEndsOnlyThatTargetsTweens) {
    Transform& a = NewObject("a");
    Transform& b = NewObject("b");
    TweenHandle move = Tweens::LocalMoveX(a, 1.0f, 1.0f);
    TweenHandle scale = Tweens::Scale(a, 2.0f, 1.0f);
    TweenHandle other = Tweens::LocalMoveX(b, 1.0f, 1.0f);
    // Returns how many tweens it ended, and the handles read as none at once, with no frame in
    // between.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_FALSE(move);
    EXPECT_FALSE(scale);
    EXPECT_TRUE(other);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenTest, KeptTweenStaysAfterCompletingAndCanBeRestartedOrRewound) {
    Transform& t = NewObject();
    int done = 0;
    TweenHandle h =
        Tweens::LocalMoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] {
            ++done;
        });
    Frames(4);
    EXPECT_TRUE(h.IsValid());
    EXPECT_TRUE(h.IsComplete());
    EXPECT_FALSE(h.IsPlaying());
    h.Play();  // a complete tween does not play again by Play
    Frames(1);
    EXPECT_FALSE(h.IsPlaying());
    // Restart writes the start value at once and plays; Rewind below writes it too but leaves the
    // tween held until Play.
    h.Restart();
    EXPECT_FLOAT_EQ(X(t), 0.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(X(t), 0.5f);
    h.Rewind();
    EXPECT_FLOAT_EQ(X(t), 0.0f);
    EXPECT_FALSE(h.IsPlaying());
    Frames(4);
    EXPECT_FLOAT_EQ(X(t), 0.0f);
    h.Play();
    Frames(4);
    // The first run and the last one completed. The run in between was rewound half way, so it
    // adds nothing.
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(h.IsComplete());
}

TEST_F(TweenTest, DurationZeroEndsInTheFirstFrame) {
    Transform& t = NewObject();
    bool done = false;
    // The end waits for the first frame and does not come at creation, which leaves time to attach
    // the callback.
    Tweens::LocalMoveX(t, 3.0f, 0.0f).OnComplete([&] { done = true; });
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(X(t), 3.0f);
}

// ---- Lifetime ----------------------------------------------------------------------------------

TEST_F(TweenTest, TweenOnADestroyedObjectDiesWithoutTouchingIt) {
    GameObject& go = scene.CreateGameObject("doomed");
    int writes = 0;
    bool done = false;
    // Two kinds of target are covered: this tween writes into the Transform, while the next one
    // calls a setter that counts in a local, so its writes can still be seen once the object is
    // gone.
    TweenHandle move =
        Tweens::LocalMove(go.transform(), {1, 1, 1}, 1.0f).OnComplete([&] { done = true; });
    TweenHandle value = Tweens::To(
        go, [] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 1.0f);
    Frames(1);
    EXPECT_EQ(writes, 1);
    scene.Destroy(go);
    Frames(1);  // destroyed at the end of this frame
    // Read after the frame that destroys the object, because the tween may still write during that
    // frame. From here on the count must stand still.
    const int before = writes;
    Frames(10);  // ASan would report a write into the freed Transform
    EXPECT_EQ(writes, before);
    EXPECT_FALSE(move);
    EXPECT_FALSE(value);
    EXPECT_FALSE(done);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, SceneReloadEndsTheOldScenesTweens) {
    engine.LoadScene("Farm", [](Scene& s) { s.CreateGameObject("animal"); });
    Transform& t = scene.Find("animal")->transform();
    TweenHandle h = Tweens::LocalMoveX(t, 1.0f, 5.0f);
    Frames(1);
    // From here on t may refer to a Transform that is gone, so the test asks only the handle and
    // the count.
    scene.Load();
    Frames(2);
    EXPECT_FALSE(h);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, CallbacksMayKillTheirOwnTweenAndStartNewOnes) {
    Transform& t = NewObject();
    TweenHandle first;
    TweenHandle second;
    int secondStartFrame = 0;
    // The callback reads first by reference, and the assignment is finished before a frame can run
    // it. A pass lasts one frame, so it fires in frame 1, and the endless loop would go on without
    // the kill.
    first = Tweens::LocalMoveX(t, 1.0f, 0.125f).SetLoops(-1).OnStepComplete([&] {
        first.Kill();  // from inside its own callback
        second = Tweens::LocalMoveY(t, 1.0f, 0.25f).SetEase(Ease::Linear);
        secondStartFrame = Time::frameCount();
    });
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_FLOAT_EQ(t.localPosition().y, 0.0f);  // made inside the phase: steps next frame
    Frames(1);
    EXPECT_FLOAT_EQ(t.localPosition().y, 0.5f);
    EXPECT_EQ(secondStartFrame, 1);
}

TEST_F(TweenTest, CompleteFromOutsideMayRestartOrKillInsideOnComplete) {
    Transform& t = NewObject();
    TweenHandle h;
    int calls = 0;
    h = Tweens::LocalMoveX(t, 1.0f, 1.0f).SetAutoKill(false).OnComplete([&] {
        if (++calls == 1) {
            h.Restart();
        } else {
            h.Kill();
        }
    });
    // Complete runs the callback before it returns, so its effect shows in the next line without a
    // frame. The first call restarts the tween and the second kills it, so the state after
    // Complete is the callback's choice.
    h.Complete();
    EXPECT_TRUE(h.IsPlaying());  // restarted by its callback
    h.Complete();
    EXPECT_FALSE(h);
    EXPECT_EQ(calls, 2);
    // Steps the engine again after a tween was killed inside its own completion callback.
    Frames(2);
}

TEST_F(TweenTest, ThrowingCallbackIsContainedAndOtherTweensGoOn) {
    Transform& a = NewObject("a");
    Transform& b = NewObject("b");
    // Throws in frame 1, the same frame in which b must still move half of its 0.25 s. The failed
    // tween is removed as well, as the final count shows.
    Tweens::LocalMoveX(a, 1.0f, 0.125f).OnComplete([] { throw std::runtime_error("boom"); });
    Tweens::LocalMoveX(b, 1.0f, 0.25f).SetEase(Ease::Linear);
    Frames(1);
    EXPECT_FLOAT_EQ(X(b), 0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(X(b), 1.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(TweenNoEngineTest, WithoutAnEngineNothingIsMadeAndHandlesReadAsNone) {
    TweenHandle h;
    EXPECT_FALSE(h.IsPlaying());
    // Calls on an empty handle do nothing and can still be chained, so code that makes tweens
    // needs no check for a running engine.
    h.SetEase(Ease::Linear).SetLoops(3).Kill(true);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// ---- Kinds -----------------------------------------------------------------------------------

TEST_F(TweenTest, AxisMoveChangesOnlyItsAxis) {
    Transform& t = NewObject();
    t.SetLocalPosition({1, 2, 3});
    Tweens::LocalMoveY(t, 22.0f, 0.5f).SetEase(Ease::Linear);
    Frames(2);
    t.SetLocalPosition({5, t.localPosition().y, 7});  // someone else moves x and z
    // A tween that wrote the whole vector would put x and z back to 1 and 3 here, undoing the
    // change made half way.
    Frames(2);
    EXPECT_EQ(t.localPosition(), glm::vec3(5, 22, 7));
}

TEST_F(TweenTest, WorldMoveUnderAMovedParent) {
    Transform& parent = NewObject("parent");
    parent.SetPosition({10, 0, 0});
    Transform& child = scene.CreateGameObject("child", &parent).transform();
    // The target is a world position. With the parent at x 10, the child reaches world x 0 only
    // with a local x of -10, which the last check confirms.
    Tweens::Move(child, {0, 4, 0}, 0.5f).SetEase(Ease::Linear);
    Frames(4);
    EXPECT_NEAR(glm::length(child.position() - glm::vec3(0, 4, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(child.localPosition().x, -10.0f, 1e-4f);
}

TEST_F(TweenTest, JumpPeaksAtItsHeightHalfwayAndArcsDownWhenNegative) {
    struct Case {
        float height;
        int jumps;
        float quarterY;  // at a quarter of the time
        float halfY;
    };
    // One jump is a parabola, 4 * height * u * (1 - u): height 2 at a quarter gives 4 * 2 * 0.25 *
    // 0.75 = 1.5. With two jumps a quarter of the time is the middle of the first, so y is 3, and
    // half the time is its landing, so y is 0.
    const Case cases[] = {{2.0f, 1, 1.5f, 2.0f}, {-1.0f, 1, -0.75f, -1.0f}, {3.0f, 2, 3.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.height << ", " << c.jumps << " jumps");
        Transform& t = NewObject();
        bool landed = false;
        Tweens::Jump(t, {4, 0, 0}, c.height, c.jumps, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
            landed = true;
        });
        Frames(2);
        EXPECT_NEAR(t.position().y, c.quarterY, 1e-4f);
        EXPECT_NEAR(t.position().x, 1.0f, 1e-4f);
        Frames(2);
        EXPECT_NEAR(t.position().y, c.halfY, 1e-4f);
        Frames(4);
        EXPECT_TRUE(landed);
        EXPECT_EQ(t.position(), glm::vec3(4, 0, 0));
    }
}

TEST_F(TweenTest, RotateBeyond360TurnsOnceDownwardsAndEndsAtMinus360) {
    Transform& t = NewObject();
    bool done = false;
    // This mode runs the angle itself from 0 to -360, 45 degrees a frame, so two frames give -90.
    // Start and end are the same orientation, so a shortest-way rotation would not turn at all.
    Tweens::LocalRotate(t, {-360, 0, 0}, 1.0f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .OnComplete([&] {
            done = true;
            t.SetLocalEulerAngles({0, 0, 0});  // the caller sets it back, as the hop does
        });
    Frames(2);
    EXPECT_TRUE(SameRotation(t.localRotation(), {-90, 0, 0}));
    EXPECT_NEAR(t.localEulerAngles().x, 270.0f, 1e-2f);  // decreasing angle
    Frames(2);
    EXPECT_TRUE(SameRotation(t.localRotation(), {-180, 0, 0}));
    Frames(1);
    EXPECT_TRUE(SameRotation(t.localRotation(), {-225, 0, 0}));
    Frames(3);
    EXPECT_TRUE(done);
    EXPECT_TRUE(SameRotation(t.localRotation(), {0, 0, 0}));
    EXPECT_EQ(t.localEulerAngles(), glm::vec3(0.0f));
}

TEST_F(TweenTest, FastRotationTakesTheShortestWay) {
    Transform& full = NewObject("full");
    // In the default mode this asks for an orientation the object already has, so it stays still.
    // With FastBeyond360 it would stand at -180 after four frames.
    Tweens::LocalRotate(full, {-360, 0, 0}, 1.0f).SetEase(Ease::Linear);  // same orientation
    Transform& swing = NewObject("swing");
    swing.SetLocalEulerAngles({0, 0, -10});  // reads back as 350
    Tweens::LocalRotate(swing, {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
    Frames(4);
    EXPECT_TRUE(SameRotation(full.localRotation(), {0, 0, 0}));
    EXPECT_TRUE(SameRotation(swing.localRotation(), {0, 0, 0}));  // through 0, not 180
    Frames(4);
    EXPECT_TRUE(SameRotation(swing.localRotation(), {0, 0, 10}));
}

TEST_F(TweenTest, WorldRotateUnderARotatedParent) {
    Transform& parent = NewObject("parent");
    parent.SetLocalEulerAngles({0, 90, 0});
    Transform& child = scene.CreateGameObject("child", &parent).transform();
    // The target is a world rotation. Taken as a local one, it would have the parent's 90 degrees
    // about y added to it, and the check would fail.
    Tweens::Rotate(child, {0, 0, 30}, 0.25f);
    Frames(2);
    EXPECT_TRUE(SameRotation(child.rotation(), {0, 0, 30}));
}

TEST_F(TweenTest, ScaleFromTheCurrentScaleWithOutBackOvershoot) {
    Transform& t = NewObject();
    t.SetLocalScale(glm::vec3(0.0f));
    float peak = 0.0f;
    Tweens::Scale(t, 1.0f, 0.5f).SetEase(Ease::OutBack);
    // Frames half as long as kFrame sample the curve at 0.125, 0.25, 0.375 and 0.5 of its time.
    // Out-back is already above 1 at the last of these, so the peak is caught before the scale
    // settles.
    for (int i = 0; i < 4; ++i) {
        Frames(1, 0.0625);
        peak = std::max(peak, t.localScale().x);
    }
    Frames(4, 0.0625);
    EXPECT_GT(peak, 1.0f);
    EXPECT_EQ(t.localScale(), glm::vec3(1.0f));
}

TEST_F(TweenTest, ShakeRotationSwingsWithinItsStrengthAndEndsAtTheStart) {
    // The shake draws from Random, so a fixed seed keeps the limits checked below the same from
    // run to run.
    Random::InitState(7);
    Transform& t = NewObject();
    t.SetLocalEulerAngles({0, 45, 0});
    const glm::quat start = t.localRotation();
    Tweens::ShakeRotation(t, 1.0f, {0, 0, 30}, 10, 90, true);
    float most = 0.0f;
    bool positive = false;
    bool negative = false;
    // 63 frames of 1/64 s stop one frame before the end, so the swing is measured while the shake
    // runs and the last frame is left to show the return to the start.
    for (int i = 0; i < 63; ++i) {
        Frames(1, 1.0 / 64.0);
        // Takes the start rotation out, leaving the turn the shake added as seen from the object's
        // own axes. Without this the 45 degrees about y would mix into the angles.
        const glm::quat offset = glm::inverse(start) * t.localRotation();
        glm::vec3 e = Transform::QuaternionToEuler(offset);
        // Euler angles read back from 0 to 360, so a swing of -10 arrives as 350 and is brought
        // back to -10 before its size and sign are judged.
        const float z = e.z > 180.0f ? e.z - 360.0f : e.z;
        most = std::max(most, std::abs(z));
        positive = positive || z > 1.0f;
        negative = negative || z < -1.0f;
        EXPECT_NEAR(std::abs(glm::dot(offset, glm::angleAxis(glm::radians(z), glm::vec3(0, 0, 1)))),
                    1.0f, 1e-4f);  // only about z
    }
    EXPECT_LE(most, 30.0f + 1e-3f);
    // The upper limit alone would also pass for a tween that did nothing, so a real swing to both
    // sides is asked for as well.
    EXPECT_GT(most, 5.0f);
    EXPECT_TRUE(positive && negative);
    Frames(1, 1.0 / 64.0);
    EXPECT_GT(std::abs(glm::dot(t.localRotation(), start)), 0.99999f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ShakeIsReproducibleFromTheSeed) {
    // Each run uses a new object with the same starting rotation, so the seed is the one thing
    // that differs. The result is taken at half of the 0.5 s, because a finished shake is back at
    // its start whatever the seed.
    auto run = [&](std::uint32_t seed) {
        Random::InitState(seed);
        Transform& t = NewObject();
        Tweens::ShakeRotation(t, 0.5f, {10, 20, 30});
        Frames(2);
        return t.localRotation();
    };
    const glm::quat a = run(3);
    const glm::quat b = run(3);
    const glm::quat c = run(4);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(TweenTest, GenericValueTweensOfColourFloatAndRelativeOffsets) {
    GameObject& go = scene.CreateGameObject("image");
    glm::vec4 colour{1, 0.5f, 0, 1};
    // Here go decides only how long the tween lives; the value itself is reached through the
    // getter and the setter. Alpha goes from 1 to 0, and in-quad at half is 0.25, so it shows
    // 0.75.
    Tweens::To(
        go, [&] { return colour; }, [&](glm::vec4 c) { colour = c; }, glm::vec4(1, 0.5f, 0, 0),
        0.5f)
        .SetEase(Ease::InQuad);
    float shown = -1.0f;
    Tweens::Float(go, 0.0f, 12.0f, 1.0f, [&](float v) { shown = v; }).SetEase(Ease::Linear);
    float offset = 5.0f;
    // Relative means that 2 is added to the start: 5 goes to 7, with 6 at half time. Without
    // SetRelative it would go down to 2.
    Tweens::To(
        go, [&] { return offset; }, [&](float v) { offset = v; }, 2.0f, 0.5f)
        .SetRelative()
        .SetEase(Ease::Linear);
    Frames(2);
    EXPECT_FLOAT_EQ(colour.a, 1.0f - 0.25f);  // in-quad at half
    EXPECT_FLOAT_EQ(colour.g, 0.5f);
    EXPECT_FLOAT_EQ(shown, 3.0f);
    EXPECT_FLOAT_EQ(offset, 6.0f);
    Frames(6);
    EXPECT_FLOAT_EQ(colour.a, 0.0f);
    EXPECT_FLOAT_EQ(shown, 12.0f);
    EXPECT_FLOAT_EQ(offset, 7.0f);
}

// ---- The hop with a full turn, as an animal does it ---------------------------------------------

class Hopper : public Component {
public:
    glm::vec3 startPosition{0, 1, 0};
    TweenHandle jumpTweener;
    TweenHandle rotateTweener;
    int landings = 0;

    void DoJump() {
        // The jump's handle stands for the whole hop. The jump takes two passes of 0.25 s and the
        // turn 0.5 s, so both end in the same frame and asking one is enough.
        if (jumpTweener && jumpTweener.IsPlaying()) {
            return;
        }
        if (jumpTweener) {
            jumpTweener.Pause();
        }
        // Put back before the new tween reads its start value, so a hop begun from a held one
        // still rises from startPosition and does not drift.
        transform().SetLocalPosition(startPosition);
        // The callbacks hold a Ref and test it instead of capturing this, so they do nothing if
        // the component no longer exists when they run.
        Ref<Hopper> self = this;
        jumpTweener = Tweens::LocalMove(transform(), startPosition + glm::vec3(0, 2, 0), 0.25f)
                          .SetEase(Ease::OutSine)
                          .SetLoops(2, LoopType::Yoyo)
                          .OnComplete([self] {
                              if (self) {
                                  self->transform().SetLocalPosition(self->startPosition);
                                  ++self->landings;
                              }
                          });
        transform().SetLocalEulerAngles({0, 0, 0});
        if (rotateTweener) {
            rotateTweener.Pause();
        }
        rotateTweener =
            Tweens::LocalRotate(transform(), {-360, 0, 0}, 0.5f, RotateMode::FastBeyond360)
                .SetEase(Ease::Linear)
                .OnComplete([self] {
                    if (self) {
                        // -360 is already the starting orientation; writing zero makes the Euler
                        // angles read back as exactly 0 too.
                        self->transform().SetLocalEulerAngles({0, 0, 0});
                    }
                });
    }
};

TEST_F(TweenTest, HopRisesComesBackTurnsOnceAndIgnoresACallWhilePlaying) {
    GameObject& go = scene.CreateGameObject("cow");
    Hopper& hop = go.AddComponent<Hopper>();
    hop.DoJump();
    Frames(2);  // 0.25 s: top of the hop, half a turn
    EXPECT_NEAR(go.transform().localPosition().y, 3.0f, 1e-4f);
    EXPECT_TRUE(SameRotation(go.transform().localRotation(), {-180, 0, 0}));
    // A restarted turn would still be running in frame 4, and the checks on the angles and on
    // rotateTweener would fail.
    hop.DoJump();  // still playing: ignored, the turn is not restarted either
    Frames(1);
    // Frame 3 is 0.125 s into the way back, the 0.5 point of the rise: 1 + 2 * sin(45 degrees) is
    // about 2.414.
    EXPECT_NEAR(go.transform().localPosition().y, 1.0f + 2.0f * std::sin(0.25f * 3.14159265f),
                1e-4f);  // on the way down, retracing the out-sine rise
    Frames(1);
    EXPECT_EQ(hop.landings, 1);
    EXPECT_EQ(go.transform().localPosition(), hop.startPosition);
    EXPECT_EQ(go.transform().localEulerAngles(), glm::vec3(0.0f));
    EXPECT_FALSE(hop.jumpTweener);
    EXPECT_FALSE(hop.rotateTweener);
    hop.DoJump();  // a new hop once the last one ended
    Frames(4);
    EXPECT_EQ(hop.landings, 2);
}

TEST_F(TweenTest, HopOfADestroyedAnimalRunsNoCallback) {
    GameObject& go = scene.CreateGameObject("cow");
    Hopper& hop = go.AddComponent<Hopper>();
    hop.DoJump();
    Frames(1);
    scene.Destroy(go);
    // Five frames go past the three the hop had left, so a tween that outlived its object would
    // have reached its callback by now.
    Frames(5);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
