// The welcome-back summary as a player meets it: away for an hour with a field that produces on
// its own, the farm greets the player with what it earned meanwhile, and a reward video can
// double it.
#include <gtest/gtest.h>

#include <string>

#include "PlayerScreensFixture.h"
#include "economy/PlayerDataManager.h"
#include "economy/TimeManager.h"
#include "numbers/StringMath.h"
#include "numbers/StringMathShow.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/engine/ui/Text.h"
#include "platform/headless/HeadlessScriptHost.h"
#include "platform/headless/ScriptPlayer.h"
#include "scene/WelcomeBackLayout.h"
#include "services/FreeVideoButton.h"
#include "services/MSDKHelper.h"
#include "ui/PopUpPanel.h"
#include "ui/PublicCanvas.h"
#include "ui/UIFeedback.h"
#include "ui/WelcomeBackPanel.h"

namespace {

class WelcomeBackScene : public PlayerScreensFixture {
protected:
    // Away for `seconds` while the game was closed: the clock's next tick comes in the next
    // frame, so exactly those seconds are credited.
    void Away(double seconds) {
        TimeManager::Instance()->timeCD = 1.0f;
        run.JumpWallClock(seconds);
        run.RunFrames(40);  // the credit, then the summary's show animation
    }
    bool SummaryShown() { return Shown(WelcomeBackLayout::kPopup); }
    // The text of a part of the summary on screen (in angle brackets when it is not).
    std::string SummaryText(const char* name) {
        const GameObject* go = Find(name);
        return go != nullptr ? go->GetComponent<Text>()->text() : std::string("<not shown>");
    }
    bool MessageShown() { return PublicCanvas::Instance()->popUpPanel->gameObject().activeSelf(); }
    std::string MessageText() { return PublicCanvas::Instance()->popUpPanel->showText->text(); }
};

}  // namespace

TEST_F(WelcomeBackScene, AnHourAwayShowsWhatTheAutomaticFieldEarnedOnce) {
    SaveAnAutomaticField();
    Build();
    ASSERT_TRUE(Field(0).IsAutoProduce());
    EXPECT_FALSE(SummaryShown());  // a new player was never away
    const std::string before = Field(0).currentCoin();
    const std::string speed = Field(0).produceSpeedStringNumber();

    Away(3600);
    ASSERT_TRUE(SummaryShown());
    const std::string earned = StringMath::GetStringMultiply(speed, "3600");
    EXPECT_EQ(SummaryText(WelcomeBackLayout::kCoinText),
              StringMathShow::NumberToMarkString(earned));
    EXPECT_EQ(SummaryText(WelcomeBackLayout::kAwayText), "你离开了1小时");
    // The field holds what the summary tells (and what it made since).
    const std::string gained = *StringMath::GetStringSub(Field(0).currentCoin(), before);
    EXPECT_GE(StringMath::CompareTwoStringNum(gained, earned), 0);

    TapNamed(WelcomeBackLayout::kCloseButton);
    run.RunFrames(30);
    EXPECT_FALSE(SummaryShown());
    run.RunSeconds(3.0);  // more ticks of the clock: the same return is not told again
    EXPECT_FALSE(SummaryShown());
    // Nothing was paid by the summary itself: the coins wait on the field.
    EXPECT_EQ(PlayerDataManager::PlayerCoins(), "0");
}

TEST_F(WelcomeBackScene, AShortBreakOrAFarmThatEarnedNothingIsNotToldAMinuteIs) {
    SaveAnAutomaticField();
    Build();
    struct Case {
        const char* what;
        bool open;  // the field
        double away;
        bool told;
    };
    for (const Case& c :
         {Case{"30 s away", true, 30.0, false}, Case{"59 s away", true, 59.0, false},
          Case{"an hour with the field locked", false, 3600.0, false},
          Case{"a minute away", true, 60.0, true}}) {
        SCOPED_TRACE(c.what);
        Field(0).SetIsOpen(c.open);
        Away(c.away);
        EXPECT_EQ(SummaryShown(), c.told);
    }
    EXPECT_EQ(SummaryText(WelcomeBackLayout::kAwayText), "你离开了1分钟");
    EXPECT_EQ(SummaryText(WelcomeBackLayout::kCoinText), "60");
}

// A field worked by hand waits with one period's coins however long the player is away: the
// summary tells what its automatic production would have paid instead (nothing to double).
TEST_F(WelcomeBackScene, AManualFieldsTimeAwayIsToldAsWhatAutomaticProductionWouldHavePaid) {
    run.store().SetInt("FieldData0IsOpen", 1);
    run.store().SetInt("FieldData1IsOpen", 1);
    run.store().SetInt("HaveGetField1AutoProduce3K", 1);
    Build();
    ASSERT_FALSE(Field(0).IsAutoProduce());
    ASSERT_TRUE(Field(1).IsAutoProduce());
    Away(3600);
    ASSERT_TRUE(SummaryShown());
    EXPECT_LT(StringMath::CompareTwoStringNum(Field(0).currentCoin(), "3600"), 0);
    // The rabbit earned 12 coins every 4 s; the chick would have made 2 every 2 s.
    EXPECT_EQ(SummaryText(WelcomeBackLayout::kCoinText), "10.80K");
    EXPECT_TRUE(Shown(WelcomeBackLayout::kMissedLine));
    EXPECT_EQ(SummaryText(WelcomeBackLayout::kMissedText), "+3.600K");
    TapNamed(WelcomeBackLayout::kCloseButton);
    run.RunFrames(30);

    // Every field producing on its own: nothing missed, no line for it.
    Field(1).SetIsOpen(false);
    Away(3600);
    EXPECT_TRUE(SummaryShown());
    EXPECT_EQ(SummaryText(WelcomeBackLayout::kCoinText), "0") << "the first field alone";
    TapNamed(WelcomeBackLayout::kCloseButton);
    run.RunFrames(30);
    Field(1).SetIsOpen(true);
    Field(0).SetIsOpen(false);
    Away(3600);
    ASSERT_TRUE(SummaryShown());
    EXPECT_TRUE(Hidden(WelcomeBackLayout::kMissedLine));
}

