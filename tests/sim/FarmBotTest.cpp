// The simulator's player on the real farm scene: it gets past the notice and the start screen by
// name, and once the tutorial lets visitors come it invites one onto a buff post by a reward video
// of our ad network, watched to its end.
#include "sim/FarmBot.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "economy/FieldGroupManager.h"
#include "events/GuideManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/UIQuery.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/store/PlayerPrefs.h"
#include "scene/FarmScene.h"
#include "scene/ScreenTestSupport.h"
#include "ui/GameCanvas.h"
#include "ui/ShopPanel.h"
#include "ui/StartPanel.h"
#include "visitors/NPCBuffGroupManager.h"
#include "visitors/NPCManager.h"

namespace {

class FarmBotOnTheFarm : public ::testing::Test {
protected:
    void Build(int guideStep) {
        config = FarmConfig::Load(std::filesystem::path(VELMORA_SOURCE_DIR) / "assets" / "config");
        run.store().SetInt("GuideStep", guideStep);
        GuideManager::ForgetCachedStep();
        StartPanel::isFirst = true;
        run.LoadScene("Farm", [this](Scene& scene) { FarmScene::Build(scene, config); });
        run.RunFrame();
        bot.SceneReloaded();
    }
    // Frames with the bot's turns until the condition holds; whether it did within `seconds`.
    bool PlayUntil(const std::function<bool()>& condition, double seconds) {
        for (double t = 0.0; t < seconds; t += options.frameSeconds) {
            run.RunFrame();
            now += options.frameSeconds;
            bot.Step(now, now);
            if (condition()) {
                return true;
            }
        }
        return false;
    }

    SimOptions options;
    HeadlessRunner run{[] {
        HeadlessOptions o;
        o.frameSeconds = SimOptions{}.frameSeconds;
        return o;
    }()};
    FarmConfig config;
    SimRecorder recorder;
    FarmBot bot{run, options, recorder};
    double now = 0.0;
};

TEST_F(FarmBotOnTheFarm, PassesTheNoticeAndTheStartScreenAndOpensTheFirstField) {
    Build(0);
    ASSERT_TRUE(
        PlayUntil([] { return FieldGroupManager::Instance()->fieldDataList[0].IsOpen(); }, 30.0));
    EXPECT_EQ(PlayerPrefs::GetInt("PrivacyFirstNeedShow", 1), 0);  // accepted by its button
    EXPECT_FALSE(StartPanel::isFirst);
    EXPECT_TRUE(PlayUntil(
        [&] { return !recorder.EventsOf(SimRecorder::EventKind::Purchase).empty(); }, 5.0));
    EXPECT_EQ(recorder.EventsOf(SimRecorder::EventKind::Purchase).front().what, "field 0");
    EXPECT_EQ(bot.blockedTaps(), 0);
}

TEST_F(FarmBotOnTheFarm, InvitesAWalkingVisitorByAWatchedRewardVideo) {
    Build(static_cast<int>(GuideManager::Step::Npc));
    ASSERT_TRUE(
        PlayUntil([] { return FieldGroupManager::Instance()->fieldDataList[0].IsOpen(); }, 30.0));
    ASSERT_NE(NPCManager::Instance()->CreateRandomNPC(), nullptr);
    ASSERT_TRUE(PlayUntil([] { return NPCBuffGroupManager::Instance()->npcCount == 1; }, 180.0))
        << "blocked taps " << bot.blockedTaps();
    EXPECT_EQ(PlayerPrefs::GetInt("VideoNPC", 0), 1);  // the video was watched to its end
    EXPECT_TRUE(PlayUntil(
        [&] { return !recorder.EventsOf(SimRecorder::EventKind::Visitor).empty(); }, 5.0));
    EXPECT_FALSE(run.ads().IsShowing());
}

// The shop's row slid along (as the helper's hand brings the offer it points at into view, or a
// finger): the bot slides it back to its start, as a player would, and buys its first offer.
TEST_F(FarmBotOnTheFarm, SlidesTheShopsRowBackToBuyItsFirstOffer) {
    for (int i = 0; i < 9; ++i) {
        run.store().SetInt("FieldData" + std::to_string(i) + "IsOpen", 1);
    }
    run.store().SetString("PlayerCoints", "1000000000000");
    run.store().SetInt("PrivacyFirstNeedShow", 0);
    HeardTheTutorial(run.store());
    Build(static_cast<int>(GuideManager::Step::SecondRound));
    ASSERT_TRUE(PlayUntil(
        [] { return GameCanvas::Instance()->shopPanel->gameObject().activeInHierarchy(); }, 30.0));
    // Slid to its end before the bot's next look.
    for (int slide = 0; slide < 3; ++slide) {
        const UIQuery::Lookup row = UIQuery::Find("coinPane");
        ASSERT_TRUE(row) << row.error;
        const float width = static_cast<float>(Screen::width());
        run.Drag({width * 0.9f, row->screen.y}, {width * 0.1f, row->screen.y}, 4);
    }
    run.RunFrames(8);
    ASSERT_FALSE(UIQuery::Find("coinPane/offer0/payButton")) << "slid out of sight";
    const std::size_t bought = recorder.EventsOf(SimRecorder::EventKind::Purchase).size();
    EXPECT_TRUE(PlayUntil(
        [&] { return recorder.EventsOf(SimRecorder::EventKind::Purchase).size() > bought; }, 20.0))
        << "blocked taps " << bot.blockedTaps();
}

}  // namespace
