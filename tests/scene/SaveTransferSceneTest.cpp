// Moving the farm to another device as a player meets it in the settings, on the real farm
// with its real save and the desktop's way of carrying it (a file beside the save):
// 导出存档 writes the whole save and says where; 导入存档 refuses every text that is not a whole,
// sound save of this game with a message saying why and changes nothing; a good one replaces
// the farm only after the player says so, with the save before it kept as a copy, and gives
// the very farm that was exported.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FarmSceneSupport.h"
#include "ScreenTestSupport.h"
#include "platform/engine/l10n/Localization.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/store/FileSaveCarrier.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SaveCarrier.h"
#include "platform/store/SaveText.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreTestSupport.h"
#include "scene/FarmScene.h"
#include "scene/ScreenBuilder.h"
#include "scene/SettingsLayout.h"
#include "services/AnalyticsHelper.h"
#include "ui/SaveTransfer.h"
#include "ui/StartPanel.h"

namespace {

using Problem = SaveText::Problem;
// Every value of a save as text, by key (what the farm is made of).
using Values = std::map<std::string, std::string>;

Values ValuesOf(SettingsStore& store) {
    Values values;
    for (const std::string& key : store.Keys()) {
        values[key] = store.Peek(key)->text;
    }
    return values;
}

// The values but those a running farm writes by itself as time passes: the clock's stamp, the
// time played, the coins the fields produce.
Values Settled(Values values) {
    for (auto it = values.begin(); it != values.end();) {
        const std::string& key = it->first;
        const bool ticking = key == "LastTimeDate" || key == "StatPlaySeconds" ||
                             key.find("currentCoin") != std::string::npos;
        it = ticking ? values.erase(it) : std::next(it);
    }
    return values;
}

Values Settled(SettingsStore& store) {
    return Settled(ValuesOf(store));
}

// One row, sealed with the right checksum: well formed, whatever it says.
std::string Sealed(const std::string& row) {
    const std::string text = "velmora-save 1\n" + row + "\n";
    char checksum[32];
    std::snprintf(checksum, sizeof checksum, "crc32 %08x\n", SaveText::Crc32(text));
    return text + checksum;
}

// A farm played for a while: coins, seeds, three open fields with animals, a bought buff,
// the tutorial heard, a chosen notation.
void PlayedFarm(SettingsStore& store) {
    store.SetInt("PrivacyFirstNeedShow", 0);
    HeardTheTutorial(store);
    store.SetString("PlayerCoints", "987654321");
    store.SetString("PlayerTotalCoints", "5987654321");
    store.SetString("PlayerSeeds", "12");
    store.SetFloat("shopSeedPer", 0.03f);
    for (int id = 0; id < 3; ++id) {
        store.SetInt("FieldData" + std::to_string(id) + "IsOpen", 1);
        store.SetInt("FieldData" + std::to_string(id) + "SeedCount", 5 + id);
    }
    store.SetInt("HaveGetField0AutoProduce500", 1);
}

class SaveTransferScene : public ::testing::Test {
protected:
    SaveTransferScene() {
        config = LoadFarmWithBuiltArt();
        StartPanel::isFirst = true;
        store = Open(here);
        store->SetInt("PrivacyFirstNeedShow", 0);
        HeardTheTutorial(*store);
        store->SetString("PlayerCoints", "15");
        store->SetInt(AnalyticsHelper::kUploadKey, 1);
        store->Save();
        PlayerPrefs::Use(store.get());
        SaveCarrier::Use(&carrier);
    }
    ~SaveTransferScene() override {
        SaveCarrier::Use(nullptr);
        PlayerPrefs::Use(nullptr);
        Localization::Reset();
        Resources::Clear();
    }

    static std::unique_ptr<SqliteStore> Open(const storetest::TempFolder& folder) {
        SqliteStore::Options options;
        options.path = folder.File("save.db");
        options.log = [](StoreLog::Level, std::string_view) {};
        return std::make_unique<SqliteStore>(std::move(options));
    }

