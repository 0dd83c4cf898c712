/*
 * Checks when a component's coroutines resume, when they stop and whether their locals are freed.
 * Sequencer's coroutines add a label with the current frame number to steps as they pass each
 * stage. StartCoroutine runs the body at once up to its first wait that is not already met; the
 * tests then advance frames and compare steps. Tracked counts the locals still alive, so a count
 * of 0 shows that a stopped coroutine's frame was destroyed and not just left suspended.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/LogCapture.h"

using ::testing::ElementsAre;

namespace {

std::string At(const char* what) {
    // The count is 0 until the first Frame(), so a step taken before it reads like "ready@0".
    return std::string(what) + "@" + std::to_string(Time::frameCount());
}

// Counts live instances, to see a destroyed coroutine frame destroy its locals.
struct Tracked {
    static inline int live = 0;
    Tracked() { ++live; }
    ~Tracked() { --live; }
    // A copy would not be counted when made but would be subtracted when destroyed, so copying is
    // ruled out.
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
};

class Sequencer : public Component {
public:
    std::vector<std::string> steps;
    bool ready = false;
    bool busy = true;

    Coroutine FrameWaits() {
        steps.push_back(At("begin"));
        co_await NextFrame{};
        steps.push_back(At("next"));
        co_await EndOfFrame{};
        steps.push_back(At("end"));
        // Asked from within the end-of-frame phase, so it waits for that phase of the next frame.
        // This is what keeps a loop on EndOfFrame from spinning inside one frame.
        co_await EndOfFrame{};
        steps.push_back(At("end again"));
    }

    Coroutine GameWait(float seconds) {
        co_await Seconds{seconds};
        steps.push_back(At("game"));
    }

    Coroutine RealWait(float seconds) {
        co_await RealSeconds{seconds};
        steps.push_back(At("real"));
    }

    Coroutine Conditions() {
        // The condition reads the component through this, so the coroutine must not outlive it;
        // destroying the object stops its coroutines.
        co_await WaitUntil([this] { return ready; });
        steps.push_back(At("ready"));
        co_await WaitWhile([this] { return busy; });
        steps.push_back(At("idle"));
    }

    Coroutine Forever() {
        // Lives in the coroutine's frame across the waits. The loop has no exit, so only stopping
        // the coroutine can destroy it.
        Tracked local;
        for (;;) {
            co_await NextFrame{};
            steps.push_back(At("tick"));
        }
    }

    Coroutine Inner(int value) {
        Tracked local;
        co_await NextFrame{};
        // Placed after the wait, so the error arises during a later frame and not inside
        // StartCoroutine.
        if (value < 0) {
            throw std::runtime_error("inner failed");
        }
        steps.push_back(At("inner"));
    }

    Coroutine Outer(int value) {
        Tracked local;
        steps.push_back(At("outer begin"));
        // An error thrown in the nested coroutine comes out here, which skips the last step and
        // destroys local on the way.
        co_await Inner(value);
        steps.push_back(At("outer end"));
    }

    Coroutine TurnsItselfOff() {
        steps.push_back(At("before"));
        // Deactivation stops this coroutine while its own code is running. The code carries on as
        // far as the next co_await, where it ends for good.
        gameObject().SetActive(false);
        steps.push_back(At("still running until the next wait"));
        co_await NextFrame{};
        steps.push_back(At("never"));
    }

    // As the scene cover does: wait frame by frame while its show animation runs, then reload.
    Coroutine ReplayScene() {
        // The flag is tested before each wait, so if it is already false the reload is requested
        // without waiting at all.
        while (busy) {
            co_await EndOfFrame{};
        }
        scene().RequestReload();
    }
};

class SequencerTest : public EngineTest {
protected:
    SequencerTest() : seq(scene.CreateGameObject("seq").AddComponent<Sequencer>()) {
        // The count is class-wide, so anything left over from another test would spoil the numbers
        // expected here.
        Tracked::live = 0;
    }
    // The scene owns the object, so a test that destroys it must not touch seq afterwards.
    Sequencer& seq;
};

}  // namespace

TEST_F(SequencerTest, FrameWaitsResumeAfterUpdateAndAtTheEndOfTheFrame) {
    Frame();                               // frame 1
    seq.StartCoroutine(seq.FrameWaits());  // between frames 1 and 2: runs at once to NextFrame
    Frame(3);
    // The first EndOfFrame is asked during frame 2 and passes in that frame; the second passes in
    // frame 3. Frame 4 adds nothing because the coroutine has finished.
    EXPECT_THAT(seq.steps, ElementsAre("begin@1", "next@2", "end@2", "end again@3"));
}

TEST_F(SequencerTest, TimedWaitsCountGameOrRealTime) {
    Time::SetTimeScale(2.0f);
    seq.StartCoroutine(seq.GameWait(0.5f));  // 0.25 s of real time at scale 2
    seq.StartCoroutine(seq.RealWait(0.5f));
    Frame(60);
    // Each frame is 1/60 s real and 2/60 s game time: 0.5 s of game time takes 15 frames, while
    // 0.5 s of real time takes 30 whatever the scale.
    EXPECT_THAT(seq.steps, ElementsAre("game@15", "real@30"));
}

TEST_F(SequencerTest, ConditionWaitsPassAtOnceWhenAlreadyMetAndElseWhenMet) {
    seq.ready = true;
    seq.busy = false;
    seq.StartCoroutine(seq.Conditions());
    // Neither wait suspends, so both steps are taken inside StartCoroutine, before any frame.
    EXPECT_THAT(seq.steps, ElementsAre("ready@0", "idle@0"));

    seq.steps.clear();
    seq.ready = false;
    seq.busy = true;
    CoroutineHandle h = seq.StartCoroutine(seq.Conditions());
    Frame(2);
    EXPECT_TRUE(seq.steps.empty());
    seq.ready = true;
    Frame();
    EXPECT_THAT(seq.steps, ElementsAre("ready@3"));
    // The first condition has passed, but the second wait holds for as long as busy is true.
    EXPECT_TRUE(h.IsRunning());
    seq.busy = false;
    Frame();
    EXPECT_THAT(seq.steps, ElementsAre("ready@3", "idle@4"));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(SequencerTest, DeactivationStopsStepSequencesAndDestroysTheirFrames) {
    seq.StartCoroutine(seq.Forever());
    Frame(2);
    EXPECT_EQ(Tracked::live, 1);
    seq.gameObject().SetActive(false);
    EXPECT_EQ(Tracked::live, 0);  // the suspended frame and its locals are gone
    seq.gameObject().SetActive(true);
    Frame(2);
    EXPECT_THAT(seq.steps, ElementsAre("tick@1", "tick@2"));  // not resumed by reactivation
}

TEST_F(SequencerTest, StartingOnAnInactiveObjectFails) {
    LogCapture log;
    seq.gameObject().SetActive(false);
    CoroutineHandle h = seq.StartCoroutine(seq.Forever());
    EXPECT_FALSE(h);
    // Calling Forever() made a coroutine even though it could not start; the count shows that no
    // local of it stays behind.
    EXPECT_EQ(Tracked::live, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not start"));
}

TEST_F(SequencerTest, DestructionStopsStepSequencesAtTheEndOfTheFrame) {
    CoroutineHandle h = seq.StartCoroutine(seq.Forever());
    seq.StartCoroutine(seq.Outer(1));  // suspended inside the nested step
    // One local each in Forever, Outer and the Inner that Outer is waiting for. Stopping Outer
    // must free the nested one too.
    EXPECT_EQ(Tracked::live, 3);
    scene.Destroy(seq.gameObject());
    Frame();
    EXPECT_EQ(Tracked::live, 0);
    // The handle outlives both the coroutine and its component and can still be asked.
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(scene.coroutines().RunningCount(), 0);
}

TEST_F(SequencerTest, StopOneOrAllAndDisablingDoesNotStop) {
    // Both come from the same method, so stopping one must go by its handle and leave the other
    // alone.
    CoroutineHandle a = seq.StartCoroutine(seq.Forever());
    CoroutineHandle b = seq.StartCoroutine(seq.Forever());
    seq.StopCoroutine(a);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    seq.SetEnabled(false);  // a disabled component's sequences keep running
    Frame();
    EXPECT_THAT(seq.steps, ElementsAre("tick@1"));
    seq.StopAllCoroutines();
    EXPECT_FALSE(b.IsRunning());
    EXPECT_EQ(Tracked::live, 0);
    seq.StopCoroutine(b);  // stopping a finished one is harmless
    seq.StopCoroutine(CoroutineHandle());
}

TEST_F(SequencerTest, NestedSequencesReturnToTheirCallerAndPassErrorsUp) {
    seq.StartCoroutine(seq.Outer(1));
    Frame();
    // The caller goes on in the same frame in which the nested coroutine ends, without a further
    // wait.
    EXPECT_THAT(seq.steps, ElementsAre("outer begin@0", "inner@1", "outer end@1"));
    EXPECT_EQ(Tracked::live, 0);

    LogCapture log;
    seq.steps.clear();
    CoroutineHandle h = seq.StartCoroutine(seq.Outer(-1));
    Frame();
    // One frame has already run, hence the 1. The error comes in the next frame, before Inner or
    // Outer can add another step.
    EXPECT_THAT(seq.steps, ElementsAre("outer begin@1"));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(Tracked::live, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inner failed"));
}

TEST_F(SequencerTest, ASequenceThatDeactivatesItsObjectRunsOnToItsNextWaitOnly) {
    CoroutineHandle h = seq.StartCoroutine(seq.TurnsItselfOff());
    EXPECT_THAT(seq.steps, ElementsAre("before@0", "still running until the next wait@0"));
    // No frame has passed: the coroutine ended when it reached its next wait, still inside
    // StartCoroutine.
    EXPECT_FALSE(h.IsRunning());
    seq.gameObject().SetActive(true);
    Frame(2);
    EXPECT_EQ(seq.steps.size(), 2u);
}

TEST_F(SequencerTest, AnEndOfFrameLoopChecksOncePerFrameAndAReloadFollowsInTheSameFrame) {
    // The cover is kept through the reload so the test can look at it afterwards.
    scene.DontDestroyOnLoad(seq.gameObject());
    int builds = 0;
    engine.LoadScene("Farm", [&builds](Scene&) { ++builds; });
    seq.StartCoroutine(seq.ReplayScene());
    Frame(3);
    // This build is the one from LoadScene; three frames with busy true have requested nothing.
    EXPECT_EQ(builds, 1);
    seq.busy = false;
    Frame();
    EXPECT_EQ(builds, 2);  // asked at the end of this frame, carried out in it
}
