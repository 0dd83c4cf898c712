/*
 * Checks when work handed to the engine runs: delayed calls of a component, callbacks posted to
 * the main thread, hooks on a frame phase, and saves gathered until the end of a frame. The tests
 * queue work, advance the fixture with Frame, then compare a list or counter with the expected
 * frames. A frame lasts 1/60 s here, so a delay turns into a frame number. Lambdas write to locals
 * by reference, so those locals must outlive the pending calls.
 */
#include <stdexcept>
#include <thread>

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/MainThread.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"

using ::testing::ElementsAre;

namespace {

class Caller : public Component {
public:
    std::vector<std::string> calls;
    // Joins the label and the frame number, so one list shows order, count and timing together.
    void Note(const char* what) {
        calls.push_back(std::string(what) + "@" + std::to_string(Time::frameCount()));
    }
};

class PhaseProbe : public Component {
protected:
    void Update() override { HookLog().push_back("Update"); }
    void LateUpdate() override { HookLog().push_back("LateUpdate"); }
};

}  // namespace

TEST_F(EngineTest, DelayedCallsFireOnceInGameOrRealTime) {
    Caller& c = scene.CreateGameObject("c").AddComponent<Caller>();
    Time::SetTimeScale(2.0f);
    c.Invoke([&c] { c.Note("game"); }, 0.1f);          // 3 frames at scale 2
    c.InvokeRealtime([&c] { c.Note("real"); }, 0.1f);  // 6 frames
    c.Invoke([&c] { c.Note("zero"); }, 0.0f);          // the next frame, never the same one
    Frame(10);
    EXPECT_THAT(c.calls, ElementsAre("zero@1", "game@3", "real@6"));
    EXPECT_FALSE(c.IsInvoking());
}

TEST_F(EngineTest, DelayedCallsSurviveDeactivationAndDieWithTheirOwner) {
    Caller& c = scene.CreateGameObject("c").AddComponent<Caller>();
    c.Invoke([&c] { c.Note("hidden"); }, 0.05f);
    c.gameObject().SetActive(false);
    Frame(5);
    EXPECT_THAT(c.calls, ElementsAre("hidden@3"));

    bool fired = false;
    Caller& doomed = scene.CreateGameObject("doomed").AddComponent<Caller>();
    // Sets a local of the test and not a field of doomed, so the check after Destroy reads nothing
    // that belongs to the destroyed object.
    doomed.Invoke([&fired] { fired = true; }, 0.05f);
    EXPECT_TRUE(doomed.IsInvoking());
    scene.Destroy(doomed.gameObject());
    Frame(10);
    EXPECT_FALSE(fired);
}

TEST_F(EngineTest, DelayedCallsCanBeCancelledAndMayScheduleMore) {
    Caller& c = scene.CreateGameObject("c").AddComponent<Caller>();
    InvokeHandle h = c.Invoke([&c] { c.Note("cancelled"); }, 0.0f);
    EXPECT_TRUE(c.IsInvoking(h));
    c.CancelInvoke(h);
    EXPECT_FALSE(c.IsInvoking(h));
    // A call that re-schedules itself, as a text that follows the language every half second.
    std::function<void()> again = [&] {
        c.Note("again");
        // Note has already added its entry, so sizes 1 and 2 schedule another call and size 3 ends
        // the chain. The 0.5 s delay counts from the frame that runs the call, which gives 30, 60
        // and 90.
        if (c.calls.size() < 3) {
            c.Invoke(again, 0.5f);
        }
    };
    c.Invoke(again, 0.5f);
    Frame(100);
    EXPECT_THAT(c.calls, ElementsAre("again@30", "again@60", "again@90"));

    LogCapture log;
    // Both calls are due in frame 101 and the failing one was queued first, so after@101 shows
    // that its exception did not stop the next call.
    c.Invoke([] { throw std::runtime_error("bad call"); }, 0.0f);
    c.Invoke([&c] { c.Note("after"); }, 0.0f);
    Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad call"));
    EXPECT_EQ(c.calls.back(), "after@101");
    c.Invoke([&c] { c.Note("x"); }, 1.0f);
    // Without a handle it drops whatever this component still has pending. The call was due after
    // 60 frames, and 70 are run.
    c.CancelInvoke();
    Frame(70);
    EXPECT_EQ(c.calls.back(), "after@101");
}

