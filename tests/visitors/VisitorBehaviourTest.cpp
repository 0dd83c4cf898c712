// Visitors on the farm (without its screens): walking the route at a steady pace, standing to
// talk, leaving at the route's end, talk bubbles at their drawn rates, and the jump onto a
// buff post on real time.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include <glm/geometric.hpp>

#include "VisitorWorld.h"
#include "platform/engine/Resources.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/tween/Tweens.h"
#include "world/EffectManager.h"

namespace {

class VisitorBehaviour : public VisitorWorld {
protected:
    // `count` visitors along the first stretch of the route, no more coming, all in `state`.
    std::vector<NPCController*> Crowd(int count, NPCController::NPCState state) {
        Spawner().SetEnabled(false);
        for (int i = 0; i < count; ++i) {
            Spawn().SetState(state);
        }
        return Visitors();
    }
    int BubblesOver(int frames) {
        const std::vector<NPCController*> visitors = Visitors();
        std::vector<ObjectId> bubbles;
        run.RunUntil(
            [&] {
                CollectBubbles(visitors, bubbles);
                return false;
            },
            frames);
        return static_cast<int>(bubbles.size());
    }
    GameObject* Smoke() {
        for (int i = 0; i < EffectManager::Instance()->transform().childCount(); ++i) {
            GameObject& effect = EffectManager::Instance()->transform().GetChild(i).gameObject();
            if (effect.name() == "WhiteSmokeBomb(Clone)") {
                return &effect;
            }
        }
        return nullptr;
    }
};

// Visitors in the scene after each frame of a fresh run (seed 1) with the tutorial at `step`.
std::vector<int> VisitorsPerFrame(GuideManager::Step step, int frames) {
    HeadlessRunner run;
    VisitorWorld::SetGuideStep(step);
    const FarmConfig config =
        FarmConfig::Load(std::filesystem::path(VELMORA_SOURCE_DIR) / "assets" / "config");
    VisitorWorld::BuildWorld(run, config);
    std::vector<int> counts;
    for (int i = 0; i < frames; ++i) {
        run.RunFrame();
        std::vector<NPCController*> visitors;
        run.scene().FindObjectsOfType<NPCController>(visitors);
        counts.push_back(static_cast<int>(visitors.size()));
    }
    GuideManager::ForgetCachedStep();
    return counts;
}

}  // namespace

// With the gate open the spawner's draw gives 0 at some frame F and a visitor comes. A run one
// tutorial step earlier makes the same draws up to F (nothing there depends on the step), so
// its spawner drew 0 at F too, and still nobody came, then or later.
TEST(VisitorSpawning, RandomVisitorsComeOnlyOnceTheTutorialOpensTheGate) {
    const std::vector<int> open = VisitorsPerFrame(GuideManager::Step::Npc, 20000);
    const auto first = std::find_if(open.begin(), open.end(), [](int n) { return n > 0; });
    ASSERT_NE(first, open.end()) << "a visitor comes about once in 3000 frames";
    const int frame = static_cast<int>(first - open.begin());
    const std::vector<int> closed = VisitorsPerFrame(GuideManager::Step::Shop, frame + 3000);
    EXPECT_EQ(*std::max_element(closed.begin(), closed.end()), 0);
}

TEST_F(VisitorBehaviour, ANewVisitorStandsAtTheRouteStartFacingItsWayAndWalksAtASteadyPace) {
    Build();
    NPCController& visitor = Spawn();
    const std::vector<glm::vec3>& route = VisitorBuilder::WalkRoute();
    EXPECT_EQ(visitor.currentState, NPCController::NPCState::Walk);
    EXPECT_TRUE(visitor.gameObject().CompareTag("NPC"));
    EXPECT_NEAR(glm::distance(visitor.transform().position(), route[0]), 0.0f, 1e-4f);
    const glm::vec3 firstWay = glm::normalize(route[1] - route[0]);
    EXPECT_NEAR(glm::dot(visitor.transform().forward(), firstWay), 1.0f, 1e-4f);

    run.RunSeconds(3.0);  // still on the first stretch
    const float walked = glm::distance(visitor.transform().position(), route[0]);
    EXPECT_NEAR(walked, 3.0f * VisitorBuilder::kWalkSpeed, VisitorBuilder::kWalkSpeed / 30.0f);
    EXPECT_NEAR(glm::dot(glm::normalize(visitor.transform().position() - route[0]), firstWay), 1.0f,
                1e-4f);

    // Past the first point it turns to the next stretch and keeps the pace.
    ASSERT_TRUE(run.RunUntil([&] { return visitor.navMesh->nextPointIndex() == 2; }, 600));
    const glm::vec3 secondWay = glm::normalize(route[2] - route[1]);
    EXPECT_NEAR(glm::dot(visitor.transform().forward(), secondWay), 1.0f, 1e-4f);
    const glm::vec3 before = visitor.transform().position();
    run.RunSeconds(1.0);
    EXPECT_NEAR(glm::distance(visitor.transform().position(), before), VisitorBuilder::kWalkSpeed,
                VisitorBuilder::kWalkSpeed / 30.0f);
}

TEST_F(VisitorBehaviour, ATalkingVisitorStandsStillAndWalksOnFromThereAfterwards) {
    Build();
    NPCController& visitor = Spawn();
    run.RunSeconds(2.0);
    visitor.SetState(NPCController::NPCState::Talk);
    const glm::vec3 stood = visitor.transform().position();
    run.RunSeconds(5.0);
    EXPECT_EQ(visitor.transform().position(), stood);
    visitor.SetState(NPCController::NPCState::Walk);
    run.RunSeconds(1.0);
    EXPECT_NEAR(glm::distance(visitor.transform().position(), stood), VisitorBuilder::kWalkSpeed,
                VisitorBuilder::kWalkSpeed / 30.0f);
}

