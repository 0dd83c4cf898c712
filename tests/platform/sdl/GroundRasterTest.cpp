#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "SdlTestSupport.h"
#include "platform/engine/Resources.h"
#include "platform/sdl/GroundRaster.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SceneRenderer.h"

namespace {

constexpr int W = 270;
constexpr int H = 480;
constexpr SDL_Color Sky{140, 200, 240, 255};

glm::mat4 Camera(glm::vec3 eye, glm::vec3 at) {
    const glm::mat4 proj =
        glm::perspective(glm::radians(40.0f), static_cast<float>(W) / H, 0.3f, 100.0f);
    return proj * glm::lookAt(eye, at, glm::vec3(0, 1, 0));
}

WorldQuad Ground(float half, glm::vec3 centre = {}) {
    WorldQuad g;
    g.sprite = "草地";
    g.corners[0] = centre + glm::vec3{half, 0, -half};
    g.corners[1] = centre + glm::vec3{-half, 0, -half};
    g.corners[2] = centre + glm::vec3{-half, 0, half};
    g.corners[3] = centre + glm::vec3{half, 0, half};
    g.grid = 8;
    return g;
}

class GroundRasterTest : public ::testing::Test {
protected:
    GroundRasterTest() {
        Resources::Clear();
        Resources::SetRoot(TestAssets::Root());
    }
    ~GroundRasterTest() override { Resources::Clear(); }

