#include <glm/geometric.hpp>

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/world/PathFollower.h"

namespace {

class PathFollowerTest : public EngineTest {
protected:
    PathFollower& Walker(glm::vec3 at, std::vector<glm::vec3> route, float speed = 2.0f,
                         std::vector<float> pauses = {}) {
        GameObject& go = scene.CreateGameObject("Walker");
        go.transform().SetPosition(at);
        PathFollower& walker = go.AddComponent<PathFollower>();
        walker.speed = speed;
        walker.SetPath(std::move(route), std::move(pauses));
        return walker;
    }
    static glm::vec3 Forward(const PathFollower& walker) { return walker.transform().forward(); }
};

}  // namespace

TEST_F(PathFollowerTest, WalksAtASteadyPaceAndTurnsAtEachPointCarryingTheRestOfTheStep) {
    // 0,0,0 -> 3,0,0 -> 3,0,4 -> -1,0,4: stretches of 3, 4 and 4; 2 units a quarter second.
    PathFollower& walker = Walker({0, 0, 0}, {{0, 0, 0}, {3, 0, 0}, {3, 0, 4}, {-1, 0, 4}}, 8.0f);
    Frame(1, 0.25);  // the first point is where it stands: on at once towards the second
    EXPECT_LT(glm::distance(walker.transform().position(), glm::vec3(2, 0, 0)), 1e-5f);
    EXPECT_LT(glm::distance(Forward(walker), glm::vec3(1, 0, 0)), 1e-5f);
    EXPECT_LT(glm::distance(walker.velocity(), glm::vec3(8, 0, 0)), 1e-3f);
    EXPECT_EQ(walker.nextPointIndex(), 1);

    Frame(1, 0.25);  // 1 to the point, then 1 along the next stretch
    EXPECT_LT(glm::distance(walker.transform().position(), glm::vec3(3, 0, 1)), 1e-5f);
    EXPECT_LT(glm::distance(Forward(walker), glm::vec3(0, 0, 1)), 1e-5f);
    EXPECT_EQ(walker.nextPointIndex(), 2);

    Frame(2, 0.25);
    EXPECT_LT(glm::distance(walker.transform().position(), glm::vec3(2, 0, 4)), 1e-5f);
    EXPECT_LT(glm::distance(Forward(walker), glm::vec3(-1, 0, 0)), 1e-5f);
    // A long frame walks no more than the capped game time (1/3 s).
    Frame(1, 2.0);
    EXPECT_LT(glm::distance(walker.transform().position(), glm::vec3(2.0f - 8.0f / 3.0f, 0, 4)),
              1e-4f);
}

TEST_F(PathFollowerTest, AtAPointWithAPauseItStandsThatLongAndWalksOnWithWhatIsLeftOfTheFrame) {
    // 2 units a quarter second; one second at (3, 0, 0), none at the others.
    PathFollower& walker = Walker({0, 0, 0}, {{0, 0, 0}, {3, 0, 0}, {3, 0, 4}}, 8.0f, {0.0f, 1.0f});
    Frame(2, 0.25);  // there after 3/8 s, an eighth of its pause stood
    EXPECT_LT(glm::distance(walker.transform().position(), glm::vec3(3, 0, 0)), 1e-5f);
    EXPECT_TRUE(walker.isPausing());
    EXPECT_LT(glm::distance(Forward(walker), glm::vec3(0, 0, 1)), 1e-5f) << "faces its way on";
    Frame(3, 0.25);
    EXPECT_EQ(walker.velocity(), glm::vec3(0.0f));
    EXPECT_LT(glm::distance(walker.transform().position(), glm::vec3(3, 0, 0)), 1e-5f);
    Frame(1, 0.25);  // the last eighth of the pause, then an eighth of a second's walk
    EXPECT_FALSE(walker.isPausing());
    EXPECT_LT(glm::distance(walker.transform().position(), glm::vec3(3, 0, 1)), 1e-5f);
    Frame(2, 0.25);
    EXPECT_TRUE(walker.hasArrived());
}

TEST_F(PathFollowerTest, AStoppedOrDisabledFollowerLeavesItsObjectToOthersAndHeadsOnFromThere) {
    PathFollower& walker = Walker({0, 0, 0}, {{4, 0, 0}, {4, 0, 4}});
    Frame(1, 0.25);
    walker.isStopped = true;
    Frame(10);
    EXPECT_LT(glm::distance(walker.transform().position(), glm::vec3(0.5f, 0, 0)), 1e-5f);
    EXPECT_EQ(walker.velocity(), glm::vec3(0.0f));
    // Moved by something else meanwhile (a jump), it walks on from where it was put.
    walker.transform().SetPosition({4, 0, -2});
    walker.isStopped = false;
    Frame(1, 0.25);
    EXPECT_LT(glm::distance(walker.transform().position(), glm::vec3(4, 0, -1.5f)), 1e-5f);
    walker.SetEnabled(false);
    Frame(10);
    EXPECT_LT(glm::distance(walker.transform().position(), glm::vec3(4, 0, -1.5f)), 1e-5f);
    EXPECT_EQ(walker.velocity(), glm::vec3(0.0f));
}

TEST_F(PathFollowerTest, ItStandsAtTheLastPointOnceItReachedIt) {
    PathFollower& walker = Walker({0, 0, 0}, {{1, 0, 0}, {1, 0, 1}});
    EXPECT_FALSE(walker.hasArrived());
    Frame(3, 1.0 / 3.0);  // 2 units of walk for a route of 2
    Frame(1);
    EXPECT_TRUE(walker.hasArrived());
    EXPECT_LT(glm::distance(walker.transform().position(), glm::vec3(1, 0, 1)), 1e-5f);
    Frame(5);
    EXPECT_LT(glm::distance(walker.transform().position(), glm::vec3(1, 0, 1)), 1e-5f);
    EXPECT_EQ(walker.velocity(), glm::vec3(0.0f));
    // Without a route there is nothing to walk and nothing reached.
    PathFollower& idle = Walker({5, 0, 5}, {});
    Frame(3);
    EXPECT_FALSE(idle.hasArrived());
    EXPECT_EQ(idle.transform().position(), glm::vec3(5, 0, 5));
}
