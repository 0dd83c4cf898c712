// Plays the screens headless through the real farm scene and the pointer: the start screen,
// unlocking, swiping over coin marks, the upgrade mode with its batch kinds, reloads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/BuffUnit.h"
#include "economy/DataManager.h"
#include "economy/FieldData.h"
#include "economy/FieldGroupManager.h"
#include "economy/FieldUnit.h"
#include "economy/PlayerDataManager.h"
#include "economy/ShopCoinDataManager.h"
#include "numbers/StringMath.h"
#include "numbers/StringMathShow.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIDrawList.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/store/PlayerPrefs.h"
#include "scene/FarmConfig.h"
#include "scene/FarmScene.h"
#include "scene/ScreenBuilder.h"
#include "scene/ScreenTestSupport.h"
#include "ui/ChangeScenePane.h"
#include "ui/EffectPanel.h"
#include "ui/FieldCoinMark.h"
#include "ui/FieldPaneUnit.h"
#include "ui/FieldUpgradePane.h"
#include "ui/GameCanvas.h"
#include "ui/GameHudPane.h"
#include "ui/GamePanel.h"
#include "ui/PublicCanvas.h"
#include "ui/StartPanel.h"
#include "ui/TipPanel.h"
#include "ui/UIFeedback.h"
#include "world/CoinFlyEffectUnit.h"

namespace {

class ScreensPlay : public ::testing::Test {
protected:
    void SetUp() override {
        // A fresh process: the start screen is due again.
        StartPanel::isFirst = true;
        UIFeedback::ClearLog();
        // These tests play the screens under the privacy notice, as a player who accepted it.
        run.store().SetInt("PrivacyFirstNeedShow", 0);
        HeardTheTutorial(run.store());
        config = FarmConfig::Load(std::filesystem::path(VELMORA_SOURCE_DIR) / "assets" / "config");
        run.LoadScene("Farm", [this](Scene& scene) { FarmScene::Build(scene, config); });
        run.RunFrames(2);
    }

    GameCanvas& canvas() { return *GameCanvas::Instance(); }
    FieldGroupManager& group() { return *FieldGroupManager::Instance(); }
    FieldUnit& field(int id) { return *group().unitList.at(static_cast<std::size_t>(id)); }
    FieldData& data(int id) { return *field(id).fieldData; }
    FieldPaneUnit& pane(int id) { return static_cast<FieldPaneUnit&>(*field(id).paneUnit.Get()); }

    // In a headless run the screen is the reference canvas and the overlay canvas's world
    // units are screen pixels: an element's world position is where to touch it.
    static glm::vec2 At(const Component& c) {
        Canvas::ForceUpdateCanvases();
        const glm::vec3 p = c.transform().position();
        return {p.x, p.y};
    }
    GameObject& Named(const char* name) {
        for (Transform* root : run.scene().roots()) {
            if (GameObject* go = FindIn(*root, name)) {
                return *go;
            }
        }
        ADD_FAILURE() << "no object " << name;
        return canvas().gameObject();
    }
    // Taps the shown element at `path` as a player would (it must not be covered).
    void TapNamed(const std::string& path) {
        ASSERT_TRUE(Tapped(run, path));
        run.RunFrames(3);
    }
    static std::string InPane(int id, const char* name) {
        return "FieldPane" + std::to_string(id) + "/" + name;
    }

    void StartGame() {
        TapNamed(ScreenBuilder::kStartButton);
        run.RunFrames(30);  // the start screen fades out
    }
    void TapUnlock(int id) { TapNamed(InPane(id, "unlockButton")); }
    void Open(int id) {
        PlayerDataManager::SetPlayerCoins(data(id).unLockPriceNumber());
        TapUnlock(id);
        ASSERT_TRUE(data(id).IsOpen());
    }
    int FlyingCoins() {
        int n = 0;
        Transform& layer = canvas().effectPanel->transform();
        for (int i = 0; i < layer.childCount(); ++i) {
            GameObject& child = layer.GetChild(i).gameObject();
            if (child.activeSelf() && child.GetComponent<CoinFlyEffectUnit>() != nullptr) {
                ++n;
            }
        }
        return n;
    }
    int Count(const std::vector<std::string>& sounds, const std::string& name) {
        int n = 0;
        for (const std::string& s : sounds) {
            n += s == name ? 1 : 0;
        }
        return n;
    }
    FieldUpgradePane& upgrade(int id) { return *pane(id).upGradePane; }
    void EnterUpgradeMode() {
        TapNamed(ScreenBuilder::kUpgradeSwitch);
        ASSERT_TRUE(group().isUpdateMode);
    }
    // A batch kind: "One", "Ten", "NextLevel" or "Max".
    void Select(const char* kind) { TapNamed(std::string("select") + kind + "Button"); }
    void Buy(int id) { TapNamed(InPane(id, "upgradeButton")); }

