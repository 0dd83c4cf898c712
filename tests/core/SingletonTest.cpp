#include <gtest/gtest.h>

#include "core/Singleton.h"
#include "core/SpawningSingletonComponent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"

// Outside any namespace, so its full name is just its class name.
class OnlineTable : public Singleton<OnlineTable> {
public:
    OnlineTable() { ++made; }
    static inline int made = 0;
    int value = 0;
};

class AudioHub : public SpawningSingletonComponent<AudioHub> {
public:
    int awakes = 0;

protected:
    void Awake() override {
        SpawningSingletonComponent::Awake();
        ++awakes;
    }
};

namespace {

// Asks for the hub while the application quits, as late shutdown code does.
class LateCaller : public Component {
public:
    static inline bool askedDuringQuit = false;
    static inline AudioHub* gotDuringQuit = reinterpret_cast<AudioHub*>(1);

protected:
    void OnDestroy() override {
        askedDuringQuit = true;
        gotDuringQuit = AudioHub::Instance();
    }
};

}  // namespace

TEST(Singleton, MadeOnFirstUseAndRefusesASecondConstruction) {
    OnlineTable::ClearInstance();
    OnlineTable::made = 0;
    EXPECT_FALSE(OnlineTable::Exists());
    { OnlineTable manual; }  // allowed while none exists; it is not registered
    EXPECT_FALSE(OnlineTable::Exists());

    OnlineTable& t = OnlineTable::Instance();
    t.value = 5;
    EXPECT_TRUE(OnlineTable::Exists());
    EXPECT_EQ(&OnlineTable::Instance(), &t);
    EXPECT_EQ(OnlineTable::made, 2);
    try {
        OnlineTable again;
        FAIL() << "a second instance was made";
    } catch (const InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Singleton [OnlineTable] cannot be manually instantiated.");
    }

    OnlineTable::ClearInstance();
    EXPECT_FALSE(OnlineTable::Exists());
    EXPECT_EQ(OnlineTable::Instance().value, 0);  // a new one
    OnlineTable::ClearInstance();
}

TEST(SpawningSingletonComponent, MakesItsOwnObjectOnceAndKeepsItThroughReloads) {
    Engine engine;
    Scene& scene = engine.scene();
    engine.LoadScene("Farm", [](Scene&) {});
    EXPECT_FALSE(AudioHub::Exists());

    AudioHub* hub = AudioHub::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->gameObject().name(), "Singleton AudioHub");
    EXPECT_EQ(hub->awakes, 1);
    EXPECT_TRUE(AudioHub::Exists());
    EXPECT_EQ(AudioHub::Get(), hub);
    EXPECT_EQ(scene.objectCount(), 1);

    scene.Load();  // a new farm cycle
    EXPECT_EQ(AudioHub::Instance(), hub);

    // One placed by hand is a duplicate and loses its object.
    Ref<GameObject> extra = scene.CreateGameObject("extra");
    extra->AddComponent<AudioHub>();
    engine.RunFrame(0.016);
    EXPECT_FALSE(extra);
    EXPECT_EQ(AudioHub::Instance(), hub);
}

TEST(SpawningSingletonComponent, GivesNoneOnceTheApplicationQuitsOrWithoutAnEngine) {
    LateCaller::askedDuringQuit = false;
    {
        Engine engine;
        ASSERT_NE(AudioHub::Instance(), nullptr);
        engine.scene().CreateGameObject("late").AddComponent<LateCaller>();
        engine.Shutdown();
        EXPECT_TRUE(LateCaller::askedDuringQuit);
        EXPECT_EQ(LateCaller::gotDuringQuit, nullptr);  // nothing new made during shutdown
        EXPECT_FALSE(AudioHub::Exists());
        EXPECT_TRUE(AudioHub::applicationQuitting());
        EXPECT_EQ(engine.scene().objectCount(), 0);
    }
    EXPECT_EQ(AudioHub::Instance(), nullptr);  // not in play mode
    Engine next;                               // the next run of the application
    EXPECT_FALSE(AudioHub::applicationQuitting());
    EXPECT_NE(AudioHub::Instance(), nullptr);
}
