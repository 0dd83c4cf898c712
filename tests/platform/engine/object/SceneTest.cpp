/*
 * Checks how a scene is filled, copied, rebuilt and searched. A Template wraps a build function
 * that produces the objects for each copy, so handles set inside it point into that same copy. A
 * scene loaded through the engine likewise has a build function, which Load() runs again after
 * destroying the objects not marked to be kept. Between frames Load() acts at once, but from
 * inside a hook it waits for the end of the frame. The lookup and layer tests use small
 * hierarchies made by hand, and LogCapture catches the errors of refused calls.
 */
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/object/Layers.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/object/Template.h"

using ::testing::ElementsAre;

namespace {

// A pane that points at its own label (a reference inside the template).
class Pane : public Component {
public:
    Ref<GameObject> label;
    // Holds a flag rather than a number of children: -1 until Awake runs, then 1 if the label was
    // already wired or 0 if it was not.
    int awakeLabelChildren = -1;

protected:
    void Awake() override { awakeLabelChildren = label ? 1 : 0; }
};

Template PaneTemplate() {
    return Template("Pane", [](Scene& scene, Transform* parent) -> GameObject& {
        GameObject& root = scene.CreateGameObject("Pane", parent);
        GameObject& label = scene.CreateGameObject("Label", &root.transform());
        // The handle is set after AddComponent returns, so it is in time for Awake only because
        // Instantiate holds Awake back until the copy is built.
        root.AddComponent<Pane>().label = label;
        root.SetTag("Pane");
        return root;
    });
}

// Counts scene builds in a class-wide value, which a reload must keep.
struct BuildCounter {
    static inline int builds = 0;
};

}  // namespace

TEST_F(EngineTest, EachInstanceOfATemplateIsAFreshCopyWiredToItself) {
    Template pane = PaneTemplate();
    GameObject& holder = scene.CreateGameObject("holder");
    GameObject& first = scene.Instantiate(pane, &holder.transform());
    GameObject& second = scene.Instantiate(pane, &holder.transform());

    EXPECT_EQ(first.name(), "Pane(Clone)");
    EXPECT_EQ(first.transform().parent(), &holder.transform());
    Pane* p1 = first.GetComponent<Pane>();
    Pane* p2 = second.GetComponent<Pane>();
    ASSERT_NE(p1, nullptr);
    ASSERT_NE(p2, nullptr);
    // Both copies are checked because a handle shared between them would still be right for one.
    EXPECT_EQ(p1->label.Get(), &first.ChildAt(0));
    EXPECT_EQ(p2->label.Get(), &second.ChildAt(0));
    EXPECT_EQ(p1->awakeLabelChildren, 1);  // wired before Awake
}