    FarmConfig config;
    HeadlessRunner run;
};

TEST_F(ScreensPlay, TheStartScreenWaitsForThePlayerThenShowsTheGame) {
    GameCanvas& c = canvas();
    EXPECT_TRUE(c.startPanel->gameObject().activeSelf());
    EXPECT_FALSE(c.gamePanel->gameObject().activeSelf());
    // Under the start screen the farm already runs and the panes exist.
    EXPECT_EQ(group().unitList.size(), 9u);
    EXPECT_TRUE(field(0).paneUnit);

    StartGame();
    EXPECT_FALSE(c.startPanel->gameObject().activeSelf());
    EXPECT_TRUE(c.gamePanel->gameObject().activeSelf());
    EXPECT_EQ(UIFeedback::Sounds(), std::vector<std::string>{"按钮"});
}

TEST_F(ScreensPlay, UnlockNeedsTheWholePriceAndReportsEachFieldOnce) {
    StartGame();
    UIFeedback::ClearLog();
    // The second field costs 60.
    ASSERT_EQ(data(1).unLockPrice, "60");
    EXPECT_EQ(pane(1).unlockText->text(), "60");
    PlayerDataManager::SetPlayerCoins("59");
    TapUnlock(1);
    EXPECT_FALSE(data(1).IsOpen());
    EXPECT_EQ(PlayerDataManager::PlayerCoins(), "59");
    EXPECT_TRUE(UIFeedback::Sounds().empty());
    EXPECT_TRUE(run.analytics().events().empty());

    PlayerDataManager::SetPlayerCoins("60");
    TapUnlock(1);
    EXPECT_TRUE(data(1).IsOpen());
    EXPECT_EQ(PlayerDataManager::PlayerCoins(), "0");
    EXPECT_FALSE(pane(1).lockPane->gameObject().activeSelf());
    EXPECT_TRUE(pane(1).producePane->gameObject().activeSelf());
    ASSERT_EQ(run.analytics().events().size(), 1u);
    EXPECT_EQ(run.analytics().events()[0].name, "UnlockField");
    EXPECT_EQ(run.analytics().events()[0].label, "2");
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockField1", 0), 1);

    // Locked again (as after a sale) and bought again: no second report.
    data(1).SetIsOpen(false);
    field(1).Reflash();
    PlayerDataManager::SetPlayerCoins("100");
    TapUnlock(1);
    EXPECT_TRUE(data(1).IsOpen());
    EXPECT_EQ(PlayerDataManager::PlayerCoins(), "40");
    EXPECT_EQ(run.analytics().events().size(), 1u);
}

TEST_F(ScreensPlay, ASwipeCollectsEveryCoinMarkItCrossesOnce) {
    StartGame();
    Open(0);
    Open(1);
    Open(2);
    ASSERT_TRUE(run.RunUntil(
        [&] { return data(0).haveCoin() && data(1).haveCoin() && data(2).haveCoin(); }, 60 * 20));
    run.RunFrames(2);  // the marks appear
    for (int id = 0; id < 3; ++id) {
        ASSERT_TRUE(pane(id).produceCoinMark->gameObject().activeInHierarchy()) << id;
        EXPECT_NE(pane(id).produceCoinText->text(), "0");
    }
    const glm::vec2 a = At(*pane(0).produceCoinMark);
    const glm::vec2 c = At(*pane(2).produceCoinMark);
    ASSERT_LT(a.x, c.x);
    const std::string before = PlayerDataManager::PlayerCoins();
    UIFeedback::ClearLog();
    // From beside the first mark to beyond the last, along the row.
    run.Drag(a - glm::vec2(150.0f, 0.0f), c + glm::vec2(150.0f, 0.0f), 40);
    run.RunFrames(42);
    EXPECT_EQ(Count(UIFeedback::Sounds(), "金币"), 3);
    EXPECT_EQ(FlyingCoins(), 3);
    EXPECT_NE(PlayerDataManager::PlayerCoins(), before);
    run.RunFrames(2);
    for (int id = 0; id < 3; ++id) {
        EXPECT_FALSE(pane(id).produceCoinMark->gameObject().activeSelf()) << id;
    }
    // The coins land within a second and are gone.
    run.RunSeconds(1.2);
    EXPECT_EQ(FlyingCoins(), 0);
}

// Where `graphic` is in this frame's UI draw list, or -1 when it is not drawn.
int DrawIndex(const std::vector<UIDrawItem>& items, const Graphic& graphic) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].graphic == &graphic) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