    HeadlessRunner& Run() {
        HeadlessOptions options = PhoneScreen();
        options.ownStore = false;
        run = std::make_unique<HeadlessRunner>(options);
        run->LoadScene("Farm", [this](Scene& scene) { FarmScene::Build(scene, config); });
        run->RunFrames(10);
        EXPECT_TRUE(Tapped(*run, ScreenBuilder::kStartButton));
        run->RunFrames(60);
        EXPECT_TRUE(Tapped(*run, SettingsLayout::kGearButton));
        run->RunFrames(40);
        return *run;
    }
    void Tap(const char* name, int frames = 40) {
        ASSERT_TRUE(Tapped(*run, name));
        run->RunFrames(frames);
    }
    std::string Said(const char* key) { return std::string(Localization::GetText(key)); }
    // The message box says `header` and then the file's path, in lines it can hold.
    ::testing::AssertionResult ToldPath(const std::string& header, const std::string& path) {
        const std::string shown = ShownText("PopUpPanel/showText");
        if (shown.rfind(header + "\n", 0) != 0) {
            return ::testing::AssertionFailure() << "the box says '" << shown << "'";
        }
        std::string joined;
        std::size_t start = header.size() + 1;
        for (std::size_t end; start <= shown.size(); start = end + 1) {
            end = std::min(shown.find('\n', start), shown.size());
            if (end - start > 30) {
                return ::testing::AssertionFailure() << "a line too long for the box: " << shown;
            }
            joined += shown.substr(start, end - start);
        }
        if (joined != path) {
            return ::testing::AssertionFailure() << "the path shown is '" << joined << "'";
        }
        return ::testing::AssertionSuccess();
    }
    std::string Refusal(Problem problem) {
        return Said(SaveTransfer::ProblemText(problem)) + "\n" + Said("现在的农场没有任何改动。");
    }
    void Shoot(const std::string& name) { ShootScene(renderer, name); }

    storetest::TempFolder here;
    FileSaveCarrier carrier{here.path};
    FarmConfig config;
    std::unique_ptr<SqliteStore> store;
    std::unique_ptr<HeadlessRunner> run;
    std::unique_ptr<OffscreenRenderer> renderer;
};

}  // namespace

TEST_F(SaveTransferScene, ExportWritesTheWholeSaveBesideItAndSaysWhere) {
    Run();
    EXPECT_EQ(ShownText("exportSaveButton"), "导出");
    EXPECT_EQ(ShownText("importSaveButton"), "导入");
    Shoot("settings-save-transfer");
    Tap(SettingsLayout::kExportButton);
    EXPECT_TRUE(ToldPath("存档已导出到这个文件：", carrier.path()));
    Shoot("save-exported");

    const SaveText::Reading exported =
        SaveText::Read(storetest::ReadBytes(here.File(FileSaveCarrier::kFileName)));
    ASSERT_TRUE(exported) << exported.detail;
    Values written;
    for (const SaveText::Row& row : exported.rows) {
        written[row.key] = row.value.text;
    }
    // The consent to uploads stays on this device; everything else goes, the clock's stamp too.
    EXPECT_EQ(written.count(AnalyticsHelper::kUploadKey), 0u);
    EXPECT_EQ(written.count("LastTimeDate"), 1u);
    EXPECT_EQ(written.at("PlayerCoints"), "15");
    Values saved = Settled(*store);
    EXPECT_EQ(saved.erase(AnalyticsHelper::kUploadKey), 1u);
    EXPECT_EQ(Settled(written), saved);
}

TEST_F(SaveTransferScene, AnExportThatCannotBeWrittenSaysSo) {
    // The file's place is a folder: nothing can be written there, and the player is not told
    // that it was.
    std::filesystem::create_directory(carrier.path());
    Run();
    Tap(SettingsLayout::kExportButton);
    EXPECT_EQ(ShownText("PopUpPanel/showText"), "存档没能导出。");
    EXPECT_TRUE(std::filesystem::is_directory(carrier.path()));
    EXPECT_FALSE(std::filesystem::exists(carrier.path() + ".new"));
}

