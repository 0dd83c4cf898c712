#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <glm/gtc/matrix_transform.hpp>

#include "SdlTestSupport.h"
#include "platform/engine/Resources.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SliceCache.h"

namespace {

constexpr int W = 270;
constexpr int H = 480;

// A camera above and behind the origin looking down at the farm ground, as the game's is.
glm::mat4 FarmCamera(float eyeX = 0.0f) {
    const glm::mat4 proj =
        glm::perspective(glm::radians(40.0f), static_cast<float>(W) / H, 0.3f, 100.0f);
    const glm::mat4 view =
        glm::lookAt(glm::vec3(eyeX, 9.0f, -12.0f), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
    return proj * view;
}

// A billboard of size s standing at a foot point, facing the camera (-z).
WorldQuad Billboard(std::string_view sprite, glm::vec3 foot, float s) {
    WorldQuad item;
    item.sprite = sprite;
    item.corners[0] = foot + glm::vec3(s / 2, 0, 0);  // as seen from -z, +x is to the left
    item.corners[1] = foot + glm::vec3(-s / 2, 0, 0);
    item.corners[2] = foot + glm::vec3(-s / 2, s, 0);
    item.corners[3] = foot + glm::vec3(s / 2, s, 0);
    return item;
}

WorldQuad Ground(float half) {
    WorldQuad g;
    g.sprite = "草地";
    g.corners[0] = {half, 0, -half};
    g.corners[1] = {-half, 0, -half};
    g.corners[2] = {-half, 0, half};
    g.corners[3] = {half, 0, half};
    g.grid = 8;
    g.isStatic = true;
    return g;
}

class RenderTest : public ::testing::Test {
protected:
    RenderTest() {
        Resources::Clear();
        Resources::SetRoot(TestAssets::Root());
    }
    ~RenderTest() override { Resources::Clear(); }

    static OffscreenRenderer::Options Options() { return {W, H, TestAssets::TextFont(), {}}; }

    // The test scene: ground, two billboards, a UI bar with a label.
    DrawFrame TestScene(float eyeX = 0.0f) {
        DrawFrame f;
        f.clear = SDL_Color{140, 200, 240, 255};
        f.viewProjection = FarmCamera(eyeX);
        f.world.push_back(Ground(6.0f));
        f.world.push_back(Billboard("红", {1.5f, 0, 3}, 2.0f));
        f.world.push_back(Billboard("蓝", {-1.0f, 0, -2}, 1.5f));
        UiQuad bar;
        bar.corners[0] = {0, 0};
        bar.corners[1] = {W, 0};
        bar.corners[2] = {W, 40};
        bar.corners[3] = {0, 40};
        bar.color = SDL_Color{60, 40, 20, 200};
        f.ui.push_back(bar);
        UiQuad label = bar;
        label.kind = UiQuad::Kind::Text;
        label.color = SDL_Color{255, 255, 255, 255};
        runs[0] = {"金币 ", SDL_Color{255, 220, 60, 255}};
        runs[1] = {"1.234K", SDL_Color{255, 255, 255, 255}};
        label.runs = runs;
        label.runCount = 2;
        label.layout.pixelSize = 22;
        label.alignX = 0.5f;
        label.alignY = 0.5f;
        f.ui.push_back(label);
        return f;
    }
    TextCache::Run runs[2];
};

TEST_F(RenderTest, OffscreenDrawingIsByteIdenticalAcrossRuns) {
    std::vector<std::uint32_t> first, second;
    {
        OffscreenRenderer r(Options());
        ASSERT_TRUE(r.ok());
        r.DrawFrame(TestScene());
        first = r.Pixels();
        std::string error;
        ASSERT_TRUE(r.Save(std::string(VELMORA_TEST_BINARY_DIR) + "/sdl_test_scene.png", error))
            << error;
    }
    {
        OffscreenRenderer r(Options());
        r.DrawFrame(TestScene());
        second = r.Pixels();
    }
    ASSERT_EQ(first.size(), static_cast<std::size_t>(W * H));
    EXPECT_TRUE(first == second);
    // Not a blank picture: the sky, the ground, both sprites and the bar are there.
    std::vector<std::uint32_t> distinct(first);
    std::sort(distinct.begin(), distinct.end());
    EXPECT_GT(std::unique(distinct.begin(), distinct.end()) - distinct.begin(), 50);
}

TEST_F(RenderTest, SpriteLandsWhereTheProjectionSays) {
    OffscreenRenderer r(Options());
    DrawFrame f = TestScene();
    f.ui.clear();
    r.DrawFrame(f);
    const glm::vec4 viewport(0, 0, W, H);
    // The red billboard's middle; glm::project has y up, the picture y down.
    for (const glm::vec3 point : {glm::vec3(1.5f, 1.0f, 3.0f), glm::vec3(-1.0f, 0.75f, -2.0f)}) {
        const glm::vec3 p = glm::project(point, glm::mat4(1.0f), FarmCamera(), viewport);
        const int x = static_cast<int>(p.x), y = H - 1 - static_cast<int>(p.y);
        const std::uint32_t expected =
            point.z > 0 ? TestAssets::Argb(220, 30, 30) : TestAssets::Argb(30, 60, 220);
        EXPECT_EQ(r.Pixel(x, y), expected) << x << "," << y;
    }
    // And a billboard drawn at exactly one projected pixel's foot: its left edge starts there.
    glm::vec2 foot;
    r.renderer().painter().SetViewport(W, H, FarmCamera());
    ASSERT_TRUE(r.renderer().painter().Project({0, 0, 0}, foot));
    const glm::vec3 g = glm::project(glm::vec3(0), glm::mat4(1.0f), FarmCamera(), viewport);
    EXPECT_NEAR(foot.x, g.x, 1e-3);
    EXPECT_NEAR(foot.y, H - g.y, 1e-3);
}

TEST_F(RenderTest, NearSpriteCoversTheFarOneInBackToFrontOrder) {
    OffscreenRenderer r(Options());
    DrawFrame f;
    f.viewProjection = FarmCamera();
    // The far one (larger, further from the camera) first, the near one over it.
    f.world.push_back(Billboard("蓝", {0, 0, 2}, 3.0f));
    f.world.push_back(Billboard("红", {0, 0, -2}, 1.0f));
    r.DrawFrame(f);
    const glm::vec3 p =
        glm::project(glm::vec3(0, 0.5f, -2), glm::mat4(1.0f), FarmCamera(), glm::vec4(0, 0, W, H));
    const glm::vec3 q = glm::project(glm::vec3(1.2f, 2.5f, 2), glm::mat4(1.0f), FarmCamera(),
                                     glm::vec4(0, 0, W, H));
    EXPECT_EQ(r.Pixel(static_cast<int>(p.x), H - 1 - static_cast<int>(p.y)),
              TestAssets::Argb(220, 30, 30));
    EXPECT_EQ(r.Pixel(static_cast<int>(q.x), H - 1 - static_cast<int>(q.y)),
              TestAssets::Argb(30, 60, 220));
}

TEST_F(RenderTest, StaticGroundIsBakedOnceAndDrawnTheSameAsDirectly) {
    OffscreenRenderer r(Options());
    for (int i = 0; i < 5; ++i)
        r.DrawFrame(TestScene());
    EXPECT_EQ(r.renderer().staticBakes(), 1);
    const std::vector<std::uint32_t> baked = r.Pixels();
    r.DrawFrame(TestScene(0.5f));  // the camera moved: baked again
    EXPECT_EQ(r.renderer().staticBakes(), 2);

    // The same scene without the static flag draws the ground directly: same pixels.
    OffscreenRenderer direct(Options());
    DrawFrame f = TestScene();
    f.world[0].isStatic = false;
    direct.DrawFrame(f);
    EXPECT_EQ(direct.renderer().staticBakes(), 0);
    EXPECT_TRUE(direct.Pixels() == baked);
}

TEST_F(RenderTest, ACameraGlidingByFractionsOfAPixelReusesTheBakeUntilTheDriftAddsUp) {
    OffscreenRenderer r(Options());
    r.DrawFrame(TestScene());
    ASSERT_EQ(r.renderer().staticBakes(), 1);
    // 0.001 world units sideways move the ground's points by about 0.02 px.
    r.DrawFrame(TestScene(0.001f));
    EXPECT_EQ(r.renderer().staticBakes(), 1);
    // The ground stays as baked while the billboards follow the camera.
    OffscreenRenderer fresh(Options());
    fresh.DrawFrame(TestScene());
    DrawFrame groundOnly = TestScene();
    groundOnly.world.resize(1);
    groundOnly.ui.clear();
    OffscreenRenderer ground(Options());
    ground.DrawFrame(groundOnly);
    r.DrawFrame(groundOnly);  // same camera as the bake: exactly the baked picture
    EXPECT_EQ(r.renderer().staticBakes(), 1);
    EXPECT_TRUE(r.Pixels() == ground.Pixels());

    // Steps of a fiftieth of a pixel, compared with the bake and not with the last frame: the
    // drift is caught after a dozen or so and the ground baked again, a few times over the
    // hundred steps (about two pixels in all), never every frame.
    for (int i = 1; i <= 100; ++i)
        r.DrawFrame(TestScene(0.001f * static_cast<float>(i)));
    EXPECT_GE(r.renderer().staticBakes(), 1 + 4);
    EXPECT_LE(r.renderer().staticBakes(), 1 + 20);
    // A big move bakes at once.
    const int before = r.renderer().staticBakes();
    r.DrawFrame(TestScene(1.0f));
    EXPECT_EQ(r.renderer().staticBakes(), before + 1);
    // And the picture after it is the ground seen from there, as drawn directly.
    DrawFrame moved = TestScene(1.0f);
    moved.world[0].isStatic = false;
    OffscreenRenderer direct(Options());
    direct.DrawFrame(moved);
    EXPECT_TRUE(direct.Pixels() == r.Pixels());
}

TEST_F(RenderTest, AGlideDrawsTheGroundAtHalfSizeAndSharpAgainOnceTheCameraRests) {
    OffscreenRenderer r(Options());
    auto drawnDirectly = [this](float offset) {
        DrawFrame f = TestScene(offset);
        f.world[0].isStatic = false;
        OffscreenRenderer direct(Options());
        direct.DrawFrame(f);
        return direct.Pixels();
    };
    r.DrawFrame(TestScene());
    r.DrawFrame(TestScene());  // at rest
    // The first frame of a move is baked at full size: a single jump stays sharp.
    r.DrawFrame(TestScene(0.2f));
    EXPECT_FALSE(r.renderer().staticLayerHalved());
    EXPECT_TRUE(r.Pixels() == drawnDirectly(0.2f));
    // Moving on, frame after frame: half size.
    for (int i = 2; i <= 5; ++i) {
        r.DrawFrame(TestScene(0.2f * static_cast<float>(i)));
        EXPECT_TRUE(r.renderer().staticLayerHalved()) << i;
    }
    EXPECT_EQ(r.renderer().movingBakes(), 4);
    // Still close to the sharp picture: the same colour at most pixels.
    const std::vector<std::uint32_t> moving = r.Pixels();
    std::string error;
    ASSERT_TRUE(r.Save(std::string(VELMORA_TEST_BINARY_DIR) + "/sdl_glide_half_size.png", error))
        << error;
    const std::vector<std::uint32_t> sharp = drawnDirectly(1.0f);
    ASSERT_EQ(moving.size(), sharp.size());
    std::size_t near = 0;
    for (std::size_t i = 0; i < moving.size(); ++i) {
        int worst = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const int a = static_cast<int>((moving[i] >> shift) & 0xFF);
            const int b = static_cast<int>((sharp[i] >> shift) & 0xFF);
            worst = std::max(worst, std::abs(a - b));
        }
        near += worst <= 48 ? 1 : 0;
    }
    EXPECT_GT(near, moving.size() * 9 / 10);
    // The camera rests: the next frame is baked sharp, exactly as drawn directly, and the
    // frames after it bake nothing.
    const int bakes = r.renderer().staticBakes();
    r.DrawFrame(TestScene(1.0f));
    EXPECT_FALSE(r.renderer().staticLayerHalved());
    EXPECT_EQ(r.renderer().staticBakes(), bakes + 1);
    EXPECT_TRUE(r.Pixels() == sharp);
    r.DrawFrame(TestScene(1.0f));
    EXPECT_EQ(r.renderer().staticBakes(), bakes + 1);
    EXPECT_TRUE(r.Pixels() == sharp);
}

// A billboard of size s standing at `foot` facing the camera of FarmCamera(), as the engine
// lists them: along the camera's own right and up.
WorldQuad Facing(std::string_view sprite, glm::vec3 foot, float s) {
    const glm::mat4 view =
        glm::lookAt(glm::vec3(0.0f, 9.0f, -12.0f), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
    const glm::vec3 right{view[0][0], view[1][0], view[2][0]};
    const glm::vec3 up{view[0][1], view[1][1], view[2][1]};
    WorldQuad item;
    item.sprite = sprite;
    item.corners[0] = foot - right * (s / 2);
    item.corners[1] = foot + right * (s / 2);
    item.corners[2] = foot + right * (s / 2) + up * s;
    item.corners[3] = foot - right * (s / 2) + up * s;
    return item;
}

// The bounding box of the pixels that are not the clear colour (black).
SDL_Rect Drawn(const OffscreenRenderer& r) {
    int x0 = W, y0 = H, x1 = -1, y1 = -1;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            if (r.Pixel(x, y) != TestAssets::Argb(0, 0, 0)) {
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
    }
    return SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

TEST_F(RenderTest, BillboardsFacingTheCameraAreCopiedOntoTheRectangleTheTrianglesWouldCover) {
    OffscreenRenderer r(Options());
    SceneRenderer& scene = r.renderer();
    scene.painter().SetViewport(W, H, FarmCamera());
    SDL_FRect rect;
    bool mirrored = true;
    const WorldQuad facing = Facing("红", {0.7f, 0, 1.3f}, 2.0f);
    ASSERT_TRUE(scene.painter().ProjectRect(facing.corners, rect, mirrored));
    EXPECT_FALSE(mirrored);
    // Upright planes seen from above are trapezoids, ground quads lie flat: triangles.
    EXPECT_FALSE(scene.painter().ProjectRect(Billboard("红", {0.7f, 0, 1.3f}, 2.0f).corners, rect,
                                             mirrored));
    EXPECT_FALSE(scene.painter().ProjectRect(Ground(1.0f).corners, rect, mirrored));
    // Grown past twice the picture's size 0.7 right before the camera: triangles (SDL would
    // scale the whole of it into a scratch picture first).
    EXPECT_FALSE(scene.painter().ProjectRect(Facing("红", {0, 7.78f, -12.04f}, 2.0f).corners, rect,
                                             mirrored));

    // The copy covers the pixels the triangles cover (a grid of two is drawn as triangles),
    // inside the picture and across its edge (+x is to the left as the camera looks along +z):
    // half of this one is beyond the left edge.
    for (const glm::vec3 foot : {glm::vec3(0.7f, 0, 1.3f), glm::vec3(3.0f, 0, 1.3f)}) {
        SCOPED_TRACE(foot.x);
        DrawFrame f;
        f.viewProjection = FarmCamera();
        f.world.push_back(Facing("红", foot, 2.0f));
        r.DrawFrame(f);
        const SDL_Rect copied = Drawn(r);
        const int calls = scene.painter().geometryCalls();
        f.world[0].grid = 2;
        r.DrawFrame(f);
        EXPECT_EQ(scene.painter().geometryCalls(), calls + 1);
        const SDL_Rect triangles = Drawn(r);
        EXPECT_EQ(copied.x, triangles.x);
        EXPECT_EQ(copied.y, triangles.y);
        EXPECT_EQ(copied.w, triangles.w);
        EXPECT_EQ(copied.h, triangles.h);
        EXPECT_GT(copied.w, 10);
        if (foot.x > 1.0f) {
            EXPECT_EQ(copied.x, 0);
        }
    }
}

TEST_F(RenderTest, MirroredAndFadedBillboardsKeepTheirLook) {
    OffscreenRenderer r(Options());
    // Every pixel of 红 is opaque; 半 is see-through on its right half.
    EXPECT_TRUE(r.renderer().sprites().Get("红").opaque);
    EXPECT_FALSE(r.renderer().sprites().Get("半").opaque);

    DrawFrame f;
    f.viewProjection = FarmCamera();
    f.world.push_back(Facing("半", {0, 0, 0}, 3.0f));
    glm::vec2 left, right;
    r.renderer().painter().SetViewport(W, H, FarmCamera());
    ASSERT_TRUE(r.renderer().painter().Project(f.world[0].corners[0], left));
    ASSERT_TRUE(r.renderer().painter().Project(f.world[0].corners[2], right));
    const int quarter = static_cast<int>((right.x - left.x) / 4);
    const int leftX = static_cast<int>(left.x) + quarter,
              rightX = static_cast<int>(right.x) - quarter;
    const int y = static_cast<int>((left.y + right.y) / 2);
    const std::uint32_t red = TestAssets::Argb(220, 30, 30), black = TestAssets::Argb(0, 0, 0);
    for (const int grid : {1, 2}) {  // copied, and drawn as triangles
        SCOPED_TRACE(grid);
        f.world[0].grid = grid;
        f.world[0].flipX = false;
        r.DrawFrame(f);
        EXPECT_EQ(r.Pixel(leftX, y), red);  // the red half on the left
        EXPECT_EQ(r.Pixel(rightX, y), black);
        f.world[0].flipX = true;
        r.DrawFrame(f);
        EXPECT_EQ(r.Pixel(leftX, y), black);
        EXPECT_EQ(r.Pixel(rightX, y), red);
    }

    // An opaque picture faded to half blends with what lies behind it (black here).
    f.world[0] = Facing("红", {0, 0, 0}, 3.0f);
    f.world[0].color.a = 128;
    for (const int grid : {1, 2}) {
        SCOPED_TRACE(grid);
        f.world[0].grid = grid;
        r.DrawFrame(f);
        const SDL_Rect box = Drawn(r);
        const std::uint32_t p = r.Pixel(box.x + box.w / 2, box.y + box.h / 2);
        EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 110, 2);
        EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 15, 2);
    }
    // And drawn in full again, it covers the black entirely.
    f.world[0].color.a = 255;
    r.DrawFrame(f);
    const SDL_Rect box = Drawn(r);
    EXPECT_EQ(r.Pixel(box.x + box.w / 2, box.y + box.h / 2), TestAssets::Argb(220, 30, 30));
}

TEST_F(RenderTest, SlicedPanelsThatStayPutAreComposedOnceAndDrawTheSamePixels) {
    OffscreenRenderer r(Options());
    SliceCache& slices = r.renderer().slices();
    auto panel = [](std::string_view sprite, SDL_FRect at) {
        UiQuad q;
        q.sprite = sprite;
        q.corners[0] = {at.x, at.y};
        q.corners[1] = {at.x + at.w, at.y};
        q.corners[2] = {at.x + at.w, at.y + at.h};
        q.corners[3] = {at.x, at.y + at.h};
        q.border = glm::vec4(8.0f);
        q.borderScale = 1.5f;
        return q;
    };
    DrawFrame f;
    UiQuad back;  // something to blend over
    back.corners[0] = {0, 0};
    back.corners[1] = {W, 0};
    back.corners[2] = {W, H};
    back.corners[3] = {0, H};
    back.color = SDL_Color{40, 90, 160, 255};
    f.ui.push_back(back);
    f.ui.push_back(panel("草地", {10.5f, 20.25f, 100.5f, 60.75f}));  // opaque
    f.ui.push_back(panel("半", {30.0f, 120.0f, 150.0f, 90.0f}));     // half see-through
    f.ui.push_back(panel("草地", {60.0f, 250.0f, 40.0f, 20.0f}));    // smaller than its borders
    f.ui.back().color = SDL_Color{255, 200, 200, 160};               // tinted and faded
    r.DrawFrame(f);
    EXPECT_EQ(slices.composed(), 0);  // first seen: slice by slice
    const std::vector<std::uint32_t> direct = r.Pixels();
    r.DrawFrame(f);
    EXPECT_EQ(slices.composed(), 3);
    r.DrawFrame(f);
    EXPECT_EQ(slices.composed(), 3);  // composed once
    EXPECT_TRUE(r.Pixels() == direct);

    // A panel sliding by fractions of a pixel is drawn slice by slice every frame.
    for (int i = 1; i <= 5; ++i) {
        f.ui[1].corners[0].x += 0.3f;
        f.ui[1].corners[1].x += 0.3f;
        f.ui[1].corners[2].x += 0.3f;
        f.ui[1].corners[3].x += 0.3f;
        r.DrawFrame(f);
    }
    EXPECT_EQ(slices.composed(), 3);
    // Panels no longer drawn are let go.
    f.ui.resize(1);
    for (int i = 0; i <= SliceCache::KeepFrames; ++i)
        r.DrawFrame(f);
    EXPECT_EQ(slices.size(), 0u);
}

TEST_F(RenderTest, ImagesFillAndSlice) {
    OffscreenRenderer r(Options());
    DrawFrame f;
    UiQuad img;
    img.sprite = "红";
    img.corners[0] = {10, 10};
    img.corners[1] = {110, 10};
    img.corners[2] = {110, 60};
    img.corners[3] = {10, 60};
    img.fill = UiQuad::Fill::Part;
    img.part = {0, 0, 0.25f, 1};
    f.ui.push_back(img);
    UiQuad radial = img;
    for (glm::vec2& c : radial.corners)
        c.y += 100;
    radial.fill = UiQuad::Fill::Radial;
    radial.fillAmount = 0.5f;  // the right half, clockwise from 12 o'clock
    f.ui.push_back(radial);
    UiQuad faded = img;
    for (glm::vec2& c : faded.corners)
        c.y += 200;
    faded.fill = UiQuad::Fill::None;
    faded.sprite = {};
    faded.color = SDL_Color{255, 255, 255, 128};
    f.ui.push_back(faded);
    r.DrawFrame(f);
    const std::uint32_t red = TestAssets::Argb(220, 30, 30), black = TestAssets::Argb(0, 0, 0);
    EXPECT_EQ(r.Pixel(20, 30), red);
    EXPECT_EQ(r.Pixel(40, 30), black);  // beyond a quarter of the width
    EXPECT_EQ(r.Pixel(90, 135), red);
    EXPECT_EQ(r.Pixel(30, 135), black);
    EXPECT_EQ(r.Pixel(50, 230), TestAssets::Argb(128, 128, 128));
}

TEST_F(RenderTest, ASlicedImageAtFractionalPlacesHasNoSeams) {
    // A scaled button lands on fractions of pixels; its nine slices must still meet.
    OffscreenRenderer r(Options());
    const std::uint32_t red = TestAssets::Argb(220, 30, 30);
    for (const float offset : {0.0f, 0.25f, 0.4f, 0.5f, 0.6f, 0.75f}) {
        DrawFrame f;
        UiQuad img;
        img.sprite = "红";
        const float x0 = 10.0f + offset, y0 = 10.0f + offset;
        const float x1 = 111.3f + offset, y1 = 70.7f + offset;
        img.corners[0] = {x0, y0};
        img.corners[1] = {x1, y0};
        img.corners[2] = {x1, y1};
        img.corners[3] = {x0, y1};
        img.axisAligned = true;
        img.border = {9, 9, 9, 9};
        img.borderScale = 1.2f;
        f.ui.push_back(img);
        r.DrawFrame(f);
        int holes = 0;
        for (int y = 12; y < 69; ++y) {
            for (int x = 12; x < 110; ++x) {
                holes += r.Pixel(x, y) != red ? 1 : 0;
            }
        }
        EXPECT_EQ(holes, 0) << "offset " << offset;
    }
}

}  // namespace