TEST_F(ScreensPlay, AnOpenPaneShowsItsWaitingCoinsOnAPlateOfTheirOwn) {
    StartGame();
    Open(0);
    Text& text = *pane(0).produceCoinText;
    std::vector<UIDrawItem> items;
    UIDrawList::Build(items);
    EXPECT_FALSE(text.gameObject().activeSelf());  // nothing waits yet
    EXPECT_EQ(DrawIndex(items, text), -1);

    ASSERT_TRUE(run.RunUntil([&] { return data(0).haveCoin(); }, 60 * 10));
    run.RunFrames(1);
    EXPECT_EQ(text.text(), data(0).currentCoinMarkNumber());
    EXPECT_NE(text.text(), "0");
    EXPECT_TRUE(text.gameObject().activeInHierarchy());
    UIDrawList::Build(items);
    const int at = DrawIndex(items, text);
    ASSERT_GE(at, 0) << "the waiting coins are not drawn";
    EXPECT_GT(items[static_cast<std::size_t>(at)].color.a, 0.9f);
    // The figure sits on an opaque sprite drawn just before it that covers it, never straight
    // on the animals of the field (as bright as the gold figure).
    const UIDrawItem& figure = items[static_cast<std::size_t>(at)];
    const glm::vec2 centre = (figure.min + figure.max) * 0.5f;
    bool plate = false;
    for (int i = at - 1; i >= 0 && !plate; --i) {
        const UIDrawItem& under = items[static_cast<std::size_t>(i)];
        plate = under.kind == UIDrawItem::Kind::Image && !under.sprite.empty() &&
                under.color.a > 0.9f && under.min.x <= centre.x - 40.0f &&
                under.max.x >= centre.x + 40.0f && under.min.y <= centre.y - 20.0f &&
                under.max.y >= centre.y + 20.0f;
    }
    EXPECT_TRUE(plate) << "the waiting coins have no plate under them";
    // Nothing the pane draws later hides the figure's middle.
    for (std::size_t i = static_cast<std::size_t>(at) + 1; i < items.size(); ++i) {
        const UIDrawItem& over = items[i];
        const bool covers = over.min.x < centre.x && over.max.x > centre.x &&
                            over.min.y < centre.y && over.max.y > centre.y;
        EXPECT_FALSE(covers) << over.graphic->gameObject().name() << " covers the waiting coins";
    }

    // Collected: the figure goes with the coins on the next frame.
    field(0).GetCoin();
    run.RunFrames(1);
    EXPECT_FALSE(text.gameObject().activeSelf());
    UIDrawList::Build(items);
    EXPECT_EQ(DrawIndex(items, text), -1);
}

TEST_F(ScreensPlay, AFingerKeptOnAMarkCollectsItOnce) {
    StartGame();
    Open(0);
    ASSERT_TRUE(run.RunUntil([&] { return data(0).haveCoin(); }, 60 * 10));
    run.RunFrames(2);
    const glm::vec2 p = At(*pane(0).produceCoinMark);
    UIFeedback::ClearLog();
    run.PointerDown(p);
    for (int i = 0; i < 30; ++i) {
        run.PointerMove(p + glm::vec2(static_cast<float>(i % 3) * 5.0f, 0.0f), i + 2);
    }
    run.RunFrames(40);
    run.PointerUp(p);
    run.RunFrames(2);
    EXPECT_EQ(Count(UIFeedback::Sounds(), "金币"), 1);
}

TEST_F(ScreensPlay, TheSpeedCountsOnlyAutomaticFieldsAndIsWrittenOnRequest) {
    StartGame();
    Open(0);
    Open(1);
    Text& speed = *canvas().gamePanel->hudPane->speedText;
    run.RunFrames(2);
    // Open fields waiting for a hand to collect them produce nothing on their own.
    EXPECT_EQ(speed.text(), "0/s");

    ShopCoinDataManager& shop = *DataManager::Instance()->shopCoinData;
    ASSERT_GE(shop.autoProduceList.size(), 2u);
    // The HUD is not rewritten every frame: a changed speed waits for the request.
    shop.autoProduceList[0]->SetHaveGet(true);
    run.RunFrames(2);
    EXPECT_EQ(speed.text(), "0/s");
    shop.autoProduceList[0]->SetHaveGet(false);

    // Buying the first field's auto-produce unit asks the HUD itself.
    shop.autoProduceList[0]->Buy();
    const std::string first = data(0).produceSpeedMarkNumber();
    ASSERT_NE(first, "0");
    EXPECT_EQ(speed.text(), first + "/s");
    GameHudPane::ReflashProduceSpeed();
    EXPECT_EQ(speed.text(), first + "/s");

    // A second automatic field adds its speed.
    shop.autoProduceList[1]->Buy();
    const std::string both = StringMathShow::NumberToMarkString(StringMath::GetStringAdd(
        data(0).produceSpeedStringNumber(), data(1).produceSpeedStringNumber()));
    EXPECT_EQ(speed.text(), both + "/s");
    EXPECT_NE(both, first);
}