TEST_F(VisitorBehaviour, AVisitorThatWalkedTheWholeRouteLeavesTheFarm) {
    Build();
    Spawner().SetEnabled(false);
    run.SetFrameTime(0.05);
    NPCController& visitor = Spawn();
    const Ref<NPCController> handle = visitor;
    const std::vector<float>& pauses = VisitorBuilder::WalkPauses();
    const double walk = RouteLength() / VisitorBuilder::kWalkSpeed +
                        std::accumulate(pauses.begin(), pauses.end(), 0.0);
    run.RunSeconds(walk - 1.0);
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->navMesh->nextPointIndex(),
              static_cast<int>(VisitorBuilder::WalkRoute().size()) - 1);
    run.RunSeconds(1.5);
    EXPECT_FALSE(handle) << "gone once it reached the last point, out of the farm";
    EXPECT_TRUE(Visitors().empty());
}

TEST_F(VisitorBehaviour,
       WalkingAndTalkingVisitorsShowABubbleOnceInAThousandFramesGuestsInTenThousand) {
    Build();
    // 40 visitors x 2000 frames: about 80 bubbles at 1 in 1000, about 8 at 1 in 10000.
    Crowd(40, NPCController::NPCState::Talk);
    const int talking = BubblesOver(2000);
    EXPECT_GE(talking, 55);
    EXPECT_LE(talking, 110);
    for (NPCController* visitor : Visitors()) {
        visitor->SetState(NPCController::NPCState::Buff);
    }
    const int guests = BubblesOver(2000);
    EXPECT_GE(guests, 1);
    EXPECT_LE(guests, 20);
    // A bubble stands on the visitor (its picture raised over the head) and lasts three seconds.
    for (NPCController* visitor : Visitors()) {
        visitor->SetState(NPCController::NPCState::Talk);
    }
    const std::vector<NPCController*> visitors = Visitors();
    std::vector<ObjectId> bubbles;
    CollectBubbles(visitors, bubbles);  // older ones
    const std::size_t older = bubbles.size();
    ASSERT_TRUE(run.RunUntil(
        [&] {
            CollectBubbles(visitors, bubbles);
            return bubbles.size() > older;
        },
        3000));
    GameObject* bubble = static_cast<GameObject*>(EngineObject::Find(bubbles.back()));
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->transform().localPosition(), glm::vec3(0.0f));
    const Ref<GameObject> held = bubble;
    run.RunSeconds(2.9);
    EXPECT_TRUE(held);
    run.RunSeconds(0.2);
    EXPECT_FALSE(held);
}

TEST_F(VisitorBehaviour, NoVisitorShowsABubbleWhileTheTalkPanelIsOpen) {
    Build();
    GameObject& panel = run.scene().CreateGameObject("NPCTalkPanel");
    Spawner().talkPanel = panel;
    Crowd(40, NPCController::NPCState::Talk);
    EXPECT_EQ(BubblesOver(1000), 0);  // about 40 otherwise
    panel.SetActive(false);           // closed
    EXPECT_GT(BubblesOver(1000), 0);
}

TEST_F(VisitorBehaviour, AVisitorJumpingOntoAPostDuringAPartyLandsAfterOneRealSecond) {
    Build();
    Spawner().SetEnabled(false);
    NPCController& visitor = Spawn();
    run.RunSeconds(1.0);
    GiftBalloonManager::Instance()->partyTime = 20.0f;
    TimeManager::SetTimeScale(2.0f);  // a party: game time runs double
    run.audio().Clear();

    Posts().SetNPCToRandomPoint(&visitor);
    ASSERT_TRUE(visitor.buffUnit);
    NPCBuffPointUnit& post = *visitor.buffUnit;
    EXPECT_EQ(visitor.currentState, NPCController::NPCState::Buff);
    EXPECT_EQ(visitor.transform().parent(), &post.transform());
    EXPECT_EQ(run.audio().Count("跳桩"), 1);
    GameObject* smoke = Smoke();
    ASSERT_NE(smoke, nullptr);
    EXPECT_NEAR(glm::distance(smoke->transform().position(), visitor.transform().position()), 0.0f,
                1e-4f);
    const glm::vec3 start = visitor.transform().position();
    const glm::vec3 end = post.transform().position();

    float highest = start.y;
    int frames = 0;
    run.RunUntil(
        [&] {
            ++frames;
            highest = std::max(highest, visitor.transform().position().y);
            if (frames == 45) {
                // Three quarters of a real second: on game time it would have landed.
                EXPECT_TRUE(visitor.isJumping());
                EXPECT_EQ(run.audio().Count("跳桩完成"), 0);
            }
            return !visitor.isJumping();
        },
        90);
    EXPECT_NEAR(frames, 60, 1) << "one real second of 1/60 s frames";
    EXPECT_FALSE(visitor.isJumping());
    EXPECT_EQ(run.audio().Count("跳桩完成"), 1);
    EXPECT_NEAR(glm::distance(visitor.transform().position(), end), 0.0f, 1e-4f);
    // One hop, four units above the straight line at its middle.
    EXPECT_NEAR(highest, (start.y + end.y) / 2.0f + NPCController::kJumpPower, 0.05f);

    // A guest never walks off its post.
    run.RunSeconds(10.0);
    EXPECT_NEAR(glm::distance(visitor.transform().position(), end), 0.0f, 1e-4f);
    EXPECT_EQ(visitor.navMesh->velocity(), glm::vec3(0.0f));
}
