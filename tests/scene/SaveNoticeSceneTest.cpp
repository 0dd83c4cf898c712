// Saving that stops while the player plays (the disk fills up) and works again later, as the
// player meets it on the real farm with its real save: the message box says each once, in the
// player's language, and the progress made meanwhile is in the save at the end.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FarmSceneSupport.h"
#include "ScreenTestSupport.h"
#include "platform/engine/l10n/Localization.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreTestSupport.h"
#include "scene/FarmScene.h"
#include "scene/ScreenBuilder.h"
#include "ui/PublicCanvas.h"
#include "ui/StartPanel.h"

namespace {

using Told = SettingsStore::Notice::Kind;

class SaveNoticeScene : public ::testing::TestWithParam<const char*> {
protected:
    SaveNoticeScene() {
        Localization::SetLanguage(GetParam());
        config = LoadFarmWithBuiltArt();
        StartPanel::isFirst = true;
        SqliteStore::Options options;
        options.path = folder.File("save.db");
        options.log = [](StoreLog::Level, std::string_view) {};
        store = std::make_unique<SqliteStore>(std::move(options));
        store->SetInt("PrivacyFirstNeedShow", 0);
        HeardTheTutorial(*store);
        store->Save();
        PlayerPrefs::Use(store.get());
    }
    ~SaveNoticeScene() override {
        PlayerPrefs::Use(nullptr);
        Localization::Reset();
        Resources::Clear();
    }

    // The notice as the player's language has it (English has a text of its own).
    std::string Said(Told kind) {
        const char* chinese = PublicCanvas::SaveNoticeText(kind);
        const std::string said(Localization::GetText(chinese));
        EXPECT_EQ(said == chinese, std::string(GetParam()) == "Chinese") << said;
        return said;
    }
    void Shoot(const std::string& name) {
        ShootScene(renderer, std::string(GetParam()) == "English" ? name + "-english" : name);
    }

    storetest::TempFolder folder;
    FarmConfig config;
    std::unique_ptr<SqliteStore> store;
    std::unique_ptr<OffscreenRenderer> renderer;
};

TEST_P(SaveNoticeScene, SavingThatStopsAndWorksAgainIsToldOnceEach) {
    HeadlessOptions options = PhoneScreen();
    options.ownStore = false;
    {
        HeadlessRunner run(options);
        run.LoadScene("Farm", [this](Scene& scene) { FarmScene::Build(scene, config); });
        run.RunFrames(10);
        ASSERT_TRUE(Tapped(run, ScreenBuilder::kStartButton));
        run.RunFrames(60);
        ASSERT_TRUE(Hidden("PopUpPanel")) << "nothing to tell while saving works";

        // The disk is full: the clock's stamp, saved every second, cannot be written.
        auto full = std::make_unique<storetest::FileSizeLimit>(1);
        run.RunFrames(90);
        full.reset();  // for the picture, taken between two frames
        EXPECT_EQ(ShownText("PopUpPanel/showText"), Said(Told::SavingStopped));
        Shoot("save-stopped");
        full = std::make_unique<storetest::FileSizeLimit>(1);
        ASSERT_TRUE(Tapped(run, "PopUpPanel/closeButton"));
        run.RunFrames(240);  // saving fails on, every frame
        EXPECT_TRUE(Hidden("PopUpPanel")) << "told once, not once a failure";
        EXPECT_GT(store->GetStats().failedCommits, 100);
        full.reset();  // room again
        run.RunFrames(90);
        EXPECT_EQ(ShownText("PopUpPanel/showText"), Said(Told::SavingResumed));
        Shoot("save-resumed");
        ASSERT_TRUE(Tapped(run, "PopUpPanel/closeButton"));
        run.RunFrames(240);
        EXPECT_TRUE(Hidden("PopUpPanel"));
    }
    const std::string stamp = store->GetString("LastTimeDate", "");
    store->Close();
    EXPECT_TRUE(store->UnsavedReason().empty()) << store->UnsavedReason();
    storetest::RawDb raw(folder.File("save.db"));
    EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'LastTimeDate'"), stamp);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, SaveNoticeScene, ::testing::Values("Chinese", "English"));

}  // namespace
