#include <cmath>

#include <glm/glm.hpp>

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/Screen.h"
#include "platform/engine/world/Camera.h"
#include "platform/engine/world/DebugDraw.h"
#include "platform/engine/world/SpriteRenderer.h"
#include "platform/engine/world/WorldDrawList.h"

namespace {

// Puts a box into the overlay every frame, as the development aids do.
class BoxMaker : public Component {
protected:
    void LateUpdate() override { DebugDraw::Box({1, 2, 3}, {1, 1, 1}, Color::White()); }
};

class DebugDrawTest : public EngineTest {
protected:
    DebugDrawTest() { DebugDraw::SetEnabled(false); }
    ~DebugDrawTest() override { DebugDraw::SetEnabled(false); }
};

TEST_F(DebugDrawTest, ShapesAreOnlyCollectedWhileTheOverlayIsOnAndOnlyForTheirFrame) {
    scene.CreateGameObject("Aid").AddComponent<BoxMaker>();
    Frame(2);
    EXPECT_TRUE(DebugDraw::Shapes().empty());  // off: nothing kept
    DebugDraw::Toggle();
    Frame();
    ASSERT_EQ(DebugDraw::Shapes().size(), 1u);  // one frame's shape, not one per frame
    Frame(3);
    ASSERT_EQ(DebugDraw::Shapes().size(), 1u);
    EXPECT_EQ(DebugDraw::Shapes()[0].kind, DebugDraw::Shape::Kind::Box);
    EXPECT_EQ(DebugDraw::Shapes()[0].center, glm::vec3(1, 2, 3));
    // Frames that give no shapes show none: the last ones given are not left standing.
    scene.Destroy(*scene.Find("Aid"));
    Frame(2);
    EXPECT_TRUE(DebugDraw::Shapes().empty());
    DebugDraw::Toggle();
    EXPECT_FALSE(DebugDraw::enabled());
}

TEST_F(DebugDrawTest, ABillboardLeansWithItsObjectOnlyWhenAskedTo) {
    Screen::SetSize(1080, 1920);
    GameObject& camGo = scene.CreateGameObject("Camera");
    camGo.transform().SetPosition({0, 10, -20});
    camGo.transform().SetEulerAngles({25, 0, 0});
    Camera& cam = camGo.AddComponent<Camera>();
    GameObject& tree = scene.CreateGameObject("Tree");
    SpriteRenderer& r = tree.AddComponent<SpriteRenderer>();
    r.size = {2, 4};
    r.pivot = {0.5f, 0.0f};
    tree.transform().SetEulerAngles({0, 0, 10});  // leaning left about its foot
    std::vector<WorldDrawItem> items;

    // Upright whatever the object's rotation: the picture's top stands over its foot.
    WorldDrawList::Build(cam, items);
    ASSERT_EQ(items.size(), 1u);
    auto topMiddle = [&] { return (items[0].screen[1] + items[0].screen[2]) * 0.5f; };
    auto footMiddle = [&] { return (items[0].screen[0] + items[0].screen[3]) * 0.5f; };
    EXPECT_NEAR(topMiddle().x, footMiddle().x, 1e-2f);
    const float height = glm::distance(topMiddle(), footMiddle());

    r.leanWithObject = true;
    WorldDrawList::Build(cam, items);
    const glm::vec2 lean = topMiddle() - footMiddle();
    EXPECT_LT(lean.x, -1.0f);  // to the left on screen
    // The foot stays put and the picture keeps its length.
    EXPECT_NEAR(glm::length(lean), height, 0.5f);
    const float degrees = glm::degrees(std::atan2(-lean.x, lean.y));
    EXPECT_GT(degrees, 5.0f);
    EXPECT_LT(degrees, 15.0f);

    // Not rotated: the same as upright.
    tree.transform().SetEulerAngles({0, 0, 0});
    WorldDrawList::Build(cam, items);
    EXPECT_NEAR(topMiddle().x, footMiddle().x, 1e-2f);
}

}  // namespace
