// The small helpers scenes carry: turning, following, keeping a size, keeping a name, keeping
// one of a kind, the frame-rate display and the development drawing aids.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Template.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIDrawList.h"
#include "platform/engine/world/BoxCollider.h"
#include "platform/engine/world/DebugDraw.h"
#include "platform/headless/HeadlessRunner.h"
#include "world/ConfigManager.h"
#include "world/DrawBox.h"
#include "world/DrawSphere.h"
#include "world/FPSShow.h"
#include "world/FollowTarget.h"
#include "world/IgnorParentScale.h"
#include "world/LockName.h"
#include "world/PolygonImageEdge.h"
#include "world/RemoveIfExist.h"
#include "world/RotateSelf.h"
#include "world/ShopPositionPoint.h"

namespace {

// Steps small scenes frame by frame on a headless runner and compares object state, label text and
// recorded shapes with worked numbers. The fixture loads a scene named "Helpers", tests add
// objects to it while it is live, and frames then advance by 0.25 s unless a test sets another
// frame time. Time scale, the debug drawing switch and the display defaults are static state
// shared by the tests, so the fixture puts them back around each one. The display tests extend
// that fixture with a canvas and a label, while the test of fresh runs creates its own runners.
HeadlessOptions Quarters() {
    HeadlessOptions o;
    o.frameSeconds = 0.25;
    o.screenWidth = 540;
    o.screenHeight = 960;
    return o;
}

class SceneHelpersTest : public ::testing::Test {
protected:
    // The scene callback captures this and looks at build each time the scene is built. During
    // construction build is still empty, so the first load gives an empty scene; a test that
    // assigns build later sees it used from its next ReloadScene.
    SceneHelpersTest() : run(Quarters()) {
        Time::SetTimeScale(1.0f);
        DebugDraw::SetEnabled(false);
        FPSShow::showAtStart = false;
        run.LoadScene("Helpers", [this](Scene& scene) {
            // Calling an empty std::function throws, so tests that never set build depend on this
            // check.
            if (build) {
                build(scene);
            }
        });
    }
    ~SceneHelpersTest() override {
        Time::SetTimeScale(1.0f);
        DebugDraw::SetEnabled(false);
        FPSShow::showAtStart = false;
        // A detail function left here would add its text to the displays of later tests.
        FPSShow::defaultDetail = nullptr;
    }

    GameObject& Make(const std::string& name, Transform* parent = nullptr) {
        return run.scene().CreateGameObject(name, parent);
    }