TEST_F(SaveTransferScene, TextsThatAreNotAWholeSoundSaveAreRefusedAndChangeNothing) {
    MemoryStore other;
    PlayedFarm(other);
    const std::string good = SaveTransfer::ExportText(other);
    std::string flipped = good;
    flipped[good.find("987654321")] ^= 0x01;
    const std::string newer = "velmora-save 2\n" + good.substr(good.find('\n') + 1);
    struct Case {
        const char* what;
        std::string text;
        Problem problem;
    };
    const std::vector<Case> cases = {
        {"cut short", good.substr(0, good.size() / 2), Problem::Cut},
        {"a flipped bit", flipped, Problem::Damaged},
        {"another game's", "{\"PlayerCoints\": \"999999999999\"}", Problem::Foreign},
        {"a newer game's", newer, Problem::Newer},
        {"ten megabytes", std::string(std::size_t{10} * 1024 * 1024, 'A'), Problem::TooLong},
        {"nothing", "\n", Problem::Empty},
        {"the coins as a number", Sealed("int PlayerCoints 999999"), Problem::Malformed},
        {"a field opened by a text", Sealed("text FieldData0IsOpen 1"), Problem::Malformed},
    };
    Run();
    const Values before = Settled(*store);
    for (const Case& c : cases) {
        storetest::WriteBytes(carrier.path(), c.text);
        Tap(SettingsLayout::kImportButton);
        EXPECT_EQ(ShownText("PopUpPanel/showText"), Refusal(c.problem)) << c.what;
        EXPECT_TRUE(Hidden("ConfirmPopup")) << c.what;
        if (c.problem == Problem::Damaged) {
            Shoot("save-import-refused");
        }
        Tap("PopUpPanel/closeButton", 10);
        run->RunFrames(30);
        EXPECT_EQ(Settled(*store), before) << c.what;
    }
    // With no file there, the player is told where to put one.
    std::filesystem::remove(carrier.path());
    Tap(SettingsLayout::kImportButton);
    EXPECT_TRUE(ToldPath("没有找到要导入的存档文件。请把导出的文件放在这里：", carrier.path()));
    EXPECT_EQ(Settled(*store), before);
    EXPECT_FALSE(std::filesystem::exists(here.File("save.db.before-import")));
}

TEST_F(SaveTransferScene, AGoodSaveReplacesTheFarmOnlyOnceThePlayerSaysSoKeepingTheOldOne) {
    MemoryStore other;
    PlayedFarm(other);
    other.SetInt(AnalyticsHelper::kUploadKey, 0);
    storetest::WriteBytes(carrier.path(), SaveTransfer::ExportText(other));
    Run();
    const Values before = Settled(*store);

    Tap(SettingsLayout::kImportButton);
    ASSERT_TRUE(Shown("ConfirmPopup"));
    EXPECT_EQ(ShownText("ConfirmPopup/showText"),
              "用导入的存档替换现在的农场吗？\n金币 987.6M  种子 12  田地 3/9\n现在的存档会另外保留"
              "一份备份。");
    EXPECT_EQ(ShownText("ConfirmPopup/confirmButton"), "替换");
    EXPECT_EQ(ShownText("ConfirmPopup/cancelButton"), "取消");
    Shoot("save-import-confirm");
    Tap("ConfirmPopup/cancelButton");
    EXPECT_TRUE(Hidden("ConfirmPopup"));
    EXPECT_EQ(Settled(*store), before);
    // The back key is a no as well.
    Tap(SettingsLayout::kImportButton);
    run->PressKey("Escape");
    run->RunFrames(30);
    EXPECT_TRUE(Hidden("ConfirmPopup"));
    EXPECT_EQ(Settled(*store), before);

    Tap(SettingsLayout::kImportButton);
    Tap("ConfirmPopup/confirmButton", 1);
    // Under the cover the old farm still runs: the save is replaced only once it is gone, so
    // nothing of it can write over the imported one.
    EXPECT_EQ(store->GetString("PlayerCoints", ""), "15");
    run->RunFrames(90);
    // The imported farm is on screen, and the player is told.
    EXPECT_EQ(ShownText("coinText"), "987.6M");
    EXPECT_EQ(ShownText("seedText"), "12");
    EXPECT_TRUE(Hidden("FieldPane2/lockPane"));
    EXPECT_TRUE(Shown("FieldPane3/lockPane"));
    EXPECT_EQ(ShownText("TipPanel/showText"), "存档已导入。");
    Shoot("save-imported");
    EXPECT_EQ(store->GetString("PlayerSeeds", ""), "12");
    // This device's consent stays as it was.
    EXPECT_EQ(store->GetInt(AnalyticsHelper::kUploadKey, -1), 1);
    // The farm before the import is kept beside the save, whole.
    SqliteStore::Options kept;
    kept.path = here.File("save.db.before-import");
    kept.log = [](StoreLog::Level, std::string_view) {};
    SqliteStore old(kept);
    EXPECT_EQ(old.GetString("PlayerCoints", ""), "15");
    EXPECT_EQ(old.GetInt("FieldData1IsOpen", 0), 0);
}

