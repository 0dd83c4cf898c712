/*
 * Checks which lifecycle hooks a component receives, in what order and in which frame. Recorder
 * components write lines such as "a.Update" to a shared log while the tests advance the scene with
 * Frame(), and TakeLog() returns the gathered lines and empties the log, so an expectation covers
 * just the steps since the previous call. Small local components add what the log alone can't
 * show: spawning from inside a hook, throwing, overriding through subclasses and reading a field
 * in Awake. Outside a build scope, adding a component to an active object awakes it at once, so
 * many tests empty the log after their setup.
 */
#include <stdexcept>

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/LogCapture.h"

using ::testing::ElementsAre;

namespace {

// Spawns a child object with a Recorder from its Update or Start, once.
class Spawner : public Component {
public:
    bool inStart = false;
    // Needed only on the Update path, which comes round every frame; Start runs once and needs no
    // guard.
    bool done = false;

protected:
    void Start() override {
        if (inStart) {
            Spawn("fromStart");
        }
    }
    void Update() override {
        if (!inStart && !done) {
            Spawn("fromUpdate");
        }
    }

private:
    void Spawn(const char* label) {
        done = true;
        GameObject& go = scene().CreateGameObject(label);
        // The new object is active, so the Recorder's Awake and OnEnable run inside this call, in
        // the middle of the hook that is spawning.
        go.AddComponent<Recorder>(label);
    }
};

class Thrower : public Component {
public:
    int updates = 0;

protected:
    void Update() override {
        // Counted before the throw, so the total shows whether the hook is called again after it
        // has failed.
        ++updates;
        throw std::runtime_error("broken update");
    }
};

// A game base class with an Update, and a subclass extending it.
class Walker : public Component {
public:
    int walked = 0;

protected:
    void Update() override { ++walked; }
};

class Runner : public Walker {
public:
    int ran = 0;
    int late = 0;

protected:
    void Update() override {
        // The override replaces the base hook, so without this call walked would stay 0.
        Walker::Update();
        ++ran;
    }
    void LateUpdate() override { ++late; }
};

// Has a LateUpdate but no Update, to show that one frame hook runs without the other.
class LateOnly : public Component {
public:
    int late = 0;

protected:
    void LateUpdate() override { ++late; }
};

}  // namespace

TEST_F(EngineTest, OverriddenFrameHooksRunEveryFrameThroughAnyDepthOfSubclasses) {
    Runner& r = scene.CreateGameObject("runner").AddComponent<Runner>();
    LateOnly& l = scene.CreateGameObject("late").AddComponent<LateOnly>();
    Frame(3);
    // Update goes once per frame to the most derived override. If the base version were also
    // called on its own, walked would be 6 after three frames.
    EXPECT_EQ(r.walked, 3);
    EXPECT_EQ(r.ran, 3);
    EXPECT_EQ(r.late, 3);
    EXPECT_EQ(l.late, 3);
}

