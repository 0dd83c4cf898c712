#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "economy/FieldGroupManager.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/world/Camera.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/store/PlayerPrefs.h"
#include "world/CameraController.h"

namespace {

// A camera rig with `views` overview points 10 units apart along x, the field group (for the
// upgrade mode) and a balloon to look at.
class CameraTest : public ::testing::Test {
protected:
    // May be called again within a test to load a new rig. Stored preferences are not touched
    // here, so a value set beforehand is what the new controller finds.
    void Build(int views) {
        run.LoadScene("Camera", [views](Scene& scene) {
            Scene::BuildScope build(scene);
            scene.CreateGameObject("FieldGroup").AddComponent<FieldGroupManager>();
            GameObject& rig = scene.CreateGameObject("Rig");
            CameraController& controller = rig.AddComponent<CameraController>();
            GameObject& camera = scene.CreateGameObject("Main Camera");
            camera.SetTag("MainCamera");
            controller.worldCamera = camera.AddComponent<Camera>();
            for (int i = 0; i < views; ++i) {
                GameObject& point = scene.CreateGameObject("View", &rig.transform());
                point.transform().SetPosition({10.0f * static_cast<float>(i), 20.0f, -10.0f});
                point.transform().SetEulerAngles({45.0f, 0.0f, 0.0f});
                // The order of this list gives the view numbers, so view i stands at x = 10 * i.
                controller.normalPointList.emplace_back(point.transform());
            }
            controller.cameraTargetPoint = scene.CreateGameObject("Goal").transform();
            scene.CreateGameObject("Balloon").transform().SetPosition({4.0f, 8.0f, 12.0f});
        });
        run.RunFrame();
    }
    CameraController& Controller() { return *CameraController::Instance(); }
    Transform& CameraBody() { return Controller().worldCamera->transform(); }
    Transform& Balloon() { return run.scene().Find("Balloon")->transform(); }
    glm::vec3 ViewPosition(int i) { return {10.0f * static_cast<float>(i), 20.0f, -10.0f}; }
    // The default of -99 is no view number, so a missing key cannot pass for a stored 0.
    int Stored() { return PlayerPrefs::GetInt(CameraController::kSelectKey, -99); }
    void SetUpgradeMode(bool on) { FieldGroupManager::Instance()->isUpdateMode = on; }
    // Runs until the camera has as good as arrived (the glide has a time constant of 1 s).
    void Settle() { run.RunFrames(60 * 12); }

    HeadlessRunner run;
};

}  // namespace

TEST_F(CameraTest, FirstRunShowsViewZeroAndOnePressStoresViewOne) {
    Build(3);
    // Checked before any press: the first view comes from the default, not from a value that
    // building the scene has stored.
    EXPECT_FALSE(PlayerPrefs::HasKey(CameraController::kSelectKey));
    EXPECT_EQ(Controller().NormalCameraSelectID(), 0);
    Settle();
    EXPECT_NEAR(glm::distance(CameraBody().position(), ViewPosition(0)), 0.0f, 1e-3f);

    Controller().ChangeNormalCamera();
    EXPECT_EQ(Controller().NormalCameraSelectID(), 1);
    EXPECT_EQ(Stored(), 1);
    // Each of the 720 frames covers a sixtieth of what is left, so of the 10 units between the
    // views about 0.00006 remain, well within the tolerance.
    Settle();
    EXPECT_NEAR(glm::distance(CameraBody().position(), ViewPosition(1)), 0.0f, 1e-3f);
    // The glide also turns the camera onto the view's rotation.
    EXPECT_NEAR(CameraBody().eulerAngles().x, 45.0f, 0.01f);
}

TEST_F(CameraTest, PressesCycleThroughTheViewsAndTheUpgradeModeStoresFromViewOne) {
    struct Case {
        int views;
        bool upgradeMode;
        std::vector<int> stored;  // after each press
    };
    // A press stores the view it reads plus one, wrapped at the number of views. With three views
    // that gives 1, 2, 0, 1. In upgrade mode the view read is 1 whatever is stored, so each press
    // gives (1 + 1) % 3 = 2, and with a single view (1 + 1) % 1 = 0.
    const std::vector<Case> cases{
        {3, false, {1, 2, 0, 1}}, {2, false, {1, 0, 1}},
        {1, false, {0, 0}},       {3, true, {2, 2}},  // the view read in upgrade mode is always 1
        {1, true, {0}},  // only with one view does a press store 0 in upgrade mode
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.views << " views, upgrade " << c.upgradeMode);
        // Without this, a case would start from the last view stored by the one before it.
        PlayerPrefs::DeleteKey(CameraController::kSelectKey);
        Build(c.views);
        SetUpgradeMode(c.upgradeMode);
        std::vector<int> stored;
        for (std::size_t i = 0; i < c.stored.size(); ++i) {
            Controller().ChangeNormalCamera();
            stored.push_back(Stored());
        }
        EXPECT_EQ(stored, c.stored);
    }
}

