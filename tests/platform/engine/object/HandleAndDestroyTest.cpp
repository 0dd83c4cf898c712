/*
 * Runs a scene through whole frames and checks when a Destroy request takes effect. The request
 * only marks the object at once; its hooks, its removal and the emptying of the Ref handles to it
 * follow at the end of the frame. The tests build objects, call Destroy directly or through two
 * helper components, run Frame() and then read handles, the object count or the hook log.
 * TakeLog() also empties the log, so calling it before the step under test leaves only that step's
 * hooks to compare.
 */
#include <vector>

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/object/Ref.h"

using ::testing::ElementsAre;

namespace {

// Destroys every target in its Update; the targets come later in creation order.
class Destroyer : public Component {
public:
    std::vector<Ref<GameObject>> targets;

protected:
    void Update() override {
        for (auto& t : targets) {
            // The list is never cleared, so in later frames it still holds handles whose targets
            // are gone; they read as false and are skipped instead of being dereferenced.
            if (t) {
                scene().Destroy(*t);
            }
        }
    }
};

// Destroys another object from its own OnDestroy.
class ChainDestroyer : public Component {
public:
    Ref<GameObject> next;

protected:
    void OnDestroy() override {
        if (next) {
            scene().Destroy(*next);
        }
    }
};

}  // namespace

TEST_F(EngineTest, HandlesReadAsNoneOnceTheTargetIsDestroyedAtTheEndOfTheFrame) {
    GameObject& go = scene.CreateGameObject("a");
    Recorder& r = AddRecorder(go, "a");
    Ref<GameObject> object = go;
    Ref<Recorder> component = r;
    Ref<Component> base = component;  // upcast keeps the identity
    Ref<Transform> transform = go.transform();

    scene.Destroy(go);
    EXPECT_TRUE(object);  // still there until the end of the frame
    EXPECT_TRUE(object->IsDestroying());
    Frame();
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_FALSE(base);
    EXPECT_FALSE(transform);
    // From here on go and r refer to destroyed objects and must not be used, so the checks go
    // through the handles only.
    EXPECT_EQ(component.Get(), nullptr);
    EXPECT_EQ(component.As<Recorder>(), nullptr);
}

TEST_F(EngineTest, AReusedSlotDoesNotReviveAnOldHandle) {
    Ref<GameObject> old = scene.CreateGameObject("old");
    scene.Destroy(*old);
    Frame();
    // New objects may take the freed slot; the old handle's generation no longer matches.
    std::vector<Ref<GameObject>> fresh;
    // Eight creations give the scene several chances to hand out the freed slot; the checks below
    // hold whether or not it does.
    for (int i = 0; i < 8; ++i) {
        fresh.emplace_back(scene.CreateGameObject("new"));
    }
    EXPECT_FALSE(old);
    EXPECT_EQ(old.Get(), nullptr);
    for (auto& f : fresh) {
        EXPECT_TRUE(f);
        EXPECT_FALSE(f == old);
    }
    EXPECT_FALSE(Ref<GameObject>());
    EXPECT_FALSE(Ref<GameObject>(nullptr));
}

TEST_F(EngineTest, DestroyingDuringUpdateStopsTheTargetsAtOnceAndFreesThemAtTheEnd) {
    // Created first because Update follows creation order: made last, it would mark a and b only
    // after they had updated in that frame.
    Destroyer& d = scene.CreateGameObject("d").AddComponent<Destroyer>();
    GameObject& a = scene.CreateGameObject("a");
    GameObject& b = scene.CreateGameObject("b");
    Recorder& ra = AddRecorder(a, "a");
    AddRecorder(b, "b");
    Frame();
    EXPECT_EQ(ra.updates, 1);
    TakeLog();

    d.targets = {a, b};
    Frame();
    // Marked in d's Update, before their own turn: they no longer update, and are destroyed
    // at the end of the frame, each hierarchy in the order Destroy was asked.
    EXPECT_THAT(TakeLog(), ElementsAre("a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"));
    EXPECT_EQ(scene.objectCount(), 1);
    // d keeps updating in these frames with its two emptied handles; a second destruction would
    // show up as extra log lines.
    Frame(3);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(EngineTest, DestroyingAnObjectDestroysItsHierarchyParentsFirst) {
    GameObject& root = scene.CreateGameObject("root");
    GameObject& child = scene.CreateGameObject("child", &root.transform());
    GameObject& grandchild = scene.CreateGameObject("grandchild", &child.transform());
    AddRecorder(root, "root");
    AddRecorder(child, "child");
    AddRecorder(grandchild, "grandchild");
    GameObject& keep = scene.CreateGameObject("keep");
    TakeLog();

    scene.Destroy(root);
    Frame();
    // One request covers three objects in two passes: the whole hierarchy is disabled before the
    // first OnDestroy. Two separate requests would each finish both hooks in turn.
    EXPECT_THAT(TakeLog(),
                ElementsAre("root.OnDisable", "child.OnDisable", "grandchild.OnDisable",
                            "root.OnDestroy", "child.OnDestroy", "grandchild.OnDestroy"));
    EXPECT_EQ(scene.objectCount(), 1);
    ASSERT_EQ(scene.roots().size(), 1u);
    EXPECT_EQ(&scene.roots()[0]->gameObject(), &keep);
}

TEST_F(EngineTest, AnObjectMovedOutOfADestroyedHierarchyBeforeTheEndIsDestroyedToo) {
    GameObject& root = scene.CreateGameObject("root");
    GameObject& child = scene.CreateGameObject("child", &root.transform());
    Ref<GameObject> childRef = child;
    scene.Destroy(root);
    // The request on root already covers the child, and detaching it afterwards does not take that
    // back.
    child.transform().SetParent(nullptr);
    Frame();
    EXPECT_FALSE(childRef);
    EXPECT_EQ(scene.objectCount(), 0);
}

TEST_F(EngineTest, DestructionHooksThatDestroyMoreAreFlushedInTheSameFrame) {
    GameObject& a = scene.CreateGameObject("a");
    GameObject& b = scene.CreateGameObject("b");
    GameObject& c = scene.CreateGameObject("c");
    // a's hook asks for b and b's asks for c, so the work grows while it is being flushed. A flush
    // limited to the requests present at its start would leave objects behind after the single
    // Frame().
    a.AddComponent<ChainDestroyer>().next = b;
    b.AddComponent<ChainDestroyer>().next = c;
    scene.Destroy(a);
    Frame();
    EXPECT_EQ(scene.objectCount(), 0);
}

TEST_F(EngineTest, DestroyAfterADelayCountsGameTime) {
    Ref<GameObject> go = scene.CreateGameObject("effect");
    scene.Destroy(*go, 0.5f);
    // Set after the request, so the delay must be measured as game time passes rather than turned
    // into real time when Destroy is called.
    Time::SetTimeScale(2.0f);
    // The delay runs out at frame 15 (15/60 * 2 = 0.5 s), where float rounding could tip either
    // way, so the test looks at frames 14 and 16.
    Frame(14);  // 14/60 s real = 0.4667 s game
    EXPECT_TRUE(go);
    Frame(2);  // 0.533 s game
    EXPECT_FALSE(go);
}

TEST_F(EngineTest, ADestroyedInactiveObjectThatNeverAwokeGetsNoHooks) {
    GameObject& go = scene.CreateGameObject("sleeper");
    // Must come before AddRecorder, because a component added to an active object awakes at once.
    go.SetActive(false);
    AddRecorder(go, "sleeper");
    scene.Destroy(go);
    Frame();
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(scene.objectCount(), 0);
}
