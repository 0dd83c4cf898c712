/*
 * Checks the farm's content files and its save on disk. The FarmConfigTest cases load the shipped
 * files and then feed altered or hand-written text to the parsers, expecting a ContentError that
 * carries the right line and a telling phrase. The FarmSceneTest case plays the farm over a
 * SqliteStore, closes it, and builds a second run on the same file to compare the values. In that
 * case PlayerPrefs must point at the store before a runner is made, and the runner must be gone
 * before the store closes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "economy/ContentError.h"
#include "economy/DataManager.h"
#include "economy/FieldGroupManager.h"
#include "economy/FieldUnit.h"
#include "economy/PlayerDataManager.h"
#include "economy/ShopCoinDataManager.h"
#include "events/GuideHintManager.h"
#include "events/GuideManager.h"
#include "numbers/StringMath.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SqliteStore.h"
#include "scene/FarmConfig.h"
#include "scene/FarmScene.h"

namespace fs = std::filesystem;

namespace {

// Points into the source tree, so the line numbers expected below are those of the shipped files:
// adding or moving a line in one of them can mean changing the tests too.
fs::path ShippedConfig() {
    return fs::path(VELMORA_SOURCE_DIR) / "assets" / "config";
}

// Empties the folder on each call, so a save left by an earlier run of the tests cannot leak in.
// Call it once per test: a second call between the two runs of the restart test would delete the
// save it is about to reopen.
fs::path TempDir(const std::string& name) {
    fs::path dir = fs::path(VELMORA_TEST_BINARY_DIR) / "farm_scene_tmp" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The same folder gives the same save.db, which is how the second store of the restart test finds
// what the first one wrote.
SqliteStore::Options SaveAt(const fs::path& dir) {
    SqliteStore::Options options;
    options.path = (dir / "save.db").string();
    return options;
}

}  // namespace

TEST(FarmConfigTest, TheShippedContentLoads) {
    FarmConfig config = FarmConfig::Load(ShippedConfig());
    ASSERT_EQ(config.fields.size(), 9u);
    EXPECT_EQ(config.fields[0].unLockPrice, "0");  // a new player opens the first field for free
    EXPECT_EQ(config.autoProduceList.size(), 9u);
    EXPECT_FALSE(config.coinBuffUnitList.empty());
}

TEST(FarmConfigTest, BadRecordsAreReportedWithFileAndLine) {
    // Read as raw text rather than parsed, so that each case can damage a copy of the real file
    // and leave the rest of it as shipped.
    const std::string fields = [] {
        std::ifstream in(ShippedConfig() / "fields.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    struct Case {
        std::string from, to;
        int line;
        const char* words;
    };
    // Marks are case-sensitive ("25.00K" passes, "25.00k" does not), and 1e500 is beyond what a
    // double can hold, about 1.8e308. The extra 3 makes ten entries of the nine. Apart from the
    // unclosed list, each case is wrong in its content while the text is still JSON.
    for (const Case& c :
         {Case{"\"25.00K\"", "\"25.00k\"", 6, "mark number"}, Case{"12.0", "-12.0", 9, "above 0"},
          Case{"\"name\": \"小鸡\"", "\"nom\": \"小鸡\"", 4, "name"},
          Case{"\"fields\": [", "\"fields\": [ 3, ", 1, "nine fields"},
          Case{"]\n}", "\n}", 14, "JSON"}, Case{"20.0", "1e500", 12, "out of range"},
          Case{"\"18.00B\"", "\"1000000000000000000000000000000000\"", 12, "needs a mark"}}) {
        std::string text = fields;
        // Only the first match is changed, so the text to replace has to occur first in the record
        // whose line the case expects.
        const std::size_t at = text.find(c.from);
        // Stops with the text that was not found; without this, replace would throw out_of_range
        // for npos once the shipped file no longer held it.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        try {
            FarmConfig::ParseFields(text, "fields.json");
            // Reached only when the parser returned normally. An exception of another type passes
            // the catch below and fails the test as well.
            ADD_FAILURE() << "accepted " << c.to;
        } catch (const ContentError& error) {
            EXPECT_EQ(error.line(), c.line) << c.to << ": " << error.what();
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.words));
            EXPECT_THAT(error.what(), ::testing::StartsWith("fields.json:"));
        }
    }
    // A value that reads like the list's key is not the list: lines still count from it.
    std::string valueLikeKey = fields;
    // The 12 characters replaced are the key, the colon, the space and the value's opening quote.
    // The new text ends by opening the value of "y", which takes over the old comment's words, so
    // the JSON stays whole and no line moves.
    valueLikeKey.replace(valueLikeKey.find("\"comment\": \""), 12,
                         "\"comment\": \"fields\", \"x\": 0, \"y\": \"");
    // Replaces the 8 characters of the key, its colon and the space, leaving the animal's name as
    // the value of "nom". The error must then be on that record's own line, 5.
    valueLikeKey.replace(valueLikeKey.find("\"name\": \"小兔\""), 8, "\"nom\":");
    try {
        FarmConfig::ParseFields(valueLikeKey, "fields.json");
        ADD_FAILURE() << "accepted a field without its animal's name";
    } catch (const ContentError& error) {
        EXPECT_EQ(error.line(), 5) << error.what();
    }
    // ParseCoinShop fills a config handed to it instead of returning one. The cases share this
    // one, as nothing reads it afterwards.
    FarmConfig into;
    const std::string shop = [] {
        std::ifstream in(ShippedConfig() / "coin_shop.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    for (const Case& c :
         {Case{"[] }", R"([{"buffType": "Profit", "buffValue": "x2", "payValue": "1K"}] })", 15,
               "does not suit Profit"},
          Case{"[] }", R"([{"buffType": "GetSeed", "buffValue": 25, "payValue": "1K"}] })", 15,
               "must be a text"},
          Case{"\"Field3\", \"payValue\": \"1.2M\"", "\"Field3\", \"payValue\": \"1.2m\"", 7,
               "mark number"}}) {
        std::string text = shop;
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        try {
            FarmConfig::ParseCoinShop(text, "coin_shop.json", into);
            ADD_FAILURE() << "accepted " << c.to;
        } catch (const ContentError& error) {
            EXPECT_EQ(error.line(), c.line) << c.to << ": " << error.what();
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.words));
        }
    }
    // Both lists are present here but empty, and that alone is refused.
    EXPECT_THROW(FarmConfig::ParseCoinShop(R"({"autoProduceList": [], "coinBuffUnitList": []})",
                                           "c.json", into),
                 ContentError);
}

TEST(FarmConfigTest, VisitorsNeedAnEnglishNameOrTheContentIsRefused) {
    EXPECT_FALSE(FarmConfig::Load(ShippedConfig()).npcEnglishNameText.empty());
    EXPECT_NO_THROW(FarmConfig::CheckEnglishNames("Buttercup\n", "names.txt"));
    for (const char* names : {"", "\n  \r\n\t"}) {
        try {
            FarmConfig::CheckEnglishNames(names, "npc_names_english.txt");
            ADD_FAILURE() << "accepted a list without a name";
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), ::testing::StartsWith("npc_names_english.txt:1"));
        }
    }
}

TEST(FarmConfigTest, TheTutorialsLinesAreReadPerStepAndBadOnesReportedAtTheirLine) {
    const FarmConfig shipped = FarmConfig::Load(ShippedConfig());
    // An assertion that stops the test, because the loop below indexes the list by step.
    ASSERT_EQ(shipped.guide.size(), static_cast<std::size_t>(GuideManager::kStepCount));
    for (int step = 0; step < GuideManager::kStepCount; ++step) {
        EXPECT_FALSE(shipped.guide[static_cast<std::size_t>(step)].talk.empty())
            << GuideManager::StepName(static_cast<GuideManager::Step>(step));
    }

    const std::string good =
        "{\"units\": [\n"
        "  {\"step\": \"Shop\", \"talk\": [\"a\", \"b\"], \"voice\": [\"v\"]}\n"
        "]}";
    // The result has a place for each step, listed or not, so it is indexed by the step's number
    // and not by the order of the units. Two lines with one voice are accepted: voices may be
    // fewer than lines.
    const std::vector<FarmConfig::GuideLines> read = FarmConfig::ParseGuide(good, "guide.json");
    ASSERT_EQ(read.size(), static_cast<std::size_t>(GuideManager::kStepCount));
    EXPECT_EQ(read[static_cast<std::size_t>(GuideManager::Step::Shop)].talk,
              (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(read[static_cast<std::size_t>(GuideManager::Step::Shop)].voice,
              (std::vector<std::string>{"v"}));
    EXPECT_TRUE(read[0].talk.empty()) << "a step not listed says nothing";

    struct Case {
        const char* second;  // the second unit, on line 3
        const char* words;
    };
    for (const Case& c : {
             Case{R"({"step": "Shopping", "talk": ["a"]})", "no tutorial step"},
             Case{R"({"step": "Shop", "talk": ["a"]})", "listed twice"},
             Case{R"({"step": "Npc", "talk": "a"})", "list of texts"},
             Case{R"({"step": "Npc"})", "list of texts"},
             Case{R"({"step": "Npc", "talk": ["a", ""]})", "not empty"},
             Case{R"({"step": "Npc", "talk": ["a", 3]})", "not empty"},
             Case{R"({"step": "Npc", "talk": ["a"], "voice": ["x", "y"]})", "more voice"},
             Case{R"({"talk": ["a"]})", "\"step\""},
         }) {
        const std::string text =
            "{\"units\": [\n"
            "  {\"step\": \"Shop\", \"talk\": [\"a\"]},\n  " +
            std::string(c.second) + "\n]}";
        try {
            FarmConfig::ParseGuide(text, "guide.json");
            ADD_FAILURE() << "accepted " << c.second;
        } catch (const ContentError& error) {
            EXPECT_EQ(error.line(), 3) << c.second << ": " << error.what();
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.words)) << c.second;
        }
    }
    // The first text is valid JSON without the "units" list; the second breaks off inside it.
    EXPECT_THROW(FarmConfig::ParseGuide("{\"lines\": []}", "guide.json"), ContentError);
    EXPECT_THROW(FarmConfig::ParseGuide("{\"units\": [", "guide.json"), ContentError);
}

// The helper's hints past the tutorial: one line per kind, at the kind's index; a bad record
// names its line.
TEST(FarmConfigTest, TheHelpersHintLinesAreReadByKindAndBadOnesNameTheirLine) {
    const std::vector<std::string> read = FarmConfig::ParseGuideHints(
        "{\"hints\": [\n  {\"kind\": \"MaxBatch\", \"talk\": \"m\"}\n]}", "guide_hints.json");
    ASSERT_EQ(read.size(), static_cast<std::size_t>(GuideHintManager::kHintCount));
    EXPECT_EQ(read[static_cast<std::size_t>(GuideHintManager::Hint::MaxBatch)], "m");
    EXPECT_TRUE(read[static_cast<std::size_t>(GuideHintManager::Hint::Sell)].empty())
        << "a kind not listed has its hand alone";

    struct Case {
        const char* second;  // the second record, on line 3
        const char* words;
    };
    // "None" is refused just like an unknown kind, so a record cannot give it a line. Here "talk"
    // is a single text, and the list that the tutorial's units use is an error.
    for (const Case& c : {
             Case{R"({"kind": "None", "talk": "a"})", "no hint"},
             Case{R"({"kind": "Selling", "talk": "a"})", "no hint"},
             Case{R"({"kind": "MaxBatch", "talk": "b"})", "listed twice"},
             Case{R"({"kind": "Sell", "talk": ""})", "not be empty"},
             Case{R"({"kind": "Sell", "talk": ["a"]})", "\"talk\""},
             Case{R"({"talk": "a"})", "\"kind\""},
         }) {
        const std::string text = "{\"hints\": [\n  {\"kind\": \"MaxBatch\", \"talk\": \"m\"},\n  " +
                                 std::string(c.second) + "\n]}";
        try {
            FarmConfig::ParseGuideHints(text, "guide_hints.json");
            ADD_FAILURE() << "accepted " << c.second;
        } catch (const ContentError& error) {
            EXPECT_EQ(error.line(), 3) << c.second << ": " << error.what();
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.words)) << c.second;
        }
    }
    // The shipped table has a line for every kind.
    const FarmConfig shipped = FarmConfig::Load(ShippedConfig());
    // Starts at 1, so the entry at index 0 is not required to have a line.
    for (int kind = 1; kind < GuideHintManager::kHintCount; ++kind) {
        EXPECT_FALSE(shipped.guideHints[static_cast<std::size_t>(kind)].empty())
            << GuideHintManager::HintName(static_cast<GuideHintManager::Hint>(kind));
    }
}

TEST(FarmSceneTest, ASaveOnDiskKeepsEveryValueAcrossARestart) {
    const fs::path dir = TempDir("restart");
    const FarmConfig config = FarmConfig::Load(ShippedConfig());
    std::map<std::string, std::string> before;
    std::int64_t clock = ManualClock::DefaultStartTicks;
    {
        // The inner block ends the runner while this store is still open and in use by
        // PlayerPrefs; only then is the store closed.
        SqliteStore store(SaveAt(dir));
        PlayerPrefs::Use(&store);
        {
            HeadlessOptions options;
            // The run is to work on the SqliteStore given to PlayerPrefs above, not on a store of
            // its own.
            options.ownStore = false;
            HeadlessRunner run(options);
            run.LoadScene("Farm", [&](Scene& scene) { FarmScene::Build(scene, config); });
            run.RunFrame();
            FieldGroupManager& group = *FieldGroupManager::Instance();
            FieldUnit& field = *group.unitList[0];
            field.SetOpen();
            // Long enough for the period ending at 2 s and too short for the one ending at 4 s, so
            // the field has exactly one yield to collect: the "2" expected below.
            run.RunSeconds(2.1);  // one 2 s period
            field.GetCoin();
            EXPECT_EQ(PlayerDataManager::PlayerCoins(), "2");
            PlayerDataManager::AddCoin("1000");
            // Taken before the seed count goes up, so that the seed is paid for at the price shown
            // before buying it. The 2 + 1000 = 1002 coins must cover it, as the result of the
            // subtraction is used without a check.
            std::string price = field.fieldData->GetCurrentSeedPrice();
            PlayerDataManager::SetPlayerCoins(
                *StringMath::GetStringSub(PlayerDataManager::PlayerCoins(), price));
            field.fieldData->SetSeedCount(field.fieldData->SeedCount() + 1);
            DataManager::Instance()->shopCoinData->autoProduceList[0]->Buy();
            // Room for 300 periods of 2 s with no further GetCoin, so the coins pile up on the
            // field and leave a sizeable uncollected amount to be saved.
            run.RunSeconds(600.0);
            EXPECT_GT(field.fieldData->currentCoin().size(), 2u);
            for (const char* key :
                 {"PlayerCoints", "PlayerTotalCoints", "FieldData0currentCoin", "LastTimeDate"}) {
                before[key] = PlayerPrefs::GetString(key, "?");
            }
            before["SeedCount"] = std::to_string(PlayerPrefs::GetInt("FieldData0SeedCount", 0));
            // Read last, after all the play, so the second run can start at the very moment this
            // one stopped.
            clock = run.clock().UtcNowTicks();
        }
        // Closed before the same file is opened again below, and PlayerPrefs lets go of the store
        // before it is destroyed at the end of the block.
        store.Close();
        PlayerPrefs::Use(nullptr);
    }
    SqliteStore store(SaveAt(dir));
    PlayerPrefs::Use(&store);
    {
        HeadlessOptions options;
        options.ownStore = false;
        options.startUtcTicks = clock;  // restarted at once: no time away
        HeadlessRunner run(options);
        run.LoadScene("Farm", [&](Scene& scene) { FarmScene::Build(scene, config); });
        // Compared before the first frame is run, so that new production cannot change the coins
        // lying on the field. SeedCount is skipped because it is stored as an integer under
        // another key; it is checked through the field below.
        for (const auto& [key, value] : before) {
            if (key != "SeedCount" && key != "LastTimeDate") {
                EXPECT_EQ(PlayerPrefs::GetString(key, "?"), value) << key;
            }
        }
        run.RunFrame();
        FieldData& field = FieldGroupManager::Instance()->fieldDataList[0];
        // This run calls neither SetOpen nor Buy, so the open field, its automatic production and
        // its three animals can only come from the save.
        EXPECT_TRUE(field.IsOpen());
        EXPECT_TRUE(field.IsAutoProduce());
        EXPECT_EQ(std::to_string(field.SeedCount()), before["SeedCount"]);
        EXPECT_EQ(PlayerDataManager::PlayerCoins(), before["PlayerCoints"]);
        EXPECT_EQ(PlayerDataManager::PlayerTotalCoins(), before["PlayerTotalCoints"]);
        EXPECT_EQ(FieldGroupManager::Instance()->unitList[0]->animalList.size(), 3u);
    }
    store.Close();
    PlayerPrefs::Use(nullptr);
}
