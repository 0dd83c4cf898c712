/*
 * Runs a small scene through HeadlessRunner, draws it into memory with OffscreenRenderer, and
 * checks single pixels at the places where the scene's own camera projects world points. Both
 * tests share BuildFarm, and the fixture first points Resources at the generated sprites, because
 * the scene refers to them by name. Frames run before DrawScene, and DrawScene before a pixel is
 * read. The overlay switch is set through static calls rather than on a runner, so the overlay
 * test sets it before each drawing.
 */
#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/world/Camera.h"
#include "platform/engine/world/DebugDraw.h"
#include "platform/engine/world/SpriteRenderer.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/OffscreenRenderer.h"

namespace {

constexpr int W = 270;
constexpr int H = 480;

// A small farm: a camera looking down at a ground quad, a red animal behind a blue one, and
// a UI bar at the top with a coin label.
void BuildFarm(Scene& s) {
    GameObject& cam = s.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetLocalPosition({0, 8, -12});
    cam.transform().SetLocalEulerAngles({30, 0, 0});
    cam.AddComponent<Camera>().fieldOfView = 40.0f;

    GameObject& ground = s.CreateGameObject("Ground");
    SpriteRenderer& g = ground.AddComponent<SpriteRenderer>();
    // Sprite names are the base names of the PNG files TestAssets writes under Sprites, so a
    // rename there has to be matched here.
    g.sprite = "草地";
    g.mode = SpriteRenderer::Mode::GroundQuad;
    g.size = {12, 12};

    GameObject& far = s.CreateGameObject("Far");
    far.transform().SetLocalPosition({0, 0, 3});
    SpriteRenderer& f = far.AddComponent<SpriteRenderer>();
    f.sprite = "红";
    f.size = {3, 3};
    // With the pivot in the middle of the lower edge the sprite stands on its position: size 3
    // covers x from -1.5 to 1.5 and y from 0 to 3, which holds the point (-1, 2.5) sampled in the
    // first test.
    f.pivot = {0.5f, 0};
    GameObject& near = s.CreateGameObject("Near");
    near.transform().SetLocalPosition({0.5f, 0, -1});
    SpriteRenderer& n = near.AddComponent<SpriteRenderer>();
    n.sprite = "蓝";
    n.size = {1.5f, 1.5f};
    n.pivot = {0.5f, 0};

    GameObject& canvas = s.CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& bar = s.CreateGameObject("Bar", &canvas.transform());
    RectTransform& br = bar.AddComponent<RectTransform>();
    // Both anchors lie on the parent's top edge, corner to corner, so a width delta of 0 means the
    // full width. The pivot is on the top edge too, so the height of 160 hangs down from it.
    br.SetAnchors({0, 1}, {1, 1});
    br.SetPivot({0.5f, 1});
    br.SetSizeDelta({0, 160});
    br.SetAnchoredPosition({0, 0});
    bar.AddComponent<Image>().SetColor(Color{0.25f, 0.15f, 0.08f, 0.8f});
    GameObject& label = s.CreateGameObject("Coins", &bar.transform());
    label.AddComponent<RectTransform>().StretchToParent();
    Text& t = label.AddComponent<Text>();
    t.SetFontSize(64);
    t.alignment = Text::Alignment::MiddleCenter;
    t.SetRichText(true);
    t.SetText("<color=#FFD040>金币</color> 1.234K");
}

class SceneDrawTest : public ::testing::Test {
protected:
    SceneDrawTest() {
        // Resources is used through static calls and outlives a test, so it is cleared before the
        // root is set and again in the destructor.
        Resources::Clear();
        Resources::SetRoot(TestAssets::Root());
    }
    ~SceneDrawTest() override { Resources::Clear(); }