    // The quads drawn by the renderer's triangles, and by GroundRaster, into pictures alike.
    void DrawBoth(const std::vector<WorldQuad>& quads, const glm::mat4& camera,
                  std::vector<std::uint32_t>& byRenderer, std::vector<std::uint32_t>& byRaster) {
        OffscreenRenderer r({W, H, TestAssets::TextFont(), {}});
        ASSERT_TRUE(r.ok());
        DrawFrame f;
        f.clear = Sky;
        f.viewProjection = camera;
        f.world = quads;
        r.DrawFrame(f);
        byRenderer = r.Pixels();

        byRaster.assign(static_cast<std::size_t>(W * H), 0u);
        GroundRaster raster({byRaster.data(), W, H, W}, camera);
        raster.Clear({Sky.r, Sky.g, Sky.b, 255});
        for (const WorldQuad& q : quads) {
            const SDL_Surface* picture = r.renderer().sprites().Pixels(q.sprite);
            ASSERT_NE(picture, nullptr);
            const GroundRaster::Texture texture{static_cast<const std::uint32_t*>(picture->pixels),
                                                picture->w, picture->h, picture->pitch / 4,
                                                r.renderer().sprites().Get(q.sprite).opaque};
            GroundRaster::Uv uv;
            if (q.flipX)
                std::swap(uv.u0, uv.u1);
            raster.Draw(q.corners, texture, uv, {q.color.r, q.color.g, q.color.b, q.color.a});
        }
    }
};

TEST_F(GroundRasterTest, DrawsTheGroundAsTheRenderersTrianglesDo) {
    struct Case {
        const char* name;
        glm::vec3 eye;
        bool flipX;
        SDL_Color color;
    };
    const Case cases[] = {
        {"from behind", {0, 9, -12}, false, {255, 255, 255, 255}},
        {"from the side", {5, 7, -10}, false, {255, 255, 255, 255}},
        {"mirrored", {0, 9, -12}, true, {255, 255, 255, 255}},
        {"tinted and faded", {-3, 8, -11}, false, {200, 255, 120, 160}},
        {"low, the far edge beyond the top", {0, 2, -7}, false, {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldQuad ground = Ground(6.0f);
        ground.flipX = c.flipX;
        ground.color = c.color;
        WorldQuad patch = Ground(1.5f, {1, 0.01f, 1});  // a second quad lying on the first
        std::vector<std::uint32_t> byRenderer, byRaster;
        DrawBoth({ground, patch}, Camera(c.eye, {0, 0, 0}), byRenderer, byRaster);
        // The renderer maps each of its 8 x 8 cells flat; the raster follows the plane: the
        // texels part by a pixel here and there, the picture is the same.
        EXPECT_GT(Alike(byRenderer, byRaster, 40), 0.96);
        // And it is a picture of the ground, not of the sky alone.
        EXPECT_LT(
            Alike(byRaster,
                  std::vector<std::uint32_t>(byRaster.size(), TestAssets::Argb(140, 200, 240)), 0),
            0.9);
    }
}

TEST_F(GroundRasterTest, GroundBehindOrEdgeOnToTheCameraDrawsNothing) {
    struct Case {
        const char* name;
        glm::vec3 eye, at;
    };
    const Case cases[] = {
        {"behind", {0, 9, -12}, {0, 9, -30}},
        {"edge-on", {0, 0, -12}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint32_t> byRenderer, byRaster;
        DrawBoth({Ground(6.0f)}, Camera(c.eye, c.at), byRenderer, byRaster);
        EXPECT_TRUE(std::all_of(byRaster.begin(), byRaster.end(), [](std::uint32_t p) {
            return p == TestAssets::Argb(140, 200, 240);
        }));
    }
    // Standing on the ground, looking ahead: the part before the camera is drawn up to the
    // horizon, what lies behind is not folded over into the sky.
    std::vector<std::uint32_t> byRenderer, byRaster;
    DrawBoth({Ground(6.0f)}, Camera({0, 1, 0}, {0, 0.5f, 6}), byRenderer, byRaster);
    const std::uint32_t sky = TestAssets::Argb(140, 200, 240);
    EXPECT_EQ(byRaster[W / 2], sky);                        // the top row: sky
    EXPECT_NE(byRaster[(H - 1) * W + W / 2], sky);          // the bottom row: ground
    EXPECT_EQ(byRaster[(H - 1) * W + W / 2] >> 24, 0xFFu);  // opaque
}

TEST_F(GroundRasterTest, DoublingIsTheLinearStretchOfThePicture) {
    // A picture with sharp edges and smooth slopes, doubled by GroundRaster and stretched by
    // SDL's own linear filter.
    constexpr int w = 61, h = 37;
    std::vector<std::uint32_t> from(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            from[static_cast<std::size_t>(y * w + x)] =
                TestAssets::Argb(static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 6),
                                 (x / 7 + y / 5) % 2 != 0 ? 250 : 10);
        }
    }
    std::vector<std::uint32_t> doubled(static_cast<std::size_t>(4 * w * h), 0u);
    std::vector<std::uint32_t> scratch;
    GroundRaster::Double({from.data(), w, h, w}, {doubled.data(), 2 * w, 2 * h, 2 * w}, scratch);
    SDL_Surface* src =
        SDL_CreateRGBSurfaceWithFormatFrom(from.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* dst =
        SDL_CreateRGBSurfaceWithFormat(0, 2 * w, 2 * h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(src, nullptr);
    ASSERT_NE(dst, nullptr);
    ASSERT_EQ(SDL_SoftStretchLinear(src, nullptr, dst, nullptr), 0) << SDL_GetError();
    std::vector<std::uint32_t> stretched(doubled.size());
    for (int y = 0; y < 2 * h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const unsigned char*>(dst->pixels) + y * dst->pitch);
        std::copy(row, row + 2 * w, stretched.begin() + y * 2 * w);
    }
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
    EXPECT_GT(Alike(doubled, stretched, 12), 0.97);
    // The corners are the source's own.
    EXPECT_EQ(doubled[0], from[0]);
    EXPECT_EQ(doubled[static_cast<std::size_t>(2 * w - 1)], from[w - 1]);
    EXPECT_EQ(doubled.back(), from.back());

    // An output one pixel wider and taller than twice (an odd window): the last column and row
    // repeat the edge, nothing is left unwritten.
    std::vector<std::uint32_t> odd(static_cast<std::size_t>((2 * w + 1) * (2 * h + 1)), 0u);
    GroundRaster::Double({from.data(), w, h, w}, {odd.data(), 2 * w + 1, 2 * h + 1, 2 * w + 1},
                         scratch);
    for (int y = 0; y < 2 * h; ++y) {
        EXPECT_EQ(odd[static_cast<std::size_t>(y * (2 * w + 1) + 2 * w)],
                  odd[static_cast<std::size_t>(y * (2 * w + 1) + 2 * w - 1)])
            << y;
    }
    EXPECT_EQ(odd.back(), from.back());

    // A picture of one colour stays that colour.
    std::vector<std::uint32_t> flat(16 * 9, TestAssets::Argb(12, 200, 77));
    std::vector<std::uint32_t> flatDoubled(32 * 18, 0u);
    GroundRaster::Double({flat.data(), 16, 9, 16}, {flatDoubled.data(), 32, 18, 32}, scratch);
    EXPECT_TRUE(std::all_of(flatDoubled.begin(), flatDoubled.end(),
                            [](std::uint32_t p) { return p == TestAssets::Argb(12, 200, 77); }));
}

}  // namespace
