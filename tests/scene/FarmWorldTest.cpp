#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "FarmSceneSupport.h"
#include "ScreenTestSupport.h"
#include "economy/FieldData.h"
#include "economy/FieldGroupManager.h"
#include "economy/FieldUnit.h"
#include "economy/PlayerDataManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/UIDrawList.h"
#include "platform/engine/world/Camera.h"
#include "platform/engine/world/SpriteRenderer.h"
#include "platform/engine/world/WorldDrawList.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/store/PlayerPrefs.h"
#include "scene/FarmConfig.h"
#include "scene/FarmScene.h"
#include "scene/WorldBuilder.h"
#include "ui/GameCanvas.h"
#include "ui/PopUpPanel.h"
#include "ui/PrivacePanel.h"
#include "ui/PublicCanvas.h"
#include "ui/StartPanel.h"
#include "ui/TipPanel.h"
#include "world/CameraController.h"

namespace {

namespace fs = std::filesystem;

// The real farm content and the built art, on a phone-sized headless screen, with the first
// fields open and the privacy notice already accepted unless a test says otherwise.
class FarmWorldTest : public ::testing::Test {
protected:
    FarmWorldTest() : run(PhoneScreen()) { config = LoadFarmWithBuiltArt(); }
    ~FarmWorldTest() override { Resources::Clear(); }

    void Build(int openFields = 4, bool privacyDue = false) {
        for (int i = 0; i < openFields; ++i) {
            PlayerPrefs::SetInt("FieldData" + std::to_string(i) + "IsOpen", 1);
        }
        PrivacePanel::SetFirstNeedShow(privacyDue);
        run.LoadScene("Farm", [this](Scene& scene) { FarmScene::Build(scene, config); });
        run.RunFrames(2);
    }
    FieldGroupManager& Group() { return *FieldGroupManager::Instance(); }
    Camera& WorldCamera() { return *CameraController::Instance()->worldCamera; }
    // Runs until the camera has as good as reached its view.
    void Settle() { run.RunSeconds(10.0); }

    // Saves what the screen shows when VELMORA_SCREENSHOT_DIR names a folder (scripts/screenshots).
    void Shoot(const std::string& name) { ShootScene(renderer, name); }

    FarmConfig config;
    HeadlessRunner run;
    std::unique_ptr<OffscreenRenderer> renderer;
};

}  // namespace

TEST_F(FarmWorldTest, EveryPictureTheWorldDrawsIsAmongTheBuiltArt) {
    for (const std::string& name : WorldBuilder::SpriteNames(config)) {
        EXPECT_TRUE(Resources::LoadPicture("Sprites/" + name)) << name;
    }
}

TEST_F(FarmWorldTest, EveryViewFramesTheNineFieldsInRowsOfThreeNearestRowLowest) {
    Build();
    for (int view = 0; view < static_cast<int>(WorldBuilder::Views().size()); ++view) {
        SCOPED_TRACE(view);
        PlayerPrefs::SetInt(CameraController::kSelectKey, view);
        Build();
        Settle();
        std::vector<glm::vec3> centres;
        for (const Ref<FieldUnit>& field : Group().unitList) {
            const Transform* plot = field->transform().Find("Plot");
            ASSERT_NE(plot, nullptr);
            // All four corners of the plot on screen, in front of the camera.
            for (float dx : {-2.5f, 2.5f}) {
                for (float dz : {-2.5f, 2.5f}) {
                    const glm::vec3 p =
                        WorldCamera().WorldToScreenPoint(plot->position() + glm::vec3(dx, 0, dz));
                    EXPECT_GT(p.z, 0.0f);
                    EXPECT_GE(p.x, 0.0f);
                    EXPECT_LE(p.x, 540.0f);
                    EXPECT_GE(p.y, 0.0f);
                    EXPECT_LE(p.y, 960.0f);
                }
            }
            centres.push_back(WorldCamera().WorldToScreenPoint(plot->position()));
        }
        ASSERT_EQ(centres.size(), 9u);
        for (int row = 0; row < 3; ++row) {
            const glm::vec3* r = &centres[static_cast<std::size_t>(row * 3)];
            EXPECT_NEAR(r[0].y, r[1].y, 1.0f);  // a row is level on screen
            EXPECT_NEAR(r[1].y, r[2].y, 1.0f);
            EXPECT_LT(r[0].x, r[1].x);  // left to right
            EXPECT_LT(r[1].x, r[2].x);
            if (row > 0) {
                EXPECT_GT(
                    r[0].y,
                    centres[static_cast<std::size_t>(row * 3 - 3)].y);  // farther is higher (y up)
            }
        }
    }
}

