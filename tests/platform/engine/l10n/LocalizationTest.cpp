#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/LogCapture.h"
#include "platform/engine/Resources.h"
#include "platform/engine/l10n/Localization.h"

namespace fs = std::filesystem;

namespace {

// Tables held in memory under their resource paths; every test starts in Chinese with nothing
// read yet.
class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest() {
        Resources::Clear();
        Localization::Reset();
        Table("Chinese", R"({"开始游戏": "开始游戏", "商店": "商店"})");
        Table("English", R"({"开始游戏": "Start", "商店": "Shop"})");
    }
    ~LocalizationTest() override {
        Resources::Clear();
        Localization::Reset();
    }

    static void Table(const std::string& language, std::string json) {
        Resources::AddText(Localization::TablePath(language), std::move(json));
    }

    LogCapture log;
};

TEST_F(LocalizationTest, ChineseUntilSwitchedThenTheEnglishTexts) {
    EXPECT_EQ(Localization::CurrentLanguage(), "Chinese");
    EXPECT_EQ(Localization::GetText("开始游戏"), "开始游戏");
    EXPECT_TRUE(Localization::SetLanguage("English"));
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_EQ(Localization::GetText("开始游戏"), "Start");
    EXPECT_EQ(Localization::GetText("商店"), "Shop");
    EXPECT_TRUE(Localization::HasText("商店"));
    EXPECT_TRUE(Localization::SetLanguage("Chinese"));
    EXPECT_EQ(Localization::GetText("商店"), "商店");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LocalizationTest, AMissingKeyShowsTheKeyAndIsLoggedOncePerLanguage) {
    ASSERT_TRUE(Localization::SetLanguage("English"));
    EXPECT_FALSE(Localization::HasText("返回"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Localization::GetText("返回"), "返回");
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no English text for \"返回\""));
    // The Chinese table lacks it too: reported again, for that language, once.
    ASSERT_TRUE(Localization::SetLanguage("Chinese"));
    Localization::GetText("返回");
    Localization::GetText("返回");
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    // An empty label has nothing to look up and nothing to report.
    EXPECT_EQ(Localization::GetText(""), "");
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(LocalizationTest, AnUnknownLanguageIsRefusedAndTheLanguageStays) {
    ASSERT_TRUE(Localization::SetLanguage("English"));
    for (const char* name : {"French", "english", "", "Chinese "}) {
        EXPECT_FALSE(Localization::SetLanguage(name)) << name;
        EXPECT_EQ(Localization::CurrentLanguage(), "English") << name;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown language \"French\""));
    EXPECT_FALSE(Localization::IsLanguage("French"));
    EXPECT_TRUE(Localization::IsLanguage("Chinese"));
}

// A damaged or missing table leaves the game readable: its keys show as they are.
TEST_F(LocalizationTest, ABadTableShowsKeysAndSaysWhy) {
    struct Case {
        const char* json;  // nullptr: no table at all
        const char* logged;
        const char* shop;  // what the key "商店" then reads as
    };
    const Case cases[] = {
        {"{\"商店\": ", "not a JSON object", "商店"},
        {"[\"Shop\"]", "not a JSON object", "商店"},
        {nullptr, "no text table text/Localization/English", "商店"},
        {R"({"商店": 7, "开始游戏": "Start"})", "the text of \"商店\" is not a string", "商店"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        Resources::Clear();
        Localization::Reset();
        log.Clear();
        if (c.json != nullptr) {
            Table("English", c.json);
        }
        ASSERT_TRUE(Localization::SetLanguage("English"));
        EXPECT_EQ(Localization::GetText("商店"), c.shop);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
    }
    // The good entry of a partly bad table is still used.
    EXPECT_EQ(Localization::GetText("开始游戏"), "Start");
}

// Tables are read once and kept; a new resource root (another install of the game's files)
// is read afresh.
TEST_F(LocalizationTest, TablesAreReadFromTheResourceRootAndAgainFromANewOne) {
    const fs::path root = fs::path(VELMORA_TEST_BINARY_DIR) / "l10n_roots";
    for (const char* which : {"a", "b"}) {
        fs::create_directories(root / which / "text" / "Localization");
        std::ofstream(root / which / "text" / "Localization" / "English.json")
            << "{\"商店\": \"Shop " << which << "\"}";
    }
    Resources::Clear();
    Localization::Reset();
    Resources::SetRoot(root / "a");
    ASSERT_TRUE(Localization::SetLanguage("English"));
    EXPECT_EQ(Localization::GetText("商店"), "Shop a");
    // Changed on disk: the kept table stands.
    std::ofstream(root / "a" / "text" / "Localization" / "English.json") << "{\"商店\": \"Shop!\"}";
    EXPECT_EQ(Localization::GetText("商店"), "Shop a");
    Resources::SetRoot(root / "b");
    EXPECT_EQ(Localization::GetText("商店"), "Shop b");
    fs::remove_all(root);
}

}  // namespace
