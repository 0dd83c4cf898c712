// The list of saved keys with their defaults, and the writes that keep a save to what differs
// from them: a default written is a row removed, in memory and in the file, and an older save
// that still holds defaults is read as it is and sheds them as they are written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SaveKeyList.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreTestSupport.h"

namespace {

const SaveKeyList& Keys() {
    using K = SaveKeyList;
    static const SaveKeyList keys({
        K::Text("PlayerCoints", "0", "coins"),
        K::Float("shopSeedPer", 0.02f, "rate"),
        K::Int("FieldData{n}IsOpen", 0, "open"),
        K::Int("FieldData{n}SeedCount", 1, "animals"),
        K::Int("HaveGet{s}", 0, "bought"),
        K::Text("NPCInfoNPCBuffPointUnit{n}", "", "guest"),
        K::TextWithoutDefault("LastTimeDate", "stamp"),
    });
    return keys;
}

TEST(SaveKeyList, KeysMatchTheirPatternsAndNothingElse) {
    struct Case {
        const char* key;
        const char* pattern;  // nullptr: not listed
    };
    const Case cases[] = {
        {"PlayerCoints", "PlayerCoints"},
        {"PlayerCointsX", nullptr},
        {"playercoints", nullptr},  // keys are exact
        {"FieldData0IsOpen", "FieldData{n}IsOpen"},
        {"FieldData12IsOpen", "FieldData{n}IsOpen"},
        {"FieldDataIsOpen", nullptr},    // the index is not optional
        {"FieldDataXIsOpen", nullptr},   // nor anything but digits
        {"FieldData0IsOpenX", nullptr},  // the suffix ends the key
        {"FieldData0SeedCount", "FieldData{n}SeedCount"},
        {"HaveGetField3AutoProduce500", "HaveGet{s}"},
        {"HaveGetFieldAllProfit2.5aaaa", "HaveGet{s}"},
        {"HaveGet", nullptr},  // {s} stands for some text
        {"NPCInfoNPCBuffPointUnit2", "NPCInfoNPCBuffPointUnit{n}"},
        {"LastTimeDate", "LastTimeDate"},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const SaveKeyList::Key* found = Keys().Find(c.key);
        if (c.pattern == nullptr) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->pattern, c.pattern);
            EXPECT_TRUE(found->Matches(c.key));
        }
    }
}

TEST(SaveKeyList, OnlyTheListedDefaultOfTheListedKindIsADefault) {
    EXPECT_TRUE(Keys().IsDefault("FieldData3IsOpen", 0));
    EXPECT_FALSE(Keys().IsDefault("FieldData3IsOpen", 1));
    EXPECT_TRUE(Keys().IsDefault("FieldData3SeedCount", 1));
    EXPECT_FALSE(Keys().IsDefault("FieldData3SeedCount", 0));
    EXPECT_FALSE(Keys().IsDefault("FieldData3IsOpen", 0.0f));  // another kind
    EXPECT_FALSE(Keys().IsDefault("FieldData3IsOpen", std::string_view("0")));
    EXPECT_TRUE(Keys().IsDefault("shopSeedPer", 0.02f));
    EXPECT_FALSE(Keys().IsDefault("shopSeedPer", 0.03f));
    EXPECT_TRUE(Keys().IsDefault("PlayerCoints", std::string_view("0")));
    EXPECT_FALSE(Keys().IsDefault("PlayerCoints", std::string_view("00")));
    EXPECT_TRUE(Keys().IsDefault("NPCInfoNPCBuffPointUnit0", std::string_view("")));
    // A stamp has no default: even an empty one is kept.
    EXPECT_FALSE(Keys().IsDefault("LastTimeDate", std::string_view("")));
    EXPECT_FALSE(Keys().IsDefault("Unlisted", 0));
}

class DefaultsDropped : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Use(&store);
        PlayerPrefs::UseKeys(&Keys());
    }
    void TearDown() override { PlayerPrefs::Use(nullptr); }

    MemoryStore store;
};