TEST_F(SaveTransferScene, AFarmExportedAndImportedElsewhereIsTheSameFarm) {
    PlayedFarm(*store);
    store->SetString("SettingNotation", "Scientific");
    store->Save();
    Run();
    Tap(SettingsLayout::kCloseButton);
    // What the player sees of the farm: the counters (in the chosen notation) and which fields
    // are open.
    const auto seen = [] {
        std::map<std::string, std::string> farm;
        for (const char* name : {"coinText", "seedText", "speedText"}) {
            farm[name] = ShownText(name);
        }
        for (int id = 0; id < 9; ++id) {
            const std::string lock = "FieldPane" + std::to_string(id) + "/lockPane";
            farm[lock] = UIQuery::IsHidden(lock) ? "open" : "locked";
        }
        return farm;
    };
    const std::map<std::string, std::string> farm = seen();
    EXPECT_EQ(farm.at("FieldPane2/lockPane"), "open");
    EXPECT_EQ(farm.at("FieldPane3/lockPane"), "locked");
    ASSERT_TRUE(Tapped(*run, SettingsLayout::kGearButton));
    run->RunFrames(40);
    Tap(SettingsLayout::kExportButton);
    const std::string text = storetest::ReadBytes(carrier.path());
    const Values exported = Settled(*store);
    run.reset();
    PlayerPrefs::Use(nullptr);
    store.reset();

    // Another device: a fresh save, a farm of its own, and the text put beside its save.
    storetest::TempFolder there;
    FileSaveCarrier carried(there.path);
    SaveCarrier::Use(&carried);
    store = Open(there);
    store->SetInt("PrivacyFirstNeedShow", 0);
    HeardTheTutorial(*store);
    store->Save();
    PlayerPrefs::Use(store.get());
    storetest::WriteBytes(carried.path(), text);
    StartPanel::isFirst = true;
    Run();
    Tap(SettingsLayout::kImportButton);
    Tap("ConfirmPopup/confirmButton", 90);
    EXPECT_EQ(seen(), farm);
    Values imported = Settled(*store);
    Values want = exported;
    // What each device keeps of its own.
    imported.erase(AnalyticsHelper::kUploadKey);
    want.erase(AnalyticsHelper::kUploadKey);
    EXPECT_EQ(imported, want);
}

TEST_F(SaveTransferScene, TheMessagesAreInThePlayersLanguage) {
    store->SetString("SettingLanguage", "English");
    store->Save();
    Run();
    EXPECT_EQ(ShownText("exportSaveButton"), "Export");
    EXPECT_EQ(ShownText("exportSaveButtonLabel"), "Export Save");
    storetest::WriteBytes(carrier.path(), "velmora-save 1\nint FieldData0IsOpen 1\n");
    Tap(SettingsLayout::kImportButton);
    EXPECT_EQ(ShownText("PopUpPanel/showText"),
              "This save is incomplete: it may not have been copied whole.\nYour farm has not "
              "changed.");
    EXPECT_EQ(ShownText("PopUpPanel/closeButton"), "OK");
    Shoot("save-import-refused-english");
}