TEST_F(EngineTest, HooksRunInTheDocumentedOrderOverAnObjectsLife) {
    GameObject& go = scene.CreateGameObject("a");
    AddRecorder(go, "a");
    EXPECT_THAT(TakeLog(), ElementsAre("a.Awake", "a.OnEnable"));  // at once, outside a build

    Frame();
    EXPECT_THAT(TakeLog(), ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
    Frame();
    EXPECT_THAT(TakeLog(), ElementsAre("a.Update", "a.LateUpdate"));

    scene.Destroy(go);
    EXPECT_TRUE(TakeLog().empty());  // destruction waits for the end of the frame
    Frame();
    EXPECT_THAT(TakeLog(), ElementsAre("a.OnDisable", "a.OnDestroy"));
}

TEST_F(EngineTest, StartRunsBeforeTheFirstUpdateAndOnlyOnce) {
    GameObject& go = scene.CreateGameObject("a");
    Recorder& r = AddRecorder(go, "a");
    Frame();
    // Start has already run in the first frame. Switching off and on logs OnDisable and OnEnable,
    // which are dropped below, but must not make Start due again.
    go.SetActive(false);
    go.SetActive(true);
    TakeLog();
    Frame();
    EXPECT_THAT(TakeLog(), ElementsAre("a.Update", "a.LateUpdate"));
    EXPECT_EQ(r.updates, 2);
}

TEST_F(EngineTest, ObjectsMadeDuringUpdateStartNextFrameThoseMadeInStartTheSameFrame) {
    scene.CreateGameObject("u").AddComponent<Spawner>();
    // Setting the flag after AddComponent is early enough, since Start waits for the first frame.
    scene.CreateGameObject("s").AddComponent<Spawner>().inStart = true;
    TakeLog();

    Frame();
    // fromStart was made in the Start phase: it starts and updates in this frame. fromUpdate
    // was made in Update: it awakes at once but first starts in the next frame.
    EXPECT_THAT(TakeLog(), ElementsAre("fromStart.Awake", "fromStart.OnEnable", "fromStart.Start",
                                       "fromUpdate.Awake", "fromUpdate.OnEnable",
                                       "fromStart.Update", "fromStart.LateUpdate"));
    Frame();
    // The Start phase ends before the Update phase begins, so fromUpdate starts ahead of
    // fromStart's update although it is the younger object.
    EXPECT_THAT(TakeLog(), ElementsAre("fromUpdate.Start", "fromStart.Update", "fromUpdate.Update",
                                       "fromStart.LateUpdate", "fromUpdate.LateUpdate"));
}

TEST_F(EngineTest, UpdateFollowsCreationOrder) {
    // The names are not in alphabetical order, so an update order sorted by name would fail the
    // check.
    for (const char* name : {"c", "a", "b"}) {
        AddRecorder(scene.CreateGameObject(name), name);
    }
    Frame();
    // Drops the first frame, whose log also holds the Start lines.
    TakeLog();
    Frame();
    EXPECT_THAT(TakeLog(), ElementsAre("c.Update", "a.Update", "b.Update", "c.LateUpdate",
                                       "a.LateUpdate", "b.LateUpdate"));
}

TEST_F(EngineTest, ComponentsBuiltTogetherAwakeAfterTheBuildIsWired) {
    struct Reader : Component {
        // -1 means Awake has not run; it differs from both the default value 0 and the configured
        // 7, so the three cases can be told apart.
        int seenAtAwake = -1;
        int value = 0;
        void Awake() override { seenAtAwake = value; }
    };
    Reader* reader = nullptr;
    {
        // Awake is held back while this scope lives and runs when the block ends, which is why the
        // last check stands outside it.
        Scene::BuildScope build(scene);
        reader = &scene.CreateGameObject("r").AddComponent<Reader>();
        reader->value = 7;  // configured after AddComponent, before Awake
        EXPECT_EQ(reader->seenAtAwake, -1);
    }
    EXPECT_EQ(reader->seenAtAwake, 7);
}

TEST_F(EngineTest, InactiveObjectsAwakeWhenFirstActivated) {
    GameObject& parent = scene.CreateGameObject("p");
    parent.SetActive(false);
    GameObject& child = scene.CreateGameObject("c", &parent.transform());
    AddRecorder(child, "c");
    Frame();
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());

    // The child's own flag was true all along, so activating the parent is enough to bring the
    // Awake it has not had yet. Start still waits for the next frame.
    parent.SetActive(true);
    EXPECT_THAT(TakeLog(), ElementsAre("c.Awake", "c.OnEnable"));
    Frame();
    EXPECT_THAT(TakeLog(), ElementsAre("c.Start", "c.Update", "c.LateUpdate"));
}

TEST_F(EngineTest, ActiveStateFollowsTheHierarchy) {
    GameObject& a = scene.CreateGameObject("a");
    GameObject& b = scene.CreateGameObject("b", &a.transform());
    GameObject& c = scene.CreateGameObject("c", &b.transform());
    AddRecorder(b, "b");
    AddRecorder(c, "c");
    c.SetActive(false);
    TakeLog();

    a.SetActive(false);
    EXPECT_THAT(TakeLog(), ElementsAre("b.OnDisable"));  // c was off already
    // c's own flag turns on while a is off, so no hook runs yet. The OnEnable comes when a
    // returns, after that of its parent b, and without an Awake because c awoke when its Recorder
    // was added.
    c.SetActive(true);
    EXPECT_FALSE(c.activeInHierarchy());
    a.SetActive(true);
    EXPECT_THAT(TakeLog(), ElementsAre("b.OnEnable", "c.OnEnable"));

    // Moving under an inactive parent deactivates in hierarchy.
    GameObject& off = scene.CreateGameObject("off");
    off.SetActive(false);
    // c's old parent b is active at this point, so the move alone causes the OnDisable.
    c.transform().SetParent(&off.transform());
    EXPECT_THAT(TakeLog(), ElementsAre("c.OnDisable"));
    EXPECT_TRUE(c.activeSelf());
    EXPECT_FALSE(c.activeInHierarchy());
}