TEST_F(FarmWorldTest, OpenFieldsHaveTheirAnimalsStandingOnThemAndTheWorldDrawsBackToFront) {
    Build(4);
    Settle();
    Shoot("farm");
    for (std::size_t i = 0; i < Group().unitList.size(); ++i) {
        const FieldUnit& field = *Group().unitList[i];
        SCOPED_TRACE(i);
        if (i < 4) {
            ASSERT_EQ(field.animalList.size(), 3u);
        } else {
            EXPECT_TRUE(field.animalList.empty());
        }
        for (const Ref<AnimalUnit>& animal : field.animalList) {
            const SpriteRenderer* picture = animal->GetComponent<SpriteRenderer>();
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->sprite, config.fields[i].animalSprite);
            const glm::vec3 offset = animal->transform().position() - field.transform().position();
            EXPECT_LT(std::abs(offset.x), WorldBuilder::kPlotSize / 2.0f);
            EXPECT_LT(std::abs(offset.z), WorldBuilder::kPlotSize / 2.0f);
            EXPECT_NEAR(offset.y, 0.0f, 1e-4f);
        }
    }

    std::vector<WorldDrawItem> items;
    WorldDrawList::Build(WorldCamera(), items);
    ASSERT_GT(items.size(), 49u + 9u + 12u);
    // Ground first (grass, then plots), then the standing pictures from the farthest to the
    // nearest.
    auto firstStanding = std::find_if(items.begin(), items.end(), [](const WorldDrawItem& item) {
        return item.renderer->mode == SpriteRenderer::Mode::Billboard;
    });
    for (auto it = items.begin(); it != firstStanding; ++it) {
        EXPECT_EQ(it->renderer->mode, SpriteRenderer::Mode::GroundQuad);
    }
    for (auto it = firstStanding; it + 1 != items.end(); ++it) {
        if (it->renderer->sortingOrder == (it + 1)->renderer->sortingOrder) {
            EXPECT_GE(it->depth, (it + 1)->depth) << it->sprite << " before " << (it + 1)->sprite;
        }
    }
    // The chickens on the nearest field are drawn after the sheep behind them.
    auto drawnAt = [&](const AnimalUnit& animal) {
        return std::find_if(items.begin(), items.end(),
                            [&](const WorldDrawItem& item) {
                                return item.renderer == animal.GetComponent<SpriteRenderer>();
                            }) -
               items.begin();
    };
    EXPECT_GT(drawnAt(*Group().unitList[0]->animalList[0]),
              drawnAt(*Group().unitList[3]->animalList[0]));
}

// A field shows its herd: three animals while it is small, one more each time it doubles from
// six, a full plot of nine from 192 on; and more stand there as soon as more are bought.
TEST_F(FarmWorldTest, AFieldShowsMoreOfItsHerdAsItGrows) {
    const std::pair<int, std::size_t> herds[] = {{1, 3},  {5, 3},   {6, 4},   {11, 4},  {12, 5},
                                                 {47, 6}, {130, 8}, {192, 9}, {5000, 9}};
    for (const auto& [count, shown] : herds) {
        SCOPED_TRACE(count);
        PlayerPrefs::SetInt("FieldData0SeedCount", count);
        Build(1);
        const FieldUnit& field = *Group().unitList[0];
        EXPECT_EQ(field.animalList.size(), shown);
        std::vector<WorldDrawItem> items;
        WorldDrawList::Build(WorldCamera(), items);
        for (const Ref<AnimalUnit>& animal : field.animalList) {
            const glm::vec3 offset = animal->transform().position() - field.transform().position();
            EXPECT_LT(std::abs(offset.x), WorldBuilder::kPlotSize / 2.0f);
            EXPECT_LT(std::abs(offset.z - 0.4f), WorldBuilder::kPlotSize / 2.0f) << "on the plot";
            EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&](const WorldDrawItem& item) {
                return item.renderer == animal->GetComponent<SpriteRenderer>();
            }));
        }
    }
    // Buying animals: the herd on the field grows at once.
    FieldData& data = *Group().unitList[0]->fieldData;
    data.SetSeedCount(20);
    run.RunFrame();
    EXPECT_EQ(Group().unitList[0]->animalList.size(), 5u);
    data.SetSeedCount(200);
    run.RunFrame();
    EXPECT_EQ(Group().unitList[0]->animalList.size(), 9u);
}