    static HeadlessOptions Options() {
        // The runner's screen has the size of the offscreen picture, so a screen point from the
        // camera is also a pixel position.
        HeadlessOptions o;
        o.screenWidth = W;
        o.screenHeight = H;
        return o;
    }
};

TEST_F(SceneDrawTest, TheSceneIsDrawnAsItsCameraSeesItTheSameEveryRun) {
    std::vector<std::uint32_t> first;
    for (int round = 0; round < 2; ++round) {
        HeadlessRunner run(Options());
        run.LoadScene("Farm", BuildFarm);
        run.RunFrames(2);
        OffscreenRenderer r({W, H, TestAssets::TextFont(), {}});
        r.DrawScene();
        if (round == 0) {
            first = r.Pixels();
            std::string error;
            ASSERT_TRUE(r.Save(std::string(VELMORA_TEST_BINARY_DIR) + "/sdl_scene_farm.png", error))
                << error;

            Camera* camera = Camera::main();
            ASSERT_NE(camera, nullptr);
            // A point of each animal lands on its colour where the camera's projection puts it.
            const glm::vec3 farPoint = camera->WorldToScreenPoint({-1.0f, 2.5f, 3});
            const glm::vec3 nearPoint = camera->WorldToScreenPoint({0.5f, 0.75f, -1});
            // Screen points count y up from the bottom, Pixel counts rows down from the top: a y
            // of 0 becomes row 479. Each animal is one flat colour, so scaling does not change the
            // value inside it.
            EXPECT_EQ(r.Pixel(static_cast<int>(farPoint.x), H - 1 - static_cast<int>(farPoint.y)),
                      TestAssets::Argb(220, 30, 30));
            EXPECT_EQ(r.Pixel(static_cast<int>(nearPoint.x), H - 1 - static_cast<int>(nearPoint.y)),
                      TestAssets::Argb(30, 60, 220));
            // The bar covers the top of the screen, over the world.
            const std::uint32_t top = r.Pixel(5, 5);
            EXPECT_NE(top, TestAssets::Argb(142, 206, 235));
            // The bar's red is 0.25 * 255, about 64, at alpha 0.8. Blended over a red of 142 it
            // gives about 0.8 * 64 + 0.2 * 142 = 79, under the limit of 100.
            EXPECT_LT((top >> 16) & 0xFF, 100u);
        } else {
            EXPECT_TRUE(r.Pixels() == first);
        }
    }
}

// Puts a green box and a magenta sphere into the debug overlay every frame.
class Aids : public Component {
protected:
    void LateUpdate() override {
        DebugDraw::Box({-1.5f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, Color{0.0f, 1.0f, 0.0f, 1.0f});
        DebugDraw::Sphere({1.5f, 1.0f, 0.0f}, 0.5f, Color{1.0f, 0.0f, 1.0f, 1.0f});
    }
};

// The overlay is drawn over everything while it is on, and not at all while it is off.
TEST_F(SceneDrawTest, TheDebugOverlayDrawsItsShapesOnlyWhileItIsOn) {
    HeadlessRunner run(Options());
    run.LoadScene("Farm", [](Scene& s) {
        BuildFarm(s);
        s.CreateGameObject("Aids").AddComponent<Aids>();
    });
    OffscreenRenderer r({W, H, TestAssets::TextFont(), {}});
    // Reads the picture left by the last DrawScene, so a changed switch shows here only after a
    // new drawing.
    auto pixelAt = [&](glm::vec3 world) {
        const glm::vec3 p = Camera::main()->WorldToScreenPoint(world);
        return r.Pixel(static_cast<int>(p.x), H - 1 - static_cast<int>(p.y));
    };
    DebugDraw::SetEnabled(false);
    run.RunFrames(2);
    r.DrawScene();
    const std::uint32_t boxOff = pixelAt({-1.5f, 1.0f, 0.0f});
    const std::uint32_t sphereOff = pixelAt({1.5f, 1.0f, 0.0f});
    EXPECT_NE(boxOff, TestAssets::Argb(0, 255, 0));
    EXPECT_NE(sphereOff, TestAssets::Argb(255, 0, 255));

    DebugDraw::SetEnabled(true);
    // The shapes are submitted by LateUpdate, so a frame has to run between turning the overlay on
    // and drawing it.
    run.RunFrames(1);
    r.DrawScene();
    EXPECT_EQ(pixelAt({-1.5f, 1.0f, 0.0f}), TestAssets::Argb(0, 255, 0));
    EXPECT_EQ(pixelAt({1.5f, 1.0f, 0.0f}), TestAssets::Argb(255, 0, 255));
    // The sphere is a round disc of its radius: inside near the rim, outside beyond it.
    const glm::vec3 right = Camera::main()->transform().right();
    // The radius is 0.5, so 0.4 is inside and 0.6 outside. Stepping along the camera's right axis
    // keeps the depth the same, so perspective does not shift the comparison.
    EXPECT_EQ(pixelAt(glm::vec3{1.5f, 1.0f, 0.0f} + right * 0.4f), TestAssets::Argb(255, 0, 255));
    EXPECT_NE(pixelAt(glm::vec3{1.5f, 1.0f, 0.0f} + right * 0.6f), TestAssets::Argb(255, 0, 255));

    DebugDraw::SetEnabled(false);
    run.RunFrames(1);
    r.DrawScene();
    EXPECT_EQ(pixelAt({-1.5f, 1.0f, 0.0f}), boxOff);
    EXPECT_EQ(pixelAt({1.5f, 1.0f, 0.0f}), sphereOff);
}

}  // namespace