TEST_F(EngineTest, DisabledComponentsGetNoUpdateAndStartWaitsForEnabling) {
    GameObject& go = scene.CreateGameObject("a");
    Recorder& r = AddRecorder(go, "a");
    // Awake and OnEnable already ran inside AddRecorder, so disabling adds only OnDisable. Start
    // has not run yet and stays due: the three disabled frames pass without it, and the first
    // frame after enabling brings it.
    r.SetEnabled(false);
    EXPECT_THAT(TakeLog(), ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable"));
    Frame(3);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_FALSE(r.isActiveAndEnabled());

    r.SetEnabled(true);
    Frame();
    EXPECT_THAT(TakeLog(), ElementsAre("a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"));
}

TEST_F(EngineTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    Thrower& t = scene.CreateGameObject("t").AddComponent<Thrower>();
    AddRecorder(scene.CreateGameObject("after"), "after");
    // The first frame shows that the throw does not keep a later object from updating, the second
    // that the failing component is not switched off.
    Frame(2);
    EXPECT_EQ(t.updates, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Update on \"t\" failed: broken update"));
    int updatesAfter = 0;
    // The log also holds Awake, Start and LateUpdate lines, so only the Update lines are counted.
    for (const auto& line : HookLog()) {
        updatesAfter += line == "after.Update" ? 1 : 0;
    }
    EXPECT_EQ(updatesAfter, 2);
}

TEST_F(EngineTest, QuitCallsOnApplicationQuitThenDestroysEverything) {
    AddRecorder(scene.CreateGameObject("a"), "a");
    Frame();
    TakeLog();
    // Destruction does not wait for a frame here: the hooks have run and the scene is empty when
    // the call returns.
    engine.Shutdown();
    EXPECT_THAT(TakeLog(), ElementsAre("a.OnApplicationQuit", "a.OnDisable", "a.OnDestroy"));
    EXPECT_EQ(scene.objectCount(), 0);
    Frame();  // nothing runs any more
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(EngineTest, PauseAndResumeReachEveryAwakeComponentOnceBetweenFrames) {
    AddRecorder(scene.CreateGameObject("a"), "a");
    GameObject& sleeping = scene.CreateGameObject("never awake");
    // Switched off before its Recorder is added, so b never awakes and is left out of both the
    // pause and the resume.
    sleeping.SetActive(false);
    AddRecorder(sleeping, "b");
    AddRecorder(scene.CreateGameObject("c"), "c");
    Frame();
    TakeLog();

    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(true);  // a repeat changes nothing
    EXPECT_TRUE(engine.applicationPaused());
    EXPECT_THAT(TakeLog(), ElementsAre("a.OnApplicationPause(true)", "c.OnApplicationPause(true)"));
    engine.SetApplicationPaused(false);
    engine.SetApplicationPaused(false);
    EXPECT_FALSE(engine.applicationPaused());
    EXPECT_THAT(TakeLog(),
                ElementsAre("a.OnApplicationPause(false)", "c.OnApplicationPause(false)"));

    engine.Shutdown();
    engine.SetApplicationPaused(true);  // after the quit nobody is left to tell
    EXPECT_FALSE(engine.applicationPaused());
}

TEST_F(EngineTest, AddingAComponentToAnActiveObjectLaterAwakesItAtOnce) {
    GameObject& go = scene.CreateGameObject("a");
    Frame();
    AddRecorder(go, "late");
    EXPECT_THAT(TakeLog(), ElementsAre("late.Awake", "late.OnEnable"));
    // Index 0 is the Transform, so 1 is the Recorder. Only the component is destroyed; go stays
    // valid and is read below.
    scene.Destroy(go.GetComponentAt(1));
    Frame();
    EXPECT_THAT(TakeLog(), ElementsAre("late.OnDisable", "late.OnDestroy"));
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(go.componentCount(), 1);  // the Transform stays
}