TEST_F(ScreensPlay, BatchKindsBuyTheirCountsAndPrices) {
    StartGame();
    Open(0);
    FieldData& d = data(0);
    EnterUpgradeMode();
    ASSERT_TRUE(upgrade(0).gameObject().activeInHierarchy());

    // Level 1 with 5 animals into it: the next level needs 20 more.
    d.SetSeedCount(30);
    Select("NextLevel");
    EXPECT_EQ(upgrade(0).addSeedCount(), 20);
    EXPECT_EQ(upgrade(0).addCountText->text(), "20");
    EXPECT_EQ(upgrade(0).seedCountText->text(), "数量：30");
    EXPECT_EQ(upgrade(0).needCoinText->text(), d.GetNextLevelNeedPrice());
    d.SetSeedCount(25);
    group().ReflashAll();
    EXPECT_EQ(upgrade(0).addCountText->text(), "25");

    // Ten from 20 passes the boundary at 25 and ends inside the level: no tip.
    d.SetSeedCount(20);
    Select("Ten");
    EXPECT_EQ(upgrade(0).addCountText->text(), "10");
    PlayerDataManager::SetPlayerCoins("1000000000");
    group().ReflashAll();
    ASSERT_TRUE(upgrade(0).upgradeButton->interactable());
    UIFeedback::ClearLog();
    Buy(0);
    EXPECT_EQ(d.SeedCount(), 30);
    EXPECT_EQ(UIFeedback::Sounds(), std::vector<std::string>{"购买完物品"});

    // One from 24 to 25 ends on the boundary: the tip, then both sounds in order.
    d.SetSeedCount(24);
    Select("One");
    UIFeedback::ClearLog();
    Buy(0);
    EXPECT_EQ(d.SeedCount(), 25);
    ASSERT_EQ(UIFeedback::log().size(), 3u);
    EXPECT_EQ(UIFeedback::log()[0].kind, UIFeedback::Entry::Kind::Tip);
    EXPECT_EQ(UIFeedback::log()[0].text, "小鸡的生产时间减半");
    EXPECT_FLOAT_EQ(UIFeedback::log()[0].seconds, 3.0f);
    EXPECT_EQ(UIFeedback::Sounds(), (std::vector<std::string>{"地块升级", "购买完物品"}));
    // On screen: the shared canvas's tip strip, gone again after its 3 s and the slides.
    TipPanel& tip = *PublicCanvas::Instance()->tipPanel;
    EXPECT_TRUE(tip.gameObject().activeInHierarchy());
    EXPECT_EQ(tip.showText->text(), "小鸡的生产时间减半");
    run.RunSeconds(2.5);
    EXPECT_TRUE(tip.IsShowing());
    run.RunSeconds(1.5);
    EXPECT_FALSE(tip.gameObject().activeSelf());

    // Max with coins for not even one animal: one animal's price, and the button is off.
    PlayerDataManager::SetPlayerCoins("0");
    Select("Max");
    EXPECT_EQ(upgrade(0).addCountText->text(), "1");
    EXPECT_EQ(upgrade(0).needCoinText->text(), d.GetSeedPriceUnit(d.SeedCount()));
    EXPECT_FALSE(upgrade(0).upgradeButton->interactable());
    const int seeds = d.SeedCount();
    Buy(0);
    EXPECT_EQ(d.SeedCount(), seeds);
    // Max never buys more than 100 at once.
    PlayerDataManager::SetPlayerCoins(std::string(60, '9'));
    group().ReflashAll();
    EXPECT_EQ(upgrade(0).addSeedCount(), 100);
}

