// How the visitors look on the farm: their figures, parts and walking pictures as drawn, and
// the screenshots of scripts/screenshots.
#include <gmock/gmock.h>

#include "VisitorScene.h"
#include "economy/TimeManager.h"

namespace {

class VisitorsLook : public VisitorScene {
protected:
    // A talk bubble on some visitor standing well inside the screen.
    bool BubbleShown() {
        const Camera& camera = *CameraController::Instance()->worldCamera;
        for (NPCController* visitor : Visitors()) {
            const glm::vec3 at = camera.WorldToScreenPoint(visitor->transform().position());
            if (at.x < 60.0f || at.x > 480.0f || at.y < 200.0f || at.y > 700.0f) {
                continue;
            }
            for (int i = 0; i < visitor->transform().childCount(); ++i) {
                if (visitor->transform().GetChild(i).gameObject().name().rfind("Talk", 0) == 0) {
                    return true;
                }
            }
        }
        return false;
    }
};

}  // namespace

// A talk bubble over a walker rises from over its head: the face stays in sight.
TEST_F(VisitorsLook, ATalkBubbleStartsOverItsVisitorsHead) {
    SetGuideStep(GuideManager::Step::Npc);
    Build();
    Spawner().SetEnabled(false);
    NPCController& visitor = SpawnVisitor();
    const SpriteRenderer* bubble = nullptr;
    ASSERT_TRUE(run.RunUntil(
        [&] {
            for (int i = 0; i < visitor.transform().childCount(); ++i) {
                GameObject& child = visitor.transform().GetChild(i).gameObject();
                if (child.name().rfind("Talk", 0) == 0) {
                    bubble = child.GetComponent<SpriteRenderer>();
                    return bubble != nullptr;
                }
            }
            return false;
        },
        12000));
    run.RunSeconds(0.5);  // grown to its size
    for (int view = 0; view < 3; ++view) {
        SCOPED_TRACE("view " + std::to_string(view));
        ShowView(view);
        SettleCamera();
        glm::vec2 figureMin{0.0f};
        glm::vec2 figureMax{0.0f};
        glm::vec2 bubbleMin{0.0f};
        glm::vec2 bubbleMax{0.0f};
        ASSERT_TRUE(DrawnBounds(visitor, figureMin, figureMax));
        ASSERT_TRUE(DrawnBounds(bubble, bubbleMin, bubbleMax));
        // Screen y is up: the bubble's foot (its tail, a sliver above the picture's bottom) is
        // at the top of the head or above.
        const float tail = bubbleMin.y + 0.075f * (bubbleMax.y - bubbleMin.y);
        EXPECT_GE(tail, figureMax.y - 1.0f);
    }
}

TEST_F(VisitorsLook, ScreenshotsOfWalkingVisitorsGuestsAndABubble) {
    SetGuideStep(GuideManager::Step::Npc);
    OpenFields(4);
    SaveGuest(1, "1;0;1;-1;乐乐;3;1", 1800);
    Build();
    for (int i = 0; i < 4; ++i) {
        SpawnVisitor();
        run.RunSeconds(9.0);
    }
    run.RunSeconds(3.0);
    Shoot("visitors_view0");
    // The same walkers from the other two overview views (the camera glides over in a while).
    for (int view : {1, 2}) {
        ShowView(view);
        run.RunSeconds(3.0);
        Shoot("visitors_view" + std::to_string(view));
    }
    ShowView(0);
    run.RunSeconds(3.0);
    ASSERT_TRUE(run.RunUntil([this] { return BubbleShown(); }, 6000));
    run.RunSeconds(0.5);
    Shoot("visitor_bubble");
}
