// The UI keeps every rectangle it has worked out until something it depends on changes. Played
// through the farm's screens (the shop and its rows slid, the upgrade mode, the settings, a new
// screen shape, a scene reload), every kept rectangle equals the one worked out afresh from its
// parents: nothing is ever drawn or tapped from a stale rectangle.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "economy/PlayerDataManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/store/PlayerPrefs.h"
#include "scene/FarmConfig.h"
#include "scene/FarmScene.h"
#include "scene/ScreenTestSupport.h"
#include "ui/PrivacePanel.h"
#include "ui/StartPanel.h"

namespace fs = std::filesystem;

namespace {

// Every rectangle under t whose kept rectangle differs from the one worked out afresh.
void FindStale(Transform& t, std::string& stale, int& checked) {
    if (const RectTransform* r = t.gameObject().GetComponent<RectTransform>()) {
        ++checked;
        const RectTransform::Rect kept = r->rect();
        const RectTransform::Rect fresh = r->RectWorkedOut();
        if (kept.min != fresh.min || kept.size != fresh.size) {
            stale += t.gameObject().name() + " ";
        }
    }
    for (int i = 0; i < t.childCount(); ++i) {
        FindStale(t.GetChild(i), stale, checked);
    }
}

::testing::AssertionResult NoStaleRect(HeadlessRunner& run, const char* when) {
    std::string stale;
    int checked = 0;
    for (Transform* root : run.scene().roots()) {
        FindStale(*root, stale, checked);
    }
    if (checked < 100) {
        return ::testing::AssertionFailure() << when << ": only " << checked << " rectangles";
    }
    if (!stale.empty()) {
        return ::testing::AssertionFailure() << when << ": stale " << stale;
    }
    return ::testing::AssertionSuccess();
}

TEST(KeptLayout, EveryKeptRectangleIsTheOneWorkedOutAfreshThroughThePlay) {
    HeadlessRunner run;
    const FarmConfig config = FarmConfig::Load(fs::path(VELMORA_SOURCE_DIR) / "assets" / "config");
    PrivacePanel::SetFirstNeedShow(false);
    HeardTheTutorial();
    for (int i = 0; i < 6; ++i) {
        PlayerPrefs::SetInt("FieldData" + std::to_string(i) + "IsOpen", 1);
    }
    PlayerPrefs::SetString("PlayerCoints", "123456789012345678");
    StartPanel::isFirst = true;
    run.LoadScene("Farm", [&config](Scene& scene) { FarmScene::Build(scene, config); });
    run.RunFrames(10);
    EXPECT_TRUE(NoStaleRect(run, "the start screen"));
    ASSERT_TRUE(Tapped(run, "startButton"));
    run.RunFrames(40);
    EXPECT_TRUE(NoStaleRect(run, "the farm"));

    ASSERT_TRUE(Tapped(run, "shopButton"));
    run.RunFrames(30);
    EXPECT_TRUE(NoStaleRect(run, "the shop"));
    ASSERT_TRUE(Dragged(run, "coinPane/offer2", "coinPane/offer0", 20));
    run.RunFrames(10);
    EXPECT_TRUE(NoStaleRect(run, "the coin row slid"));
    ASSERT_TRUE(Tapped(run, "coinPane/offer2/payButton"));
    run.RunFrames(10);
    EXPECT_TRUE(NoStaleRect(run, "an offer bought"));
    ASSERT_TRUE(Tapped(run, "ShopPanel/closeButton"));
    run.RunFrames(30);

    ASSERT_TRUE(Tapped(run, "upgradeSwitch"));
    run.RunFrames(20);
    ASSERT_TRUE(Tapped(run, "selectMaxButton"));
    run.RunFrames(5);
    EXPECT_TRUE(NoStaleRect(run, "the upgrade mode"));
    ASSERT_TRUE(Tapped(run, "upgradeCloseButton"));
    run.RunFrames(20);

    ASSERT_TRUE(Tapped(run, "settingsButton"));
    run.RunFrames(20);
    ASSERT_TRUE(Tapped(run, "languageButton"));  // every label's text, and so its size, changes
    run.RunFrames(5);
    EXPECT_TRUE(NoStaleRect(run, "the settings in another language"));
    ASSERT_TRUE(Tapped(run, "settingsCloseButton"));
    run.RunFrames(20);

    struct RestoreScreen {
        ~RestoreScreen() { Screen::SetSize(1080, 1920); }
    } restore;
    Screen::SetSize(1080, 2340);  // the window turned into a taller phone's shape
    run.RunFrames(3);
    EXPECT_TRUE(NoStaleRect(run, "a new screen shape"));
    run.ReloadScene();
    run.RunFrames(5);
    EXPECT_TRUE(NoStaleRect(run, "the scene built again"));
}

}  // namespace
