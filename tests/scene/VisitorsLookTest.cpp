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
