// The start screen at every screen shape, as a new player meets it: its picture keeps the shape
// it was drawn in (the sun round, the chick not squashed), whole on the screen, and the sky and
// the meadow reach the screen's edges all round it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FarmSceneSupport.h"
#include "PhoneShapes.h"
#include "ScreenTestSupport.h"
#include "events/GuideManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UIDrawList.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "scene/FarmConfig.h"
#include "scene/FarmScene.h"
#include "ui/PrivacePanel.h"
#include "ui/StartPanel.h"

namespace {

class StartScreenShapes : public ::testing::TestWithParam<PhoneShape> {
protected:
    StartScreenShapes() : run(ScreenOf(GetParam())) {
        GuideManager::ForgetCachedStep();
        StartPanel::isFirst = true;
        config = LoadFarmWithBuiltArt();
        PrivacePanel::SetFirstNeedShow(false);
        run.LoadScene("Farm", [this](Scene& scene) { FarmScene::Build(scene, config); });
        run.RunFrames(10);
    }
    ~StartScreenShapes() override {
        GuideManager::ForgetCachedStep();
        Resources::Clear();
    }
    // The drawn pictures of a sprite, in screen pixels.
    std::vector<UIDrawItem> Drawn(std::string_view sprite) {
        Canvas::ForceUpdateCanvases();
        UIDrawList::Build(items_);
        std::vector<UIDrawItem> found;
        for (const UIDrawItem& item : items_) {
            if (item.kind == UIDrawItem::Kind::Image && item.sprite == sprite) {
                found.push_back(item);
            }
        }
        return found;
    }

    FarmConfig config;
    HeadlessRunner run;
    std::vector<UIDrawItem> items_;
    std::unique_ptr<OffscreenRenderer> renderer;
};

TEST_P(StartScreenShapes, ThePictureKeepsItsShapeWholeWithSkyAndMeadowToTheEdges) {
    ASSERT_TRUE(Shown("startButton"));
    const float width = static_cast<float>(GetParam().width);
    const float height = static_cast<float>(GetParam().height);
    const std::vector<UIDrawItem> picture = Drawn("start_background");
    ASSERT_EQ(picture.size(), 1u);
    const glm::vec2 size = picture[0].max - picture[0].min;
    EXPECT_NEAR(size.x / size.y, 540.0f / 960.0f, 0.005f) << "drawn " << size.x << " x " << size.y;
    EXPECT_GE(picture[0].min.x, -0.5f);
    EXPECT_GE(picture[0].min.y, -0.5f);
    EXPECT_LE(picture[0].max.x, width + 0.5f);
    EXPECT_LE(picture[0].max.y, height + 0.5f);
    EXPECT_TRUE(size.x >= width - 1.0f || size.y >= height - 1.0f) << "as large as fits";
    // Where the picture leaves the screen uncovered, the backdrop that continues its edges does.
    const std::vector<UIDrawItem> backdrop = Drawn("start_backdrop");
    ASSERT_EQ(backdrop.size(), 1u);
    EXPECT_LE(backdrop[0].min.x, 0.0f);
    EXPECT_LE(backdrop[0].min.y, 0.0f);
    EXPECT_GE(backdrop[0].max.x, width);
    EXPECT_GE(backdrop[0].max.y, height);
    // It stands on the picture's middle: the two are drawn to the same scale.
    EXPECT_NEAR((backdrop[0].min.y + backdrop[0].max.y) * 0.5f,
                (picture[0].min.y + picture[0].max.y) * 0.5f, 1.0f);
    EXPECT_NEAR(backdrop[0].max.y - backdrop[0].min.y, 2.0f * size.y, 1.0f);
    ShootScene(renderer, std::string("start-screen-") + GetParam().name, GetParam().width,
               GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Screens, StartScreenShapes, ::testing::ValuesIn(kPhoneShapes), ShapeName);

}  // namespace