TEST_F(WelcomeBackScene, NeverOverThePrivacyNoticeOrTheStartScreenButAfterThem) {
    SaveAnAutomaticField();
    Build(/*noticeAccepted=*/false, /*start=*/false);
    ASSERT_TRUE(Shown("PrivacePanel"));
    Away(3600);
    EXPECT_FALSE(SummaryShown());
    TapNamed("okButton");
    run.RunFrames(30);
    EXPECT_FALSE(SummaryShown());  // the start screen is still up
    TapNamed(ScreenBuilder::kStartButton);
    run.RunFrames(40);
    EXPECT_TRUE(SummaryShown());
    EXPECT_EQ(SummaryText(WelcomeBackLayout::kCoinText), "3.600K");
}

TEST_F(WelcomeBackScene, AWatchedVideoDoublesTheEarningsAClosedOneDoesNot) {
    SaveAnAutomaticField();
    Build();
    // Without a video ready there is only the close button.
    std::string off;
    ASSERT_TRUE(run.ads().Set("fill", "off", off)) << off;
    Away(3600);
    ASSERT_TRUE(SummaryShown());
    EXPECT_FALSE(Shown(WelcomeBackLayout::kDoubleButton));
    TapNamed(WelcomeBackLayout::kCloseButton);
    run.RunFrames(30);

    std::string error;
    ASSERT_TRUE(run.ads().Set("fill", "on", error)) << error;
    run.RunSeconds(3.0);
    ASSERT_TRUE(MSDKHelper::Instance()->IsRewardLoaded());
    Away(3600);
    ASSERT_TRUE(SummaryShown());
    ASSERT_TRUE(Shown(WelcomeBackLayout::kDoubleButton));
    Shoot("welcome-back-double");
    const std::string earned =
        StringMath::GetStringMultiply(Field(0).produceSpeedStringNumber(), "3600");
    ASSERT_EQ(PlayerDataManager::PlayerCoins(), "0");

    // Closed before its end: no reward, the player is told, the summary stays.
    TapNamed(WelcomeBackLayout::kDoubleButton);
    ASSERT_TRUE(run.ads().IsShowing());
    run.RunSeconds(2.0);
    run.ads().Close();
    run.RunFrames(5);
    EXPECT_FALSE(run.ads().IsShowing());
    EXPECT_TRUE(MessageShown());
    EXPECT_EQ(MessageText(), FreeVideoButton::kNotEarnedText);
    EXPECT_EQ(PlayerDataManager::PlayerCoins(), "0");
    EXPECT_TRUE(SummaryShown());
    TapNamed("closeButton");  // the message box's 确定
    run.RunFrames(20);
    EXPECT_TRUE(SummaryShown());

    // Watched to the end: the earnings once more into the wallet, and the summary goes.
    run.RunSeconds(3.0);  // the next video loads
    TapNamed(WelcomeBackLayout::kDoubleButton);
    ASSERT_TRUE(run.ads().IsShowing());
    run.ads().Complete();
    run.RunFrames(3);
    run.ads().Close();
    run.RunFrames(30);
    EXPECT_FALSE(run.ads().IsShowing());
    EXPECT_EQ(PlayerDataManager::PlayerCoins(), earned);
    EXPECT_FALSE(SummaryShown());
    EXPECT_FALSE(MessageShown());
}

TEST_F(WelcomeBackScene, APlayScriptMeetsTheSummaryByTheClockAndByName) {
    SaveAnAutomaticField();
    Build();
    HeadlessScriptHost host(run);
    const ScriptPlayer::Outcome shown = ScriptPlayer::PlayText(
        "clock +3600\n"
        "frames 70\n"
        "expect @welcomeBackPopup active\n"
        "expect @awayText text 你离开了1小时\n",
        host);
    ASSERT_EQ(shown.exitCode, 0) << shown.error;
    // The hour and the part of a second since the clock's last tick, at 1 coin a second.
    EXPECT_EQ(SummaryText(WelcomeBackLayout::kCoinText).substr(0, 4), "3.60");
    const ScriptPlayer::Outcome closed = ScriptPlayer::PlayText(
        "key Escape\n"
        "frames 30\n"
        "expect @welcomeBackPopup hidden\n"
        "clock +30\n"
        "frames 70\n"
        "expect @welcomeBackPopup hidden\n",
        host);
    EXPECT_EQ(closed.exitCode, 0) << closed.error;
}