// Facing() turned about its foot by `degrees` in the camera's plane (a tree swaying).
WorldQuad Leaning(std::string_view sprite, glm::vec3 foot, float s, float degrees) {
    const glm::mat4 view =
        glm::lookAt(glm::vec3(0.0f, 9.0f, -12.0f), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
    const glm::vec3 right0{view[0][0], view[1][0], view[2][0]};
    const glm::vec3 up0{view[0][1], view[1][1], view[2][1]};
    const float a = glm::radians(degrees);
    const glm::vec3 right = right0 * std::cos(a) + up0 * std::sin(a);
    const glm::vec3 up = up0 * std::cos(a) - right0 * std::sin(a);
    WorldQuad item;
    item.sprite = sprite;
    item.corners[0] = foot - right * (s / 2);
    item.corners[1] = foot + right * (s / 2);
    item.corners[2] = foot + right * (s / 2) + up * s;
    item.corners[3] = foot - right * (s / 2) + up * s;
    return item;
}

TEST_F(RenderTest, ScaledBillboardsAreDrawnFromCopiesOfTheirSizeWithTheSamePixels) {
    struct Case {
        const char* name;
        const char* sprite;
        bool flipX;
        SDL_Color color;
    };
    const Case cases[] = {
        {"opaque", "草地", false, {255, 255, 255, 255}},
        {"mirrored", "草地", true, {255, 255, 255, 255}},
        {"see-through", "半", false, {255, 255, 255, 255}},
        {"faded and tinted", "草地", false, {255, 180, 90, 140}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawFrame f = TestScene();
        f.world[1] = Facing(c.sprite, {0.7f, 0, 1.3f}, 2.0f);
        f.world[1].flipX = c.flipX;
        f.world[1].color = c.color;
        OffscreenRenderer copies(Options()), direct(Options());
        direct.renderer().SetScaledCopies(false);
        for (int frame = 0; frame < 3; ++frame) {
            copies.DrawFrame(f);
            direct.DrawFrame(f);
            EXPECT_TRUE(copies.Pixels() == direct.Pixels()) << frame;
        }
        // One copy was made, and kept while drawn.
        EXPECT_EQ(copies.renderer().scaledCopies().made(), 1);
        EXPECT_EQ(copies.renderer().scaledCopies().size(), 1u);
        // Not drawn for a frame: let go.
        f.world[1].sprite = "蓝";
        copies.DrawFrame(f);
        copies.DrawFrame(f);
        EXPECT_EQ(copies.renderer().scaledCopies().size(), 1u);
        EXPECT_EQ(copies.renderer().scaledCopies().made(), 2);
    }
}

TEST_F(RenderTest, ABillboardGrowingFrameByFrameIsStretchedFromANearCopyAndExactOnceItRests) {
    OffscreenRenderer copies(Options()), direct(Options());
    direct.renderer().SetScaledCopies(false);
    DrawFrame f = TestScene();
    const int frames = 12;
    for (int i = 0; i < frames; ++i) {
        f.world[1] = Facing("草地", {0.7f, 0, 1.3f}, 2.0f * (1.0f + 0.01f * static_cast<float>(i)));
        copies.DrawFrame(f);
        direct.DrawFrame(f);
        EXPECT_GT(Alike(copies.Pixels(), direct.Pixels(), 40), 0.995) << i;
    }
    // Most frames drew a copy a little off its size, stretched.
    EXPECT_LT(copies.renderer().scaledCopies().made(), frames / 2);
    // At rest: the second frame at the same size is drawn from its exact copy.
    copies.DrawFrame(f);
    direct.DrawFrame(f);
    EXPECT_TRUE(copies.Pixels() == direct.Pixels());
    copies.DrawFrame(f);
    EXPECT_TRUE(copies.Pixels() == direct.Pixels());
}

TEST_F(RenderTest, ALeaningBillboardIsDrawnInBandsAsItsTrianglesDrawIt) {
    struct Case {
        const char* name;
        float degrees;
        bool flipX;
        bool bands;  // else drawn as triangles, whether copies are on or not
    };
    const Case cases[] = {
        {"upright", 0.0f, false, false},  // an upright one is one copy anyway
        {"leaning left", 3.0f, false, true},
        {"leaning right, mirrored", -2.5f, true, true},
        {"leaning far", 20.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawFrame f;  // the billboard alone, over black
        f.viewProjection = FarmCamera();
        f.world.push_back(Leaning("草地", {0.7f, 0, 1.3f}, 3.0f, c.degrees));
        f.world[0].flipX = c.flipX;
        OffscreenRenderer copies(Options()), direct(Options());
        direct.renderer().SetScaledCopies(false);
        copies.DrawFrame(f);
        direct.DrawFrame(f);
        const int calls = copies.renderer().painter().geometryCalls();
        copies.DrawFrame(f);
        direct.DrawFrame(f);
        if (!c.bands) {
            EXPECT_TRUE(copies.Pixels() == direct.Pixels());
            continue;
        }
        EXPECT_EQ(copies.renderer().painter().geometryCalls(), calls);  // no triangles
        // The bands' edges fall a pixel beside the triangles' here and there, and the texels
        // part by a pixel: the same picture, over the pixels either draws.
        std::vector<std::uint32_t> a, b;
        const std::vector<std::uint32_t> byBands = copies.Pixels(), byTriangles = direct.Pixels();
        for (std::size_t i = 0; i < byBands.size(); ++i) {
            if (byBands[i] != TestAssets::Argb(0, 0, 0) ||
                byTriangles[i] != TestAssets::Argb(0, 0, 0)) {
                a.push_back(byBands[i]);
                b.push_back(byTriangles[i]);
            }
        }
        EXPECT_GT(a.size(), 1000u);
        EXPECT_GT(Alike(a, b, 40), 0.95);
        EXPECT_EQ(copies.renderer().scaledCopies().made(), 1);
    }
}

TEST_F(RenderTest, ScaledImagesAreDrawnFromCopiesWithTheSamePixelsAtAnyPlace) {
    struct Case {
        const char* name;
        const char* sprite;
        SDL_FRect rect;
        SDL_Color color;
    };
    const Case cases[] = {
        {"grown, whole pixels", "草地", {10, 50, 200, 300}, {255, 255, 255, 255}},
        {"shrunk, fractional", "草地", {10.6f, 50.4f, 20.7f, 17.2f}, {255, 255, 255, 255}},
        {"see-through, across the left edge",
         "半",
         {-20.5f, 80.25f, 90.5f, 60.75f},
         {255, 255, 255, 255}},
        {"faded, tinted", "草地", {33.3f, 120.9f, 150.1f, 99.9f}, {200, 255, 100, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawFrame f = TestScene();
        UiQuad image;
        image.sprite = c.sprite;
        image.corners[0] = {c.rect.x, c.rect.y};
        image.corners[1] = {c.rect.x + c.rect.w, c.rect.y};
        image.corners[2] = {c.rect.x + c.rect.w, c.rect.y + c.rect.h};
        image.corners[3] = {c.rect.x, c.rect.y + c.rect.h};
        image.color = c.color;
        f.ui.insert(f.ui.begin(), image);
        OffscreenRenderer copies(Options()), direct(Options());
        direct.renderer().SetScaledCopies(false);
        for (int frame = 0; frame < 2; ++frame) {
            copies.DrawFrame(f);
            direct.DrawFrame(f);
            EXPECT_TRUE(copies.Pixels() == direct.Pixels()) << frame;
        }
        EXPECT_EQ(copies.renderer().scaledCopies().made(), 1);
    }
}