TEST_F(CameraTest, UpgradeModeShowsViewOneAndLeavingItReturnsToTheStoredChoice) {
    PlayerPrefs::SetInt(CameraController::kSelectKey, 2);
    Build(3);
    SetUpgradeMode(true);
    EXPECT_EQ(Controller().NormalCameraSelectID(), 1);
    Settle();
    EXPECT_NEAR(glm::distance(CameraBody().position(), ViewPosition(1)), 0.0f, 1e-3f);
    // The upgrade mode overrides only what is read. The stored 2 survives, which is what lets the
    // camera return to it below.
    EXPECT_EQ(Stored(), 2);

    SetUpgradeMode(false);
    Settle();
    EXPECT_NEAR(glm::distance(CameraBody().position(), ViewPosition(2)), 0.0f, 1e-3f);
}

TEST_F(CameraTest, AStoredViewBeyondTheListIsClampedToTheLast) {
    // Two views allow only 0 and 1, so 7 reads as 1 and, further down, -3 as 0.
    PlayerPrefs::SetInt(CameraController::kSelectKey, 7);
    Build(2);
    EXPECT_EQ(Controller().currentNormalPoint(), Controller().normalPointList[1].Get());
    PlayerPrefs::SetInt(CameraController::kSelectKey, -3);
    Build(2);
    EXPECT_EQ(Controller().currentNormalPoint(), Controller().normalPointList[0].Get());
}

TEST_F(CameraTest, EachFrameCoversItsRealTimeShareOfTheWayAndALongFrameLandsOnTheGoal) {
    Build(2);
    Settle();
    Controller().ChangeNormalCamera();  // view 1, 10 units to the right
    // Changed only after Settle, which counts frames: its 720 frames make 12 seconds only at the
    // usual sixtieth of a second. A frame of 0.25 s covers a quarter of the 10 units, so x becomes
    // 2.5.
    run.SetFrameTime(0.25);
    run.RunFrame();
    EXPECT_NEAR(CameraBody().position().x, 2.5f, 1e-3f);
    // The game's time scale does not speed the camera up.
    Controller().ChangeNormalCamera();  // back to view 0
    Time::SetTimeScale(2.0f);
    run.RunFrame();
    // A quarter of the 2.5 units back to view 0 is covered, leaving 1.875. Had the doubled time
    // scale counted, half would be gone and x would be 1.25.
    EXPECT_NEAR(CameraBody().position().x, 2.5f * 0.75f, 1e-3f);
    Time::SetTimeScale(1.0f);

    Controller().ChangeNormalCamera();
    // A share of 1.5 would overshoot the goal, so the share must stop at the whole way.
    run.SetFrameTime(1.5);
    run.RunFrame();
    EXPECT_NEAR(glm::distance(CameraBody().position(), ViewPosition(1)), 0.0f, 1e-4f);
}

// The balloon's offer keeps the farm framed: the view (at 0, 20, -10, looking down at 45 degrees
// at 0, 0, 10) turns halfway to the balloon at 4, 8, 12, draws back 1.4 times as far and tips
// down 8 degrees (on a 9:16 screen), upright.
TEST_F(CameraTest, ForTheBalloonTheViewTurnsHalfwayToItDrawsBackAndGlidesBackOnSetNormal) {
    Build(3);
    Settle();
    Controller().SetBallonTarget(Balloon());
    EXPECT_EQ(Controller().cameraState, CameraController::CameraState::LookBallonGift);
    Settle();
    const glm::vec3 look{2.0f, 4.0f, 11.0f};
    const glm::vec3 expected = look + glm::vec3(0.0f, 20.0f, -20.0f) * 1.4f;
    EXPECT_NEAR(glm::distance(CameraBody().position(), expected), 0.0f, 1e-2f);
    const glm::vec3 toLook = glm::normalize(look - expected);
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(CameraBody().forward(), toLook))), 8.0f, 0.1f);
    EXPECT_LT(CameraBody().forward().y, toLook.y) << "tipped down, not up";
    EXPECT_NEAR(CameraBody().right().y, 0.0f, 1e-4f) << "the world stays level";
    EXPECT_GT(glm::dot(CameraBody().forward(), glm::normalize(Balloon().position() - expected)),
              0.95f);

    Controller().SetNormal();
    EXPECT_EQ(Controller().lookTarget(), &Balloon());  // kept
    Settle();
    EXPECT_NEAR(glm::distance(CameraBody().position(), ViewPosition(0)), 0.0f, 1e-3f);
}