TEST_F(ScreensPlay, APurchaseCutsTheCoinsToMarkPrecision) {
    StartGame();
    Open(0);
    data(0).seedBasePrice = "1.234K";
    data(0).SetSeedCount(1);
    PlayerDataManager::SetPlayerCoins("123456");
    EnterUpgradeMode();
    Select("One");
    ASSERT_EQ(upgrade(0).needCoinText->text(), "1.234K");
    Buy(0);
    // 123.4K - 1.234K = 122 166, kept as 122.1K.
    EXPECT_EQ(PlayerDataManager::PlayerCoins(), "122100");
}

TEST_F(ScreensPlay, TheUpgradeModeHidesOpenFieldsProducePanesAndTheShopButton) {
    StartGame();
    Open(0);
    GameObject& shop = Named(ScreenBuilder::kShopButton);
    EXPECT_TRUE(shop.activeSelf());
    EnterUpgradeMode();
    run.RunFrames(2);
    EXPECT_FALSE(shop.activeSelf());
    EXPECT_FALSE(field(0).gameObject().activeSelf());  // its production stands still
    EXPECT_FALSE(pane(0).producePane->gameObject().activeSelf());
    EXPECT_TRUE(upgrade(0).gameObject().activeSelf());
    EXPECT_FALSE(pane(1).lockPane->gameObject().activeSelf());
    EXPECT_FALSE(upgrade(1).gameObject().activeSelf());  // locked: no upgrade pane
    EXPECT_FALSE(Named(ScreenBuilder::kUpgradeSwitch).activeInHierarchy());
    const float produced = data(0).cdTime;
    run.RunSeconds(1.0);
    EXPECT_EQ(data(0).cdTime, produced);

    TapNamed(ScreenBuilder::kUpgradeClose);
    run.RunFrames(2);
    EXPECT_FALSE(group().isUpdateMode);
    EXPECT_TRUE(shop.activeSelf());
    EXPECT_TRUE(field(0).gameObject().activeSelf());
    EXPECT_TRUE(pane(0).producePane->gameObject().activeSelf());
    EXPECT_TRUE(pane(1).lockPane->gameObject().activeSelf());
    EXPECT_TRUE(Named(ScreenBuilder::kUpgradeSwitch).activeInHierarchy());
}

TEST_F(ScreensPlay, AReloadSkipsTheStartScreenAndANewProcessShowsItAgain) {
    StartGame();
    Open(0);
    run.ReloadScene();
    run.RunFrames(1);
    EXPECT_FALSE(canvas().startPanel->gameObject().activeSelf());
    EXPECT_TRUE(canvas().gamePanel->gameObject().activeSelf());
    // The cover is up at once and goes after 0.1 s.
    GameObject& cover = canvas().effectPanel->changeScenePane->gameObject();
    EXPECT_TRUE(cover.activeSelf());
    run.RunSeconds(0.5);
    EXPECT_FALSE(cover.activeSelf());
    EXPECT_TRUE(data(0).IsOpen());  // the save survived the reload

    StartPanel::isFirst = true;  // stands for a new process
    run.ReloadScene();
    run.RunFrames(2);
    EXPECT_TRUE(canvas().startPanel->gameObject().activeSelf());
    EXPECT_FALSE(canvas().gamePanel->gameObject().activeSelf());
}

}  // namespace

TEST_F(ScreensPlay, TheHudKeepsShowingTheCoinsAfterItWasHiddenAndShownAgain) {
    StartGame();
    GameHudPane& hud = *canvas().gamePanel->hudPane;
    hud.gameObject().SetActive(false);
    run.RunFrame();
    PlayerDataManager::SetPlayerCoins("999");  // while hidden
    hud.gameObject().SetActive(true);
    run.RunFrame();
    EXPECT_EQ(hud.coinText->text(), "999");  // shown again: the coins of now
    PlayerDataManager::SetPlayerCoins("1234");
    run.RunFrame();
    EXPECT_EQ(hud.coinText->text(), "1.234K");
}

// Coins landing in quick succession restart the pulse; the cut-short pulses must not stay
// behind in the tween manager for the rest of the scene.
TEST_F(ScreensPlay, QuickCoinPulsesLeaveNoTweensBehind) {
    StartGame();
    GameHudPane& hud = *canvas().gamePanel->hudPane;
    run.RunFrames(120);
    const int before = Tweens::ActiveCount();
    for (int i = 0; i < 50; ++i) {
        hud.CoinMarkScaleAction();
        run.RunFrame();
    }
    run.RunFrames(60);  // the last pulse ends
    EXPECT_LE(Tweens::ActiveCount(), before);
    EXPECT_FLOAT_EQ(hud.coinMark->transform().localScale().x, 1.0f);
}
