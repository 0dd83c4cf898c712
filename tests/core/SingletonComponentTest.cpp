/*
 * Checks that SingletonComponent registers one instance per type and gives up any later one
 * together with its object and children. The fixture owns an engine, and Frame runs it so that
 * pending destructions take effect. The tests follow the registration through a duplicate, a scene
 * reload, a destruction and an object that starts inactive.
 */
#include <gtest/gtest.h>

#include "core/SingletonComponent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"

namespace {

class Clock : public SingletonComponent<Clock> {
public:
    int awakeSteps = 0;

protected:
    void Awake() override {
        // An override replaces the base version, so the base step has to be called here to run at
        // all.
        SingletonComponent::Awake();
        ++awakeSteps;
    }
};

class Wallet : public SingletonComponent<Wallet> {};

class SingletonComponentTest : public ::testing::Test {
protected:
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine.RunFrame(1.0 / 60.0);
        }
    }
    Engine engine;
    // Bound from engine, so engine must be declared before it.
    Scene& scene = engine.scene();
};

}  // namespace

TEST_F(SingletonComponentTest, TheFirstInstanceRegistersAndDuplicatesLoseTheirWholeObject) {
    EXPECT_EQ(Clock::Instance(), nullptr);
    EXPECT_FALSE(Clock::Exists());

    Clock& first = scene.CreateGameObject("clock").AddComponent<Clock>();
    EXPECT_EQ(Clock::Instance(), &first);
    EXPECT_TRUE(Clock::Exists());

    GameObject& dupObject = scene.CreateGameObject("second clock");
    GameObject& passenger = scene.CreateGameObject("on the duplicate", &dupObject.transform());
    // A Ref tests false once its object is gone, whereas the plain references dupObject, passenger
    // and second must not be used after the frame below.
    Ref<GameObject> dup = dupObject;
    Ref<GameObject> child = passenger;
    Clock& second = dupObject.AddComponent<Clock>();
    EXPECT_EQ(second.awakeSteps, 1);  // the override ran after the base step
    EXPECT_EQ(Clock::Instance(), &first);
    Frame();
    EXPECT_FALSE(dup);
    EXPECT_FALSE(child);
    EXPECT_EQ(Clock::Instance(), &first);
    EXPECT_TRUE(Clock::Exists());            // a destroyed duplicate changes nothing
    EXPECT_EQ(Wallet::Instance(), nullptr);  // each type has its own registration
}

TEST_F(SingletonComponentTest, DestroyingTheManagerClearsItAndASceneReloadRegistersTheNewOne) {
    engine.LoadScene("Farm", [](Scene& s) { s.CreateGameObject("clock").AddComponent<Clock>(); });
    Clock* old = Clock::Instance();
    ASSERT_NE(old, nullptr);

    // Between the old manager's destruction and the new one's creation there is none.
    bool noneDuringReload = false;
    engine.LoadScene("Farm", [&noneDuringReload](Scene& s) {
        // The flag starts out false, so the test also fails if this function never runs or still
        // finds the old manager.
        noneDuringReload = Clock::Instance() == nullptr && !Clock::Exists();
        s.CreateGameObject("clock").AddComponent<Clock>();
    });
    EXPECT_TRUE(noneDuringReload);
    ASSERT_NE(Clock::Instance(), nullptr);
    EXPECT_TRUE(Clock::Exists());

    scene.Destroy(Clock::Instance()->gameObject());
    EXPECT_NE(Clock::Instance(), nullptr);  // still there until the frame ends
    Frame();
    EXPECT_EQ(Clock::Instance(), nullptr);
    EXPECT_FALSE(Clock::Exists());
}

TEST_F(SingletonComponentTest, AManagerOnAnInactiveObjectRegistersWhenItFirstBecomesActive) {
    GameObject& go = scene.CreateGameObject("clock");
    // Switched off before the component is added, so that the component does not wake at once.
    go.SetActive(false);
    go.AddComponent<Clock>();
    EXPECT_FALSE(Clock::Exists());
    go.SetActive(true);
    EXPECT_TRUE(Clock::Exists());
}