TEST_F(CameraTest, LooksAtAVisitorFromItsOwnSpaceWithTheAddedTurn) {
    Build(1);
    // The balloon object serves as the visitor here, since the call takes just a transform.
    Transform& visitor = Balloon();
    visitor.SetEulerAngles({0.0f, 90.0f, 0.0f});  // turned: the offset (0, 5, 5) points along +x
    Controller().roatateAdd = {0.0f, 0.0f, 10.0f};
    Controller().SetNPCTarget(visitor);
    Settle();
    // With the visitor at (4, 8, 12) the camera ends at (9, 13, 12). An offset applied along the
    // world's axes would give (4, 13, 17) instead.
    const glm::vec3 expected = visitor.position() + glm::vec3(5.0f, 5.0f, 0.0f);
    EXPECT_NEAR(glm::distance(CameraBody().position(), expected), 0.0f, 1e-2f);
    // Looking at a target gives no roll by itself, so the 10 degrees about z come from the added
    // turn.
    EXPECT_NEAR(CameraBody().eulerAngles().z, 10.0f, 0.05f);
}

TEST_F(CameraTest, AVanishedLookTargetLeavesTheGoalWhereItWas) {
    Build(1);
    Controller().SetNPCTarget(Balloon());
    // Half a second is enough to place the goal but not to finish the glide, so the target
    // vanishes while the camera is still moving.
    run.RunFrames(30);
    const glm::vec3 goal = Controller().cameraTargetPoint->position();
    run.scene().Destroy(Balloon().gameObject());
    Settle();
    // Compared exactly, because a goal without a target must not move at all; the camera then
    // finishes its way to it.
    EXPECT_EQ(Controller().cameraTargetPoint->position(), goal);
    EXPECT_NEAR(glm::distance(CameraBody().position(), goal), 0.0f, 1e-3f);
}

// A negative choice in a damaged save reads as the first view, so the next press moves on.
TEST_F(CameraTest, ANegativeStoredViewReadsAsViewZeroAndOnePressShowsViewOne) {
    PlayerPrefs::SetInt(CameraController::kSelectKey, -3);
    Build(3);
    EXPECT_EQ(Controller().NormalCameraSelectID(), 0);
    // The press counts from the view as read, 0 + 1 = 1. Counting from the raw -3 would store -2,
    // which still reads as view 0, and the press would seem to do nothing.
    Controller().ChangeNormalCamera();
    EXPECT_EQ(Stored(), 1);
    EXPECT_EQ(Controller().currentNormalPoint(), Controller().normalPointList[1].Get());
}

// A choice at the integer limit (a damaged save) reads as the last view, is logged once, and
// a press wraps to the first view instead of overflowing.
TEST_F(CameraTest, AStoredViewAtTheIntegerLimitReadsAsTheLastViewAndAPressWrapsToTheFirst) {
    std::vector<std::string> lines;
    // Installed before the value is stored and the scene built, so it catches log lines from the
    // very first read.
    run.store().SetLogSink(
        [&lines](StoreLog::Level, std::string_view text) { lines.emplace_back(text); });
    PlayerPrefs::SetInt(CameraController::kSelectKey, std::numeric_limits<int>::max());
    Build(3);
    EXPECT_EQ(Controller().NormalCameraSelectID(), 2);
    // Counts from the clamped 2, so (2 + 1) % 3 = 0 is stored and the damaged value is gone.
    Controller().ChangeNormalCamera();
    EXPECT_EQ(Stored(), 0);
    EXPECT_EQ(Controller().currentNormalPoint(), Controller().normalPointList[0].Get());
    // The bad value is read more than once before the press replaces it, yet it may be logged only
    // once. The assertion also stops the test before lines[0] is used on an empty list.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], ::testing::HasSubstr("\"NormalCameraSelectID\" holds 2147483647"));
    EXPECT_THAT(lines[0], ::testing::HasSubstr("it reads as 2"));
}