TEST_F(EngineTest, PhasesRunInTheirFixedOrder) {
    scene.CreateGameObject("probe").AddComponent<PhaseProbe>();
    // The table is not in running order, so the log can match only if the phase, and not the order
    // of adding, decides when a hook runs.
    const std::pair<FramePhase, const char*> phases[] = {
        {FramePhase::Render, "Render"},         {FramePhase::Callbacks, "Callbacks"},
        {FramePhase::Input, "Input"},           {FramePhase::Tweens, "Tweens"},
        {FramePhase::EndOfFrame, "EndOfFrame"}, {FramePhase::Destruction, "Destruction"},
        {FramePhase::Commit, "Commit"}};
    for (auto [phase, name] : phases) {
        engine.AddHook(phase, [name = std::string(name)] { HookLog().push_back(name); });
    }
    MainThread::Post([] { HookLog().push_back("posted callback"); });
    Frame();
    EXPECT_THAT(TakeLog(),
                ElementsAre("posted callback", "Callbacks", "Input", "Update", "Tweens",
                            "LateUpdate", "EndOfFrame", "Destruction", "Commit", "Render"));
}

TEST_F(EngineTest, WorkPostedFromAnotherThreadArrivesAtTheNextFrameStart) {
    int delivered = 0;
    std::thread worker([&delivered] { MainThread::Post([&delivered] { ++delivered; }); });
    // After the join the post has surely happened, so the pending count is no race. The worker
    // only queues the lambda; the increment runs inside Frame on the test's thread.
    worker.join();
    EXPECT_EQ(delivered, 0);
    EXPECT_EQ(MainThread::PendingCount(), 1);
    Frame();
    EXPECT_EQ(delivered, 1);
    // Work posted by a callback waits for the next frame.
    MainThread::Post([&delivered] { MainThread::Post([&delivered] { delivered += 10; }); });
    Frame();
    EXPECT_EQ(delivered, 1);
    Frame();
    EXPECT_EQ(delivered, 11);
    // A callback that asks for delivery itself cannot run the queue inside its own delivery.
    MainThread::Post([&delivered] { delivered += MainThread::Deliver() + 100; });
    // The nested Deliver returns 0 and leaves this callback to the outer delivery: 11 + 0 + 100 +
    // 1000 = 1111.
    MainThread::Post([&delivered] { delivered += 1000; });
    Frame();
    EXPECT_EQ(delivered, 1111);
}

TEST_F(EngineTest, AFramesSavesAreCommittedOnceAtItsEnd) {
    MemoryStore store;
    PlayerPrefs::Use(&store);
    struct Saver : Component {
        void Update() override {
            PlayerPrefs::SetInt("a", 1);
            PlayerPrefs::Save();
            PlayerPrefs::SetInt("b", 2);
            PlayerPrefs::Save();
        }
    };
    scene.CreateGameObject("saver").AddComponent<Saver>();
    // -1 would mean that the hook never ran. It reads 1, so the store is committed before the
    // hooks of the Commit phase run.
    int commitsInCommitPhase = -1;
    engine.AddHook(FramePhase::Commit, [&] { commitsInCommitPhase = store.CommitCount(); });
    Frame();
    EXPECT_EQ(store.CommitCount(), 1);
    EXPECT_EQ(commitsInCommitPhase, 1);
    Frame(2);
    EXPECT_EQ(store.CommitCount(), 3);
    // PlayerPrefs was given a pointer to the local store, so it is let go before the store is
    // destroyed.
    PlayerPrefs::Use(nullptr);
}

TEST_F(EngineTest, RemovedHooksStopRunning) {
    int runs = 0;
    Engine::HookId id = engine.AddHook(FramePhase::Tweens, [&runs] { ++runs; });
    Frame(2);
    engine.RemoveHook(id);
    Frame(2);
    EXPECT_EQ(runs, 2);
    // Count is not a phase that runs, so no hook is added and the id is 0.
    EXPECT_EQ(engine.AddHook(FramePhase::Count, [] {}), 0u);
    EXPECT_THROW(Engine second, std::logic_error);
}

// Something that is not a std::exception thrown from a delayed call, a frame hook or a tween
// callback is logged like any other failure: the frame loop goes on and later calls still run.
TEST_F(EngineTest, ThrowsOfAnyKindInCallbacksLeaveTheFrameLoopRunning) {
    LogCapture log;
    Caller& c = scene.CreateGameObject("c").AddComponent<Caller>();
    c.Invoke([] { throw 42; }, 0.0f);
    c.Invoke([&c] { c.Note("after"); }, 0.05f);
    const auto hook = engine.AddHook(FramePhase::Tweens, [] { throw "hook"; });
    Frame(5);
    engine.RemoveHook(hook);
    EXPECT_THAT(c.calls, ElementsAre("after@3"));
    EXPECT_EQ(Time::frameCount(), 5);
    EXPECT_FALSE(engine.inFrame());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "delayed call failed"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "frame hook failed"));
}
