// Drawing only what changed gives the pixels of drawing every frame whole. The farm is played
// as a new player meets it (the helper typing its lines over its cover, taps on through them,
// the camera gliding between its views, coins collected and flying, the shop opened and its row
// slid, a panel's show and hide animations) and every frame is drawn by two renderers, one
// drawing only the changed parts of the screen and one drawing all of it: the two pictures are
// the same, pixel for pixel, in every frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FarmSceneSupport.h"
#include "events/GuideManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/UIQuery.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/ScriptPlayer.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/store/PlayerPrefs.h"
#include "scene/FarmScene.h"
#include "scene/ScreenTestSupport.h"
#include "ui/PrivacePanel.h"
#include "ui/StartPanel.h"
#include "world/CameraController.h"

namespace {

class ChangedOnlyDrawing : public ::testing::Test {
protected:
    ChangedOnlyDrawing() : run(PhoneScreen()) { config = LoadFarmWithBuiltArt(); }
    ~ChangedOnlyDrawing() override { Resources::Clear(); }

    // Draws the frame both ways; false (with where) at the first pixel that differs.
    ::testing::AssertionResult SamePictures(const char* when) {
        changed.DrawScene();
        whole.DrawScene();
        ++frames;
        small += changed.drawnShare() < 0.2 ? 1 : 0;
        const std::vector<std::uint32_t> a = changed.Pixels(), b = whole.Pixels();
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i]) {
                return ::testing::AssertionFailure()
                       << when << ", frame " << frames << ": pixel (" << i % 540 << ", " << i / 540
                       << ") is " << std::hex << a[i] << ", drawn whole " << b[i];
            }
        }
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult Frames(int count, const char* when) {
        for (int i = 0; i < count; ++i) {
            run.RunFrame();
            if (auto same = SamePictures(when); !same) {
                return same;
            }
        }
        return ::testing::AssertionSuccess();
    }

    // Frames until the element is shown (at most `most`), each compared.
    ::testing::AssertionResult FramesUntilShown(const char* path, int most, const char* when) {
        for (int i = 0; i < most; ++i) {
            if (UIQuery::Find(path)) {
                return ::testing::AssertionSuccess();
            }
            if (auto same = Frames(1, when); !same) {
                return same;
            }
        }
        return ::testing::AssertionFailure() << path << " never showed";
    }

    FarmConfig config;
    HeadlessRunner run;
    OffscreenRenderer changed{{540, 960, {}, {}, true}};
    OffscreenRenderer whole{{540, 960, {}, {}, false}};
    int frames = 0;
    int small = 0;  // frames that drew less than a fifth of the screen
};

TEST_F(ChangedOnlyDrawing, EveryFrameOfAPlayIsThePictureDrawnWhole) {
    ASSERT_TRUE(changed.ok() && whole.ok());
    for (int i = 0; i < 4; ++i) {
        PlayerPrefs::SetInt("FieldData" + std::to_string(i) + "IsOpen", 1);
    }
    PlayerPrefs::SetString("PlayerCoints", "987654321");
    PrivacePanel::SetFirstNeedShow(false);
    StartPanel::isFirst = true;
    GuideManager::ForgetCachedStep();
    run.LoadScene("Farm", [this](Scene& scene) { FarmScene::Build(scene, config); });
    ASSERT_TRUE(Frames(20, "the start screen"));
    ASSERT_TRUE(Tapped(run, "startButton"));
    ASSERT_TRUE(FramesUntilShown("guideCover", 900, "the farm comes in, its first coins"));
    for (int tap = 0; tap < 3; ++tap) {
        ASSERT_TRUE(Frames(25, "the helper's line types out over its cover"));
        ASSERT_TRUE(Tapped(run, "guideCover"));
    }
    for (int glide = 0; glide < 2; ++glide) {
        CameraController::Instance()->ChangeNormalCamera();
        ASSERT_TRUE(Frames(70, "the camera glides to another view and comes to rest"));
    }
    ASSERT_TRUE(ListenToTheGuide(run));
    ASSERT_TRUE(Frames(10, "the helper is quiet"));
    // A swipe over the fields collects their coins: coins fly to the counter.
    run.Drag(ScriptPlayer::ToScreen({60.0f, 1250.0f}), ScriptPlayer::ToScreen({1020.0f, 1250.0f}),
             20);
    ASSERT_TRUE(Frames(60, "coins collected and flying"));
    ASSERT_TRUE(Tapped(run, "shopButton"));
    ASSERT_TRUE(Frames(40, "the shop opens"));
    ASSERT_TRUE(Dragged(run, "coinPane/offer2", "coinPane/offer0", 20));
    ASSERT_TRUE(Frames(30, "the shop's row slides"));
    ASSERT_TRUE(Tapped(run, "ShopPanel/closeButton"));
    ASSERT_TRUE(Frames(40, "the shop closes"));
    // Many frames drew a small part of the screen (the glides, the shop's animations and the
    // row's slide draw most of it).
    EXPECT_GT(small, frames / 4) << small << " of " << frames;
}

}  // namespace