    // Declared before run so that it is destroyed after it: the callback held by the runner
    // reaches build through this.
    std::function<void(Scene&)> build;
    HeadlessRunner run;
};

// Four frames of 0.25 s at 40 degrees a second make 40 degrees; on game time the doubled scale
// would give 80. The yaw of 90 points forward along +x, and a roll about the object's own z leaves
// that direction alone, whereas a roll about the world's z would swing it away.
TEST_F(SceneHelpersTest, RotateSelfTurnsOnRealTimeAboutItsOwnAxes) {
    GameObject& wheel = Make("Wheel");
    wheel.transform().SetEulerAngles({0, 90, 0});
    wheel.AddComponent<RotateSelf>().rotateSpeedMax = {0, 0, 40};
    Time::SetTimeScale(2.0f);  // a party: no faster
    run.RunFrames(4);          // one real second
    const glm::vec3 e = wheel.transform().localEulerAngles();
    EXPECT_NEAR(e.y, 90.0f, 1e-3f);
    EXPECT_NEAR(e.z, 40.0f, 1e-3f);
    // About its own axis: its forward stays where it was.
    EXPECT_LT(glm::distance(wheel.transform().forward(), glm::vec3(1, 0, 0)), 1e-4f);
}

TEST_F(SceneHelpersTest, FollowTargetKeepsToTheTargetsPositionNotItsRotation) {
    GameObject& target = Make("Visitor");
    GameObject& bubble = Make("Bubble");
    FollowTarget& follow = bubble.AddComponent<FollowTarget>();
    follow.target = target.transform();
    target.transform().SetPosition({3, 1, 7});
    target.transform().SetEulerAngles({0, 45, 0});
    run.RunFrame();
    EXPECT_EQ(bubble.transform().position(), glm::vec3(3, 1, 7));
    // The target is yawed by 45 degrees, so a copied rotation would show up here.
    EXPECT_LT(glm::distance(bubble.transform().eulerAngles(), glm::vec3(0)), 1e-4f);
    run.scene().Destroy(target);
    run.RunFrames(2);  // the target is gone: it stays where it was
    EXPECT_EQ(bubble.transform().position(), glm::vec3(3, 1, 7));
}

TEST_F(SceneHelpersTest, IgnorParentScaleCancelsTheParentsOwnScale) {
    GameObject& box = Make("GiftBox");
    GameObject& bow = Make("Bow", &box.transform());
    bow.AddComponent<IgnorParentScale>();
    box.transform().SetLocalScale({2.0f, 0.5f, 4.0f});
    run.RunFrame();
    // Each axis gets the reciprocal of the parent's: 1/2, 1/0.5 and 1/4. Powers of two divide
    // exactly, which lets this compare without a tolerance.
    EXPECT_EQ(bow.transform().localScale(), glm::vec3(0.5f, 2.0f, 0.25f));
    EXPECT_LT(glm::distance(bow.transform().lossyScale(), glm::vec3(1)), 1e-5f);
    // Squashed flat on one axis: that axis keeps its last value, nothing becomes infinite.
    box.transform().SetLocalScale({1.0f, 0.0f, 1.0f});
    run.RunFrame();
    // Here y is still the 2 worked out in the frame before, since 1/0 is never applied, while x
    // and z follow the parent's new scale of 1.
    EXPECT_EQ(bow.transform().localScale(), glm::vec3(1.0f, 2.0f, 1.0f));
    // A root object has no parent to cancel.
    GameObject& root = Make("Root");
    root.transform().SetLocalScale(glm::vec3(3.0f));
    root.AddComponent<IgnorParentScale>();
    run.RunFrame();
    EXPECT_EQ(root.transform().localScale(), glm::vec3(3.0f));
}

// Instantiate adds "(Clone)" to a copy's name, and a LockName with a showName replaces the result.
// Names are checked with no frame run in between, so the renaming must be done by the time
// Instantiate returns. Two copies may share one locked name.
TEST_F(SceneHelpersTest, LockNameNamesCopiesOfATemplate) {
    const Template rainbow("RainBowBomb", [](Scene& scene, Transform* parent) -> GameObject& {
        GameObject& go = scene.CreateGameObject("RainBowBomb", parent);
        // showName is filled in after AddComponent has returned, so the component must read it
        // later than that.
        go.AddComponent<LockName>().showName = "RainBowBomb";
        return go;
    });
    const Template plain("Smoke", [](Scene& scene, Transform* parent) -> GameObject& {
        GameObject& go = scene.CreateGameObject("Smoke", parent);
        go.AddComponent<LockName>();  // no name to give
        return go;
    });
    EXPECT_EQ(run.scene().Instantiate(rainbow).name(), "RainBowBomb");
    EXPECT_EQ(run.scene().Instantiate(rainbow).name(), "RainBowBomb");
    EXPECT_EQ(run.scene().Instantiate(plain).name(), "Smoke(Clone)");
}

TEST_F(SceneHelpersTest, RemoveIfExistKeepsTheFirstOfANameForTheWholeRun) {
    GameObject& first = Make("MusicBox");
    first.AddComponent<RemoveIfExist>();
    EXPECT_TRUE(RemoveIfExist::IsRegistered("MusicBox"));
    GameObject& twin = Make("MusicBox");
    twin.AddComponent<RemoveIfExist>();
    EXPECT_FALSE(first.IsDestroying());
    // The twin is marked as soon as the component is added, without waiting for a frame.
    EXPECT_TRUE(twin.IsDestroying());
    GameObject& other = Make("Other");
    other.AddComponent<RemoveIfExist>();
    EXPECT_FALSE(other.IsDestroying());
    // The first one destroyed: its name stays taken.
    run.scene().Destroy(first);
    // Lets the destruction finish, so that the late object is turned away by the registered name
    // and not by a living namesake.
    run.RunFrame();
    GameObject& late = Make("MusicBox");
    late.AddComponent<RemoveIfExist>();
    EXPECT_TRUE(late.IsDestroying());
}

// A scene reload destroys the first object and builds its namesake again: the namesake goes
// at once, every reload; an object kept through reloads stays the one and only.
TEST_F(SceneHelpersTest, RemoveIfExistRemovesTheNamesakeEveryReloadBuilds) {
    build = [](Scene& scene) {
        // Holds back the components' awakening until the scope closes, by which time the overlay
        // is already marked to survive loads.
        Scene::BuildScope scope(scene);
        scene.CreateGameObject("Intro").AddComponent<RemoveIfExist>();
        GameObject& kept = scene.CreateGameObject("Overlay");
        kept.AddComponent<RemoveIfExist>();
        scene.DontDestroyOnLoad(kept);
    };
    // First use of build: neither name is taken yet, so both objects stay and register.
    run.ReloadScene();
    run.RunFrame();
    ASSERT_NE(run.scene().Find("Intro"), nullptr);
    GameObject* overlay = run.scene().Find("Overlay");
    ASSERT_NE(overlay, nullptr);
    for (int reload = 0; reload < 2; ++reload) {
        run.ReloadScene();
        run.RunFrame();
        EXPECT_EQ(run.scene().Find("Intro"), nullptr) << reload;
        std::vector<RemoveIfExist*> all;
        run.scene().FindObjectsOfType(all, true);
        // The one component left is the kept overlay's: the rebuilt Intro and the rebuilt Overlay
        // have both gone.
        EXPECT_EQ(all.size(), 1u) << reload;
        // Comparing pointers shows that the original object survived, not a new one of the same
        // name.
        EXPECT_EQ(run.scene().Find("Overlay"), overlay) << reload;
    }
}

// Names stay taken across reloads but not across runners. If the first pass left "Intro"
// registered, the second pass would lose its object.
TEST(RemoveIfExistRuns, ANewRunOfTheGameStartsWithNoNameTaken) {
    for (int runOfTheGame = 0; runOfTheGame < 2; ++runOfTheGame) {
        HeadlessRunner run(Quarters());
        run.LoadScene("Helpers", [](Scene& scene) {
            scene.CreateGameObject("Intro").AddComponent<RemoveIfExist>();
        });
        run.RunFrame();
        EXPECT_NE(run.scene().Find("Intro"), nullptr) << runOfTheGame;
        EXPECT_TRUE(RemoveIfExist::IsRegistered("Intro"));
    }
}

class FPSShowTest : public SceneHelpersTest {
protected:
    // Builds a canvas with an inactive label and a display that writes to it. Each call points the
    // label member at the newest text, so a test with two displays must save the first pointer.
    FPSShow& MakeDisplay() {
        GameObject& root = Make("FPSOverlay");
        root.AddComponent<RectTransform>();
        Canvas& canvas = root.AddComponent<Canvas>();
        canvas.matchWidthOrHeight = 0.5f;
        GameObject& labelObject = Make("FPSText", &root.transform());
        labelObject.AddComponent<RectTransform>();
        label = &labelObject.AddComponent<Text>();
        labelObject.SetActive(false);
        // Stays open until the return, so the display awakes with its label already set, which
        // matters when showAtStart is on.
        Scene::BuildScope scope(run.scene());
        FPSShow& show = root.AddComponent<FPSShow>();
        show.label = *label;
        return show;
    }
    Text* label = nullptr;
};

TEST_F(FPSShowTest, ItIsOffUntilItsKeyAndThenShowsTheRateInAHundredPixelBoxAtTheTop) {
    FPSShow& show = MakeDisplay();
    run.RunFrames(3);
    EXPECT_FALSE(show.shown());
    EXPECT_FALSE(label->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(show.frameRate(), 4.0f);  // measured all along: quarter-second frames
    run.PressKey(FPSShow::kToggleKey);
    run.RunFrames(2);
    ASSERT_TRUE(show.shown());
    EXPECT_EQ(label->text(), "FPS: 4");
    // The box: 100 x 100 screen pixels, its top left at the top middle of the screen.
    std::vector<UIDrawItem> items;
    UIDrawList::Build(items);
    ASSERT_EQ(items.size(), 1u);
    // Half of the 540 pixel width. The top edge is expected at 960, the full height, because y
    // grows upwards here.
    EXPECT_NEAR(items[0].min.x, 270.0f, 0.01f);
    EXPECT_NEAR(items[0].max.y, 960.0f, 0.01f);
    EXPECT_NEAR(items[0].max.x - items[0].min.x, 100.0f, 0.01f);
    EXPECT_NEAR(items[0].max.y - items[0].min.y, 100.0f, 0.01f);
    run.PressKey(FPSShow::kToggleKey);
    run.RunFrames(2);
    EXPECT_FALSE(show.shown());
    EXPECT_FALSE(label->gameObject().activeSelf());
}

TEST_F(FPSShowTest, TheRateIsFramesOverRealTimeShownInWholeFrames) {
    FPSShow::showAtStart = true;  // --show-fps
    FPSShow& show = MakeDisplay();
    EXPECT_TRUE(show.shown());
    // The rate is renewed once this much real time has been gathered: three frames of 1/3 s give 3
    // / 1 = 3. Counted in game time at double speed, the same frames would give 1.5.
    show.m_UpdateShowDeltaTime = 1.0f;
    show.appendDetail = [](std::string& line) { line += " | 1.5 ms"; };
    run.SetFrameTime(1.0 / 3.0);
    Time::SetTimeScale(2.0f);  // real time, not game time
    run.RunFrames(3);
    EXPECT_FLOAT_EQ(show.frameRate(), 3.0f);
    EXPECT_EQ(label->text(), "FPS: 3 | 1.5 ms");
    run.SetFrameTime(0.15);  // 7 frames reach 1.05 s: 6.666667 a second
    run.RunFrames(7);
    EXPECT_FLOAT_EQ(show.frameRate(), 7.0f / 1.05f);
    // The text rounds to the nearest whole number, 6.67 to 7, while frameRate() keeps the
    // fraction.
    EXPECT_EQ(label->text(), "FPS: 7 | 1.5 ms");
    run.SetFrameTime(1.0 / 60.00674);  // a measured 60.00674
    // Sixty of these frames last about 0.9999 s, just short of the interval, so it takes the 61st
    // to renew the text.
    run.RunFrames(61);
    EXPECT_EQ(label->text(), "FPS: 60 | 1.5 ms");
}

TEST_F(FPSShowTest, ADisplayWithoutFiguresOfItsOwnTakesTheDefaultOnes) {
    FPSShow::showAtStart = true;
    FPSShow::defaultDetail = [](std::string& line) { line += "  CPU 2.00 ms"; };
    FPSShow& own = MakeDisplay();
    own.appendDetail = [](std::string& line) { line += " | own"; };
    // Saved before the second MakeDisplay redirects label.
    Text* ownLabel = label;
    MakeDisplay();
    run.SetFrameTime(0.5);
    // One frame of 0.5 s must already renew the text, at 1 / 0.5 = 2 frames a second.
    run.RunFrames(1);
    EXPECT_EQ(label->text(), "FPS: 2  CPU 2.00 ms");
    // A display's own detail replaces the default instead of following it.
    EXPECT_EQ(ownLabel->text(), "FPS: 2 | own");
}

TEST_F(SceneHelpersTest, TheDrawingAidsDrawOnlyInTheDebugOverlay) {
    GameObject& box = Make("GiftBox");
    box.transform().SetPosition({1, 2, 3});
    box.transform().SetLocalScale({2, 1, 1});
    BoxCollider& collider = box.AddComponent<BoxCollider>();
    collider.size = {1.0f, 1.0f, 2.0f};
    collider.center = {0.0f, 0.25f, 0.0f};
    box.AddComponent<DrawBox>();
    GameObject& loose = Make("NoCollider");
    loose.AddComponent<DrawBox>();
    GameObject& point = Make("ShopPositionPoint");
    point.transform().SetPosition({-6, 3, 19});
    DrawSphere& sphere = point.AddComponent<DrawSphere>();
    run.RunFrames(2);
    EXPECT_TRUE(DebugDraw::Shapes().empty());
    DebugDraw::SetEnabled(true);
    run.RunFrame();
    const std::vector<DebugDraw::Shape>& shapes = DebugDraw::Shapes();
    ASSERT_EQ(shapes.size(), 2u);  // the box without a collider draws nothing
    EXPECT_EQ(shapes[0].kind, DebugDraw::Shape::Kind::Box);
    // The collider's centre offset of 0.25 is left out; with it, y would be 2.25.
    EXPECT_EQ(shapes[0].center, glm::vec3(1, 2, 3));  // at the object, as the aid puts it
    // Collider size times object scale, axis by axis: 1 x 2, 1 x 1 and 2 x 1.
    EXPECT_LT(glm::distance(shapes[0].size, glm::vec3(2, 1, 2)), 1e-5f);
    EXPECT_EQ(shapes[0].color, (Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(shapes[1].kind, DebugDraw::Shape::Kind::Sphere);
    EXPECT_EQ(shapes[1].center, glm::vec3(-6, 3, 19));
    EXPECT_FLOAT_EQ(shapes[1].radius, 0.1f);
    EXPECT_EQ(shapes[1].color, (Color{1, 0, 0, 0.5f}));
    // Turned a quarter about y, the box's bounds turn with it.
    box.transform().SetEulerAngles({0, 90, 0});
    sphere.radius = 5.0f;
    // The list holds the shapes of the latest frame alone, so the same indices now give the new
    // values, and the sphere's changed radius is picked up without adding the component again.
    run.RunFrame();
    // The x and z extents are both 2, so a quarter turn swaps equal numbers and the expected size
    // stays the same. The tolerance is wider to absorb rounding from the rotation.
    EXPECT_LT(glm::distance(DebugDraw::Shapes()[0].size, glm::vec3(2, 1, 2)), 1e-4f);
    EXPECT_FLOAT_EQ(DebugDraw::Shapes()[1].radius, 5.0f);
}

TEST_F(SceneHelpersTest, ThePlainHelpers) {
    PolygonImageEdge& edge = Make("Badge").AddComponent<PolygonImageEdge>();
    EXPECT_EQ(edge.EdgeCount(), 0);
    edge.Weights = {1.0f, 0.5f, 0.5f, 2.0f, 1.0f};
    // One edge is counted for each weight, whatever the weights' values.
    EXPECT_EQ(edge.EdgeCount(), 5);
    Make("ConfigManager").AddComponent<ConfigManager>();
    run.RunFrame();  // does nothing, fails nothing
    // The shop's marker is one of a kind: a second one goes with its object.
    GameObject& shop = Make("ShopPositionPoint");
    shop.AddComponent<ShopPositionPoint>();
    GameObject& stray = Make("ShopPositionPoint");
    stray.AddComponent<ShopPositionPoint>();
    EXPECT_EQ(ShopPositionPoint::Instance(), shop.GetComponent<ShopPositionPoint>());
    EXPECT_TRUE(stray.IsDestroying());
    run.scene().Destroy(shop);
    run.RunFrame();
    // Destroying the holder frees the place, unlike RemoveIfExist, where a name stays taken after
    // its object has gone.
    EXPECT_EQ(ShopPositionPoint::Instance(), nullptr);
}

}  // namespace