TEST_F(EngineTest, AnInactiveTemplateObjectInTheSceneCanBeCopied) {
    GameObject& panel = scene.CreateGameObject("panel");
    // The Template is a temporary that ends with this statement, so the later copy depends on what
    // the scene has kept, not on this object.
    GameObject& original = scene.Instantiate(PaneTemplate(), &panel.transform());
    original.SetName("FieldPane");
    original.transform().SetLocalPosition({3, 4, 0});
    original.SetLayer(Layers::UI);
    original.SetActive(false);  // kept in the scene as the template

    GameObject* copy = scene.Instantiate(original, &panel.transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "FieldPane(Clone)");
    EXPECT_FALSE(copy->activeSelf());  // as the original; the caller activates it
    EXPECT_EQ(copy->layer(), Layers::UI);
    EXPECT_EQ(copy->transform().localPosition(), glm::vec3(3, 4, 0));
    Pane* pane = copy->GetComponent<Pane>();
    EXPECT_EQ(pane->label.Get(), &copy->ChildAt(0));
    // The original awoke before it was switched off and holds 1, so -1 shows that the copy has a
    // newly built component and not a duplicate of the original's fields.
    EXPECT_EQ(pane->awakeLabelChildren, -1);  // inactive: not awake yet
    copy->SetActive(true);
    EXPECT_EQ(pane->awakeLabelChildren, 1);

    // A hand-made object has no recipe to copy.
    LogCapture log;
    EXPECT_EQ(scene.Instantiate(scene.CreateGameObject("plain")), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not made from a template"));
}

TEST_F(EngineTest, ReloadDestroysEverythingWithHooksAndBuildsAgainKeepingStatics) {
    // The value outlives the test, so it is reset here; the recorder labels m1 and m2 depend on
    // counting from 0.
    BuildCounter::builds = 0;
    engine.LoadScene("Farm", [](Scene& s) {
        ++BuildCounter::builds;
        GameObject& go = s.CreateGameObject("manager");
        // The build number in the label tells the hooks of the old manager from those of its
        // replacement.
        go.AddComponent<Recorder>("m" + std::to_string(BuildCounter::builds));
    });
    GameObject& keeper = scene.CreateGameObject("keeper");
    scene.DontDestroyOnLoad(keeper);
    Ref<GameObject> keep = keeper;
    Frame();
    Ref<GameObject> first = scene.Find("manager");
    ASSERT_TRUE(first);
    TakeLog();

    scene.Load();
    // No Frame() is needed between frames. The old objects finish their hooks before the new ones
    // awake, so two managers are never awake together.
    EXPECT_THAT(TakeLog(), ElementsAre("m1.OnDisable", "m1.OnDestroy", "m2.Awake", "m2.OnEnable"));
    EXPECT_EQ(BuildCounter::builds, 2);
    EXPECT_FALSE(first);
    EXPECT_TRUE(keep);
    EXPECT_NE(scene.Find("manager"), nullptr);
    EXPECT_EQ(scene.name(), "Farm");
}

TEST_F(EngineTest, AReloadAskedDuringAFrameHappensAtItsEnd) {
    struct Reloader : Component {
        bool ask = false;
        void Update() override {
            if (ask) {
                ask = false;
                scene().Load();  // from inside a hook: deferred
                scene().CreateGameObject("made after the request");
            }
        }
    };
    int builds = 0;
    engine.LoadScene("Farm", [&builds](Scene& s) {
        ++builds;
        s.CreateGameObject("cover").AddComponent<Reloader>();
    });
    Frame();
    // Only this instance is asked. The rebuilt cover has a new Reloader with ask false, so the
    // reload does not repeat every frame.
    scene.Find("cover")->GetComponent<Reloader>()->ask = true;
    Frame();
    // One build comes from LoadScene and one from the reload. The object made after the request
    // still belonged to the old contents and went with them, which leaves just the new cover.
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(scene.Find("made after the request"), nullptr);
    EXPECT_EQ(scene.objectCount(), 1);
    EXPECT_FALSE(scene.reloadRequested());
}

TEST_F(EngineTest, LookupsSkipInactiveObjectsUnlessAsked) {
    GameObject& root = scene.CreateGameObject("root");
    GameObject& hidden = scene.CreateGameObject("hidden", &root.transform());
    GameObject& deep = scene.CreateGameObject("deep", &hidden.transform());
    Recorder& r = AddRecorder(deep, "deep");
    deep.SetTag("NPC");
    // Only the middle object is switched off; deep keeps its own flag but is inactive through its
    // parent, and the lookups must go by that.
    hidden.SetActive(false);

    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &r);
    EXPECT_EQ(deep.GetComponentInParent<Transform>(), &root.transform());  // inactive ones skipped
    EXPECT_EQ(deep.GetComponentInParent<Transform>(true), &deep.transform());
    EXPECT_EQ(scene.Find("deep"), nullptr);
    EXPECT_EQ(scene.FindWithTag("NPC"), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(true), &r);

    hidden.SetActive(true);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &r);
    EXPECT_EQ(scene.FindWithTag("NPC"), &deep);
    // The search starts at the object itself and goes upwards, so deep finds its own Recorder
    // while root does not see the one below it.
    EXPECT_EQ(deep.GetComponentInParent<Recorder>(), &r);
    EXPECT_EQ(root.GetComponentInParent<Recorder>(), nullptr);
    std::vector<Transform*> transforms;
    root.GetComponentsInChildren(transforms);
    // Root's own Transform counts too: root, hidden and deep.
    EXPECT_EQ(transforms.size(), 3u);
}

TEST_F(EngineTest, LayersHaveNamesAndMoveWithTheirHierarchy) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
    EXPECT_TRUE(Layers::Define(8, "Fields"));
    EXPECT_EQ(Layers::NameToLayer("Fields"), 8);
    // Slot 0 already carries the name Default, and giving it another one is refused.
    EXPECT_FALSE(Layers::Define(0, "Other"));

    GameObject& animal = scene.CreateGameObject("animal");
    GameObject& part = scene.CreateGameObject("part", &animal.transform());
    animal.SetLayerRecursively(Layers::NameToLayer("UI"));
    EXPECT_EQ(part.layer(), Layers::UI);
    LogCapture log;
    // An index out of range is not clamped: the call logs an error and the layer set before stays.
    part.SetLayer(40);
    EXPECT_EQ(part.layer(), Layers::UI);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "out of range"));
}