TEST_F(DefaultsDropped, AWrittenDefaultRemovesTheRowAndReadsTheSame) {
    PlayerPrefs::SetInt("FieldData0IsOpen", 1);
    PlayerPrefs::SetString("PlayerCoints", "2500");
    PlayerPrefs::SetFloat("shopSeedPer", 0.05f);
    PlayerPrefs::SetString("NPCInfoNPCBuffPointUnit1", "a guest");
    EXPECT_EQ(store.Values().size(), 4u);

    PlayerPrefs::SetInt("FieldData0IsOpen", 0);
    PlayerPrefs::SetString("PlayerCoints", "0");
    PlayerPrefs::SetFloat("shopSeedPer", 0.02f);
    PlayerPrefs::SetString("NPCInfoNPCBuffPointUnit1", "");
    PlayerPrefs::SetInt("FieldData5SeedCount", 1);  // a default never saved: still nothing
    EXPECT_TRUE(store.Values().empty());
    EXPECT_EQ(PlayerPrefs::GetInt("FieldData0IsOpen", 0), 0);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerCoints", "0"), "0");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("shopSeedPer", 0.02f), 0.02f);
}

TEST_F(DefaultsDropped, OtherValuesUnlistedKeysAndKeysWithoutDefaultAreKeptAsWritten) {
    PlayerPrefs::SetInt("FieldData0SeedCount", 0);    // not the default 1
    PlayerPrefs::SetInt("Unlisted", 0);               // a key the list does not know
    PlayerPrefs::SetString("LastTimeDate", "");       // a key without a default
    PlayerPrefs::SetString("FieldData0IsOpen", "0");  // the default's text, another kind
    EXPECT_EQ(store.Values().size(), 4u);
    // Without the list every write is kept, as before.
    PlayerPrefs::UseKeys(nullptr);
    PlayerPrefs::SetInt("HaveGetFieldAllProfit3", 0);
    EXPECT_TRUE(store.HasKey("HaveGetFieldAllProfit3"));
}

TEST(DefaultsDroppedInTheFile, AnOlderSaveIsReadAsItIsAndShedsDefaultsAsTheyAreWritten) {
    storetest::TempFolder folder;
    const std::string path = folder.File("save.db");
    const auto open = [&path] {
        SqliteStore::Options options;
        options.path = path;
        options.log = [](StoreLog::Level, std::string_view) {};
        return std::make_unique<SqliteStore>(std::move(options));
    };
    // An older game wrote every value, defaults too: a thousand bought flags given back by
    // sales, a locked field, a field with its animals.
    {
        auto older = open();
        for (int i = 0; i < 1000; ++i) {
            older->SetInt("HaveGetFieldAllProfit" + std::to_string(i), 0);
        }
        older->SetInt("HaveGetFieldAllProfit5000", 1);
        older->SetInt("FieldData1IsOpen", 0);
        older->SetInt("FieldData0SeedCount", 40);
        older->Save();
        older->Close();
    }
    auto store = open();
    PlayerPrefs::Use(store.get());
    PlayerPrefs::UseKeys(&Keys());
    // Read as it is.
    EXPECT_EQ(PlayerPrefs::GetInt("HaveGetFieldAllProfit7", 0), 0);
    EXPECT_TRUE(PlayerPrefs::HasKey("HaveGetFieldAllProfit7"));
    EXPECT_EQ(PlayerPrefs::GetInt("FieldData0SeedCount", 1), 40);
    // Written: the flags of the first 600 given back again, the field locked again.
    for (int i = 0; i < 600; ++i) {
        PlayerPrefs::SetInt("HaveGetFieldAllProfit" + std::to_string(i), 0);
    }
    PlayerPrefs::SetInt("FieldData1IsOpen", 0);
    PlayerPrefs::Save();
    PlayerPrefs::Use(nullptr);
    store->Close();

    storetest::RawDb raw(path);
    const auto rows = raw.Rows();
    EXPECT_EQ(rows.size(), 402u);  // 400 untouched flags, the bought one, the animals
    EXPECT_EQ(rows.count("HaveGetFieldAllProfit0"), 0u);
    EXPECT_EQ(rows.count("HaveGetFieldAllProfit600"), 1u);
    EXPECT_EQ(rows.count("FieldData1IsOpen"), 0u);
    ASSERT_EQ(rows.count("HaveGetFieldAllProfit5000"), 1u);
    EXPECT_EQ(rows.at("HaveGetFieldAllProfit5000").second, "1");
    EXPECT_EQ(rows.at("FieldData0SeedCount").second, "40");
}

}  // namespace
