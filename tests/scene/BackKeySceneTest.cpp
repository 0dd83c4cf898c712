// The back key (Escape) as a player meets it: it closes the top-most open panel or popup, one
// per press, and with nothing open it leaves the farm as it is.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PlayerScreensFixture.h"
#include "economy/TimeManager.h"
#include "platform/store/PlayerPrefs.h"
#include "scene/SettingsLayout.h"
#include "scene/WelcomeBackLayout.h"
#include "ui/BackKey.h"
#include "ui/PopUpPanel.h"
#include "ui/PrivacePanel.h"
#include "ui/PublicCanvas.h"

namespace {

class BackKeyScene : public PlayerScreensFixture {
protected:
    void Away(double seconds) {
        TimeManager::Instance()->timeCD = 1.0f;
        run.JumpWallClock(seconds);
        run.RunFrames(40);
    }
};

}  // namespace

TEST_F(BackKeyScene, WithNothingOpenTheKeyLeavesTheGameAsItIs) {
    Build(true, false);
    Escape();
    EXPECT_TRUE(Shown("StartPanel"));  // the start screen is no panel to close
    TapNamed(ScreenBuilder::kStartButton);
    run.RunFrames(40);
    EXPECT_EQ(BackKey::TopMost(), nullptr);
    Escape();
    run.RunFrames(10);
    EXPECT_TRUE(Shown("GamePanel"));
    EXPECT_TRUE(Shown(ScreenBuilder::kUpgradeSwitch));
}

TEST_F(BackKeyScene, EachPanelAndPopupClosesAsItsOwnWayBackDoes) {
    SaveAnAutomaticField();
    run.store().SetInt("FieldData5IsOpen", 1);  // the sale comes with the sixth field
    Build();
    struct Case {
        const char* what;
        std::function<void()> open;
        const char* shown;  // the object that is active while it is open
    };
    const Case cases[] = {
        {"the message box", [] { PopUpPanel::Show("你好", {}, "确定"); }, "PopUpPanel"},
        {"the privacy notice (still to be agreed to)",
         [] {
             PrivacePanel::SetFirstNeedShow(true);
             PublicCanvas::Instance()->privacePanel->Show();
         },
         "PrivacePanel"},
        {"the upgrade mode", [this] { TapNamed(ScreenBuilder::kUpgradeSwitch); },
         "selectUpgradeLayout"},
        {"the welcome-back summary", [this] { Away(3600); }, WelcomeBackLayout::kPopup},
        {"the shop", [this] { TapNamed(ScreenBuilder::kShopButton); }, "ShopPanel"},
        {"the sale", [this] { TapNamed("sellAnimalButton"); }, "AnimalSellPanel"},
        {"the seed help", [this] { TapNamed("seedHelpButton"); }, "SeedHelpPanel"},
        {"the settings", [this] { TapNamed(SettingsLayout::kGearButton); }, SettingsLayout::kPanel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        run.RunFrames(30);
        ASSERT_TRUE(Shown(c.shown));
        Escape();
        run.RunFrames(30);
        EXPECT_FALSE(Shown(c.shown));
        EXPECT_EQ(BackKey::TopMost(), nullptr);
    }
    // Closed by the key, the notice was not agreed to: it comes again at the next start.
    EXPECT_TRUE(PrivacePanel::FirstNeedShow());
    EXPECT_TRUE(Shown(ScreenBuilder::kUpgradeSwitch));  // back on the farm's own row
}

TEST_F(BackKeyScene, OnePressClosesOnlyTheTopMostPopup) {
    SaveAnAutomaticField();
    Build();
    TapNamed(ScreenBuilder::kUpgradeSwitch);
    Away(3600);
    PopUpPanel::Show("你好", {}, "确定");
    run.RunFrames(30);
    ASSERT_TRUE(Shown("PopUpPanel"));
    ASSERT_TRUE(Shown(WelcomeBackLayout::kPopup));
    for (const char* next : {"PopUpPanel", WelcomeBackLayout::kPopup, "selectUpgradeLayout"}) {
        SCOPED_TRACE(next);
        ASSERT_TRUE(Shown(next));
        if (std::string(next) == WelcomeBackLayout::kPopup) {
            run.PressKey(BackKey::kPhoneBackKey);  // a phone's own back key does the same
            run.RunFrames(2);
        } else {
            Escape();
        }
        run.RunFrames(30);
        EXPECT_FALSE(Shown(next));
    }
    EXPECT_EQ(BackKey::TopMost(), nullptr);

    // The privacy notice opened from the settings goes first, then the settings.
    TapNamed(SettingsLayout::kGearButton);
    run.RunFrames(30);
    TapNamed(SettingsLayout::kPrivacyButton);
    for (const char* next : {"PrivacePanel", SettingsLayout::kPanel}) {
        SCOPED_TRACE(next);
        ASSERT_TRUE(Shown(next));
        Escape();
        run.RunFrames(30);
        EXPECT_FALSE(Shown(next));
    }
}
