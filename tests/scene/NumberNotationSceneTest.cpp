// How amounts are written, as a player changes it: the settings' 数字写法 goes through the
// letters, scientific and engineering, and every amount on screen follows at once (the HUD,
// the fields' coins and prices, the upgrade panes, the shop, the sale), while the amounts
// themselves stay what they were. The choice is saved and holds after a restart.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "PlayerScreensFixture.h"
#include "ScreenTestSupport.h"
#include "economy/PlayerDataManager.h"
#include "platform/engine/l10n/Localization.h"
#include "platform/store/PlayerPrefs.h"
#include "scene/SettingsLayout.h"
#include "ui/SettingsPanel.h"

namespace {

class NumberNotation : public PlayerScreensFixture {
protected:
    // Six fields open (the sale is offered), 1 234 567 coins in hand, 150 seeds, 36 billion
    // coins earned in this farm, and five trillion coins waiting on the first field, which
    // produces on its own (a few more each second do not change its four digits).
    void BuildARichFarm() {
        for (int i = 0; i < 6; ++i) {
            run.store().SetInt("FieldData" + std::to_string(i) + "IsOpen", 1);
        }
        run.store().SetInt("HaveGetField0AutoProduce500", 1);
        run.store().SetString("FieldData0currentCoin", "5000000000000");
        run.store().SetString("PlayerCoints", "1234567");
        run.store().SetString("PlayerTotalCoints", "36000000000");
        run.store().SetString("PlayerSeeds", "150");
        Build();
    }
    void OpenSettings() {
        ASSERT_TRUE(Tapped(run, SettingsLayout::kGearButton));
        run.RunFrames(30);
    }
    void CloseSettings() {
        ASSERT_TRUE(Tapped(run, SettingsLayout::kCloseButton));
        run.RunFrames(30);
    }
    // 数字写法 once more, then a frame for the screens to follow.
    void NextNotation() {
        ASSERT_TRUE(Tapped(run, SettingsLayout::kNotationButton));
        run.RunFrames(2);
    }
    void Restart() {
        StartPanel::isFirst = true;
        run.ReloadScene();
        run.RunFrames(10);
        ASSERT_TRUE(Tapped(run, ScreenBuilder::kStartButton));
        run.RunFrames(40);
    }
};

struct Seen {
    const char* caption;  // on the button
    const char* sample;   // under the tile's name
    const char* coins;    // the HUD
    const char* waiting;  // the first field's coins
    const char* unlock;   // the seventh field's price (150M)
    const char* price;    // the coin shop's second offer (3000 in the table)
    const char* sale;     // the seeds the sale would give (360)
    const char* saved;    // SettingNotation
};

}  // namespace

TEST_F(NumberNotation, EachNotationIsUsedByEveryAmountOnScreenAndSaved) {
    BuildARichFarm();
    const Seen seen[] = {
        {"科学计数", "1.234e10", "1.234e6", "5.000e12", "1.500e8", "3.000e3", "+5.036e4",
         "Scientific"},
        {"工程计数", "12.34e9", "1.234e6", "5.000e12", "150.0e6", "3.000e3", "+50.36e3",
         "Engineering"},
        {"字母单位", "12.34B", "1.234M", "5.000T", "150.0M", "3.000K", "+50.36K", "Letters"},
    };
    // As a new player finds it: the letters.
    EXPECT_EQ(ShownText("coinText"), "1.234M");
    EXPECT_EQ(ShownText("FieldPane6/unlockText"), "150.0M");
    for (const Seen& s : seen) {
        SCOPED_TRACE(s.saved);
        OpenSettings();
        NextNotation();
        EXPECT_EQ(ShownText(SettingsLayout::kNotationButton), s.caption);
        EXPECT_EQ(ShownText(std::string(SettingsLayout::kNotationButton) + "Hint"), s.sample);
        EXPECT_EQ(run.store().GetString(SettingsPanel::kNotationKey, ""), s.saved);
        CloseSettings();
        EXPECT_EQ(ShownText("coinText"), s.coins);
        EXPECT_EQ(ShownText("FieldPane0/produceCoinText"), s.waiting);
        EXPECT_EQ(ShownText("FieldPane6/unlockText"), s.unlock);

        ASSERT_TRUE(Tapped(run, ScreenBuilder::kUpgradeSwitch));
        run.RunFrames(10);
        // One animal for the first field at its base price of 5: no notation changes it.
        EXPECT_EQ(ShownText("FieldPane0/needCoinText"), "5");
        ASSERT_TRUE(Tapped(run, "upgradeCloseButton"));
        run.RunFrames(10);

        ASSERT_TRUE(Tapped(run, "shopButton"));
        run.RunFrames(30);
        EXPECT_EQ(ShownText("coinPane/offer1/priceText"), s.price);
        Shoot(std::string("shop-notation-") + s.saved);
        ASSERT_TRUE(Tapped(run, "ShopPanel/closeButton"));
        run.RunFrames(30);

        ASSERT_TRUE(Tapped(run, "sellAnimalButton"));
        run.RunFrames(30);
        EXPECT_EQ(ShownText("AnimalSellPanel/seedText"), s.sale);
        ASSERT_TRUE(Tapped(run, "AnimalSellPanel/closeButton"));
        run.RunFrames(30);
    }
    // The amounts themselves never changed.
    EXPECT_EQ(PlayerDataManager::PlayerCoins(), "1234567");
}

TEST_F(NumberNotation, TheChoiceHoldsAfterARestartAndTheEnglishNamesIt) {
    BuildARichFarm();
    OpenSettings();
    NextNotation();
    NextNotation();  // engineering
    CloseSettings();
    Restart();
    EXPECT_EQ(ShownText("coinText"), "1.234e6");
    EXPECT_EQ(ShownText("seedText"), "150");
    EXPECT_EQ(ShownText("FieldPane6/unlockText"), "150.0e6");
    // Back after two hours: the summary of what the automatic field earned, written so too.
    run.JumpWallClock(7200.0);
    run.RunFrames(70);
    ASSERT_TRUE(::Shown("welcomeBackPopup"));
    EXPECT_THAT(ShownText("earnedText"), ::testing::MatchesRegex("[0-9.]+e[0-9]+"));
    ASSERT_TRUE(Tapped(run, "welcomeBackCloseButton"));
    run.RunFrames(30);

    OpenSettings();
    ASSERT_TRUE(Tapped(run, SettingsLayout::kLanguageButton));
    run.RunFrames(2);
    EXPECT_EQ(ShownText(SettingsLayout::kNotationButton), "Engineering");
    EXPECT_EQ(ShownText(std::string(SettingsLayout::kNotationButton) + "Label"), "Numbers");
    NextNotation();
    EXPECT_EQ(ShownText(SettingsLayout::kNotationButton), "Letters");
}

TEST_F(NumberNotation, AnUnknownSavedNotationReadsAsTheLetters) {
    run.store().SetString(SettingsPanel::kNotationKey, "Roman");
    BuildARichFarm();
    EXPECT_EQ(ShownText("coinText"), "1.234M");
    OpenSettings();
    EXPECT_EQ(ShownText(SettingsLayout::kNotationButton), "字母单位");
    NextNotation();
    EXPECT_EQ(run.store().GetString(SettingsPanel::kNotationKey, ""), "Scientific");
}