// A closed field's sign shows the animal that will live there, on its board; an open field has
// its animals instead.
TEST_F(FarmWorldTest, AClosedFieldsSignShowsItsAnimalOnItsBoard) {
    const int herds[] = {1, 12, 130, 5000};  // the open fields, for the picture
    for (int i = 0; i < 4; ++i) {
        PlayerPrefs::SetInt("FieldData" + std::to_string(i) + "SeedCount", herds[i]);
    }
    StartPanel::isFirst = false;  // straight into the farm
    HeardTheTutorial();
    Build(4);
    Settle();
    Shoot("farm-herds-and-signs");
    std::vector<WorldDrawItem> items;
    WorldDrawList::Build(WorldCamera(), items);
    auto drawn = [&](const SpriteRenderer* picture) -> const WorldDrawItem* {
        for (const WorldDrawItem& item : items) {
            if (item.renderer == picture) {
                return &item;
            }
        }
        return nullptr;
    };
    for (std::size_t i = 0; i < Group().unitList.size(); ++i) {
        SCOPED_TRACE(i);
        const FieldUnit& field = *Group().unitList[i];
        const Transform* signObject = field.transform().Find("LockSign");
        ASSERT_NE(signObject, nullptr);
        const Transform* animalObject = signObject->Find("SignAnimal");
        ASSERT_NE(animalObject, nullptr) << "a picture on the sign";
        const SpriteRenderer* sign = signObject->gameObject().GetComponent<SpriteRenderer>();
        const SpriteRenderer* animal = animalObject->gameObject().GetComponent<SpriteRenderer>();
        if (i < 4) {
            EXPECT_EQ(drawn(sign), nullptr);
            EXPECT_EQ(drawn(animal), nullptr);
            continue;
        }
        const WorldDrawItem* board = drawn(sign);
        const WorldDrawItem* picture = drawn(animal);
        ASSERT_NE(board, nullptr);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->sprite, config.fields[i].animalSprite);
        // Within the sign's board (its upper part), drawn over it.
        const glm::vec2 middle = (picture->screen[0] + picture->screen[2]) * 0.5f;
        EXPECT_GT(middle.x, board->screen[0].x);
        EXPECT_LT(middle.x, board->screen[2].x);
        EXPECT_GT(middle.y, board->screen[0].y + 0.35f * (board->screen[1].y - board->screen[0].y));
        EXPECT_LT(middle.y, board->screen[1].y);
        EXPECT_LT(board - items.data(), picture - items.data());
    }
}

TEST_F(FarmWorldTest, TheFarmStartsWithItsMusicAndTheNoticeOnAFreshInstall) {
    Build(1, true);
    const std::vector<std::string> played = run.audio().PlayedPaths();
    EXPECT_THAT(played, ::testing::Contains("Sounds/BGM_Normal"));
    EXPECT_TRUE(PublicCanvas::Instance()->privacePanel->gameObject().activeSelf());
    Shoot("privacy");
    PublicCanvas::Instance()->privacePanel->OKButton();

    PopUpPanel::Show("视频还没有准备好，请稍后再试", {}, "确定");
    run.RunSeconds(0.6);
    Shoot("message_box");
    PublicCanvas::Instance()->popUpPanel->CloseButton();

    TipPanel::Show("小鸡的土地升到了 2 级！", 3.0f);
    run.RunSeconds(0.5);
    Shoot("tip");
}

TEST_F(FarmWorldTest, DrawingNowAndThenKeepsOnlyTheTextsOfTheLastDrawing) {
    // A headless run that takes a picture now and then (say every game minute) while the
    // coins move: each picture's texts stay cached for a couple of seconds of game frames,
    // not for the next hundred pictures.
    StartPanel::isFirst = true;
    Build(4);
    GameCanvas::Instance()->startPanel->StartButton();  // on to the farm and its counters
    OffscreenRenderer offscreen({540, 960, {}, {}});
    ASSERT_TRUE(offscreen.ok());
    std::vector<UIDrawItem> items;
    std::set<std::string> seen;
    for (int picture = 0; picture < 12; ++picture) {
        SCOPED_TRACE(picture);
        PlayerDataManager::AddCoin("1234");  // the coins move, as they do in play
        run.RunSeconds(5.0);                 // more than the cache's while, at 60 frames a second
        offscreen.DrawScene();
        UIDrawList::Build(items);
        std::size_t texts = 0;
        for (const UIDrawItem& item : items) {
            if (item.kind == UIDrawItem::Kind::Text && item.runs != nullptr) {
                ++texts;
                std::string text;
                for (const TextRun& r : *item.runs) {
                    text += r.text;
                }
                seen.insert(text);
            }
        }
        EXPECT_LE(offscreen.cachedTexts(), texts);
    }
    // The pictures did differ: otherwise there would be nothing to free.
    EXPECT_GT(seen.size(), offscreen.cachedTexts());
}
