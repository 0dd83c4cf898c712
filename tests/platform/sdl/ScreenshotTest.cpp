// Pictures of what the renderer drew: written whole and read back as the same pixels, or, when
// the file cannot be written whole (a full disk, /dev/full), a failure that says so, with no
// cut picture left behind.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SceneRenderer.h"
#include "support/FileSizeLimit.h"

namespace {

constexpr int W = 96;
constexpr int H = 64;

// A frame of three bars of colour, so a picture that lost its end shows it.
DrawFrame Bars() {
    DrawFrame frame;
    frame.clear = SDL_Color{30, 60, 90, 255};
    for (int bar = 0; bar < 3; ++bar) {
        UiQuad quad;
        const float top = static_cast<float>(bar * H / 3);
        quad.corners[0] = {0, top};
        quad.corners[1] = {W, top};
        quad.corners[2] = {W, top + H / 3.0f};
        quad.corners[3] = {0, top + H / 3.0f};
        quad.color =
            SDL_Color{static_cast<Uint8>(80 * bar), 200, static_cast<Uint8>(250 - 90 * bar), 255};
        frame.ui.push_back(quad);
    }
    return frame;
}

class ScreenshotTest : public ::testing::Test {
protected:
    ScreenshotTest() : renderer({W, H, TestAssets::TextFont(), {}}) {
        folder = std::filesystem::path(VELMORA_TEST_BINARY_DIR) / "screenshot_test";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        renderer.DrawFrame(Bars());
    }
    ~ScreenshotTest() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    OffscreenRenderer renderer;
};

TEST_F(ScreenshotTest, APictureIsWrittenWholeAndReadsBackAsTheSamePixels) {
    ASSERT_TRUE(renderer.ok());
    const std::string path = (folder / "deeper" / "shot.png").string();
    std::string error;
    ASSERT_TRUE(renderer.Save(path, error)) << error;
    SDL_Surface* read = IMG_Load(path.c_str());
    ASSERT_NE(read, nullptr) << IMG_GetError();
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(read);
    ASSERT_NE(argb, nullptr);
    ASSERT_EQ(argb->w, W);
    ASSERT_EQ(argb->h, H);
    const std::vector<std::uint32_t> drawn = renderer.Pixels();
    std::vector<std::uint32_t> back(static_cast<std::size_t>(W * H));
    for (int y = 0; y < H; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const unsigned char*>(argb->pixels) + y * argb->pitch);
        std::copy(row, row + W, back.begin() + static_cast<std::ptrdiff_t>(y * W));
    }
    SDL_FreeSurface(argb);
    EXPECT_TRUE(back == drawn);
}

TEST_F(ScreenshotTest, APictureThatCannotBeWrittenWholeFailsAndLeavesNoCutFile) {
    ASSERT_TRUE(renderer.ok());
    std::string error;
    EXPECT_FALSE(renderer.Save("/dev/full", error));
    EXPECT_NE(error.find("/dev/full"), std::string::npos) << error;
    EXPECT_NE(error.find("No space left"), std::string::npos) << error;

    // A disk that fills up half-way through the picture.
    const std::string path = (folder / "cut.png").string();
    error.clear();
    {
        testsupport::FileSizeLimit full(100);
        EXPECT_FALSE(renderer.Save(path, error));
    }
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(path)) << "a cut picture stayed behind";

    error.clear();
    EXPECT_FALSE(renderer.Save((folder / "no" / "such" / "place" / "x.png").string() + "/", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
