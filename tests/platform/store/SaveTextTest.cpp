// The save as one text to carry to another device: what is written comes back exactly, through
// the clipboard's and the mail's changes of line ends and blanks; every other change (a cut, a
// flipped bit, another game's text, a newer version, a huge text, hostile keys and values) is
// refused as a whole, and an import replaces the store's rows in one commit.
#include "platform/store/SaveText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SaveSchema.h"

namespace {

using Problem = SaveText::Problem;
using Kind = SettingsStore::SavedValue::Kind;

// A farm's save with a value of every kind and every awkward text: blanks, line ends, "%",
// "-", Chinese, the empty text, a key that reads like SQL.
MemoryStore AFarm() {
    MemoryStore store;
    store.SetString("PlayerCoints", "123456789012345678901234567890");
    store.SetInt("FieldData0IsOpen", 1);
    store.SetInt("NPCBuffLastTimeID", -17);
    store.SetFloat("shopSeedPer", 0.02f);
    store.SetFloat("FieldData3shopReducePricePer", 0.2843f);
    store.SetString("OnlineConfigDefault", "NoTouchFullScreenTime:300\r\nA: b\n");
    store.SetString("NPCInfoNPCBuffPointUnit0", "小明;2;1;0;3;1;你好 世界 100%");
    store.SetString("Empty", "");
    store.SetString("Dash", "-");
    store.SetString("x'); DROP TABLE prefs; --", "%41 %%");
    return store;
}

std::string Exported(MemoryStore& store) {
    return SaveText::Write(SaveText::RowsOf(store));
}

void ExpectSameValues(MemoryStore& a, MemoryStore& b) {
    ASSERT_EQ(a.Keys(), b.Keys());
    for (const std::string& key : a.Keys()) {
        const auto x = a.Peek(key);
        const auto y = b.Peek(key);
        ASSERT_TRUE(x && y) << key;
        EXPECT_EQ(x->kind, y->kind) << key;
        EXPECT_EQ(x->text, y->text) << key;
        EXPECT_EQ(x->intValue, y->intValue) << key;
        EXPECT_EQ(x->floatValue, y->floatValue) << key;
    }
}

// The text with `row` (a line of words, without its "\n") put in before the checksum line, and
// the checksum made to fit: a text this game's writer could not have written, but well sealed.
std::string Sealed(const std::vector<std::string>& rows) {
    std::string text = "velmora-save 1\n";
    for (const std::string& row : rows) {
        text += row + "\n";
    }
    char checksum[32];
    std::snprintf(checksum, sizeof checksum, "crc32 %08x\n", SaveText::Crc32(text));
    return text + checksum;
}

}  // namespace

TEST(SaveText, WritesPrintableLinesInKeyOrderWithAChecksumAndReadsThemBackExactly) {
    MemoryStore farm = AFarm();
    const std::string text = Exported(farm);
    EXPECT_EQ(text.rfind("velmora-save 1\n", 0), 0u) << text;
    for (const char c : text) {
        EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << static_cast<int>(c);
    }
    EXPECT_NE(text.find("\nint FieldData0IsOpen 1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nfloat shopSeedPer 0.02\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\ntext Empty -\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\ntext Dash %2D\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\ntext OnlineConfigDefault NoTouchFullScreenTime:300%0D%0AA:%20b%0A\n"),
              std::string::npos)
        << text;
    EXPECT_LT(text.find("FieldData0IsOpen"), text.find("PlayerCoints"));

    const SaveText::Reading reading = SaveText::Read(text);
    ASSERT_TRUE(reading) << reading.detail;
    MemoryStore copy;
    SaveText::Replace(copy, reading.rows);
    ExpectSameValues(farm, copy);
    // Written again, the copy gives the same text.
    EXPECT_EQ(Exported(copy), text);
}

TEST(SaveText, LineEndsAndBlanksThatCarriersChangeDoNotMatter) {
    MemoryStore farm = AFarm();
    const std::string text = Exported(farm);
    std::string crlf, spaced;
    for (const char c : text) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        spaced += c == ' '    ? std::string(" \t  ")
                  : c == '\n' ? std::string("  \n\n")
                              : std::string(1, c);
    }
    std::string oldMac = text;
    std::replace(oldMac.begin(), oldMac.end(), '\n', '\r');
    for (const std::string& carried :
         {crlf, spaced, oldMac, "\n\n   " + text + "   \n", text.substr(0, text.size() - 1)}) {
        const SaveText::Reading reading = SaveText::Read(carried);
        ASSERT_TRUE(reading) << reading.detail << "\n" << carried;
        EXPECT_EQ(SaveText::Write(reading.rows), text);
    }
}

TEST(SaveText, EveryCutOfTheTextIsRefused) {
    MemoryStore farm = AFarm();
    const std::string text = Exported(farm);
    // Every prefix but the whole (a missing last line end is the whole text still).
    for (std::size_t length = 0; length + 1 < text.size(); ++length) {
        const SaveText::Reading reading = SaveText::Read(text.substr(0, length));
        ASSERT_FALSE(reading) << "a cut at " << length << " was taken";
        EXPECT_TRUE(reading.rows.empty());
        if (length > 20) {
            EXPECT_EQ(reading.problem, Problem::Cut) << length << ": " << reading.detail;
        }
    }
    // A middle row lost, the checksum kept: the checksum says so.
    const std::size_t row = text.find("\nint FieldData0IsOpen");
    std::string lost = text;
    lost.erase(row, text.find('\n', row + 1) - row);
    EXPECT_EQ(SaveText::Read(lost).problem, Problem::Damaged);
}

TEST(SaveText, EveryFlippedBitIsRefused) {
    MemoryStore farm;
    farm.SetString("PlayerCoints", "1234");
    farm.SetInt("FieldData0IsOpen", 1);
    farm.SetFloat("shopSeedPer", 0.02f);
    farm.SetString("NPCInfoNPCBuffPointUnit0", "小明;2");
    const std::string text = Exported(farm);
    int damaged = 0;
    for (std::size_t at = 0; at + 1 < text.size(); ++at) {  // the last "\n" may go
        for (int bit = 0; bit < 8; ++bit) {
            std::string flipped = text;
            flipped[at] = static_cast<char>(flipped[at] ^ (1 << bit));
            const SaveText::Reading reading = SaveText::Read(flipped);
            ASSERT_FALSE(reading) << "bit " << bit << " of byte " << at << " flipped was taken:\n"
                                  << flipped;
            damaged += reading.problem == Problem::Damaged ? 1 : 0;
        }
    }
    EXPECT_GT(damaged, 0);
}

TEST(SaveText, TextsThatAreNotSavesOfThisGameAreToldApart) {
    const std::string good = Sealed({"int FieldData0IsOpen 1"});
    struct Case {
        const char* what;
        std::string text;
        Problem problem;
    };
    const Case cases[] = {
        {"nothing", "", Problem::Empty},
        {"blanks", " \r\n\t\n", Problem::Empty},
        {"another game's save", "Mi4wNTF8fDE3MDAwMDAwMDAwMDA7MTcwMDAwMDAwMDAwMDsx%21END%21",
         Problem::Foreign},
        {"JSON", R"({"PlayerCoints":"1234"})", Problem::Foreign},
        {"the header in capitals", "VELMORA-SAVE 1\ncrc32 00000000\n", Problem::Foreign},
        {"a header with more words", "velmora-save 1 extra\ncrc32 00000000\n", Problem::Foreign},
        {"a version that is no number", "velmora-save one\ncrc32 00000000\n", Problem::Foreign},
        {"version 0", "velmora-save 0\ncrc32 00000000\n", Problem::Foreign},
        {"a newer game's", "velmora-save 2\nblob AAAA\nsha256 00\n", Problem::Newer},
        {"a far newer game's", "velmora-save 99999999999\n", Problem::Newer},
        {"the header alone", "velmora-save 1\n", Problem::Cut},
        {"a checksum in capitals", "velmora-save 1\ncrc32 ABCDEF01\n", Problem::Cut},
        {"a short checksum", "velmora-save 1\ncrc32 abc\n", Problem::Cut},
        {"a wrong checksum", "velmora-save 1\ncrc32 00000000\n", Problem::Damaged},
        {"a row after the checksum", good + "int Extra 1\n", Problem::Cut},
        {"a good one", good, Problem::None},
    };
    for (const Case& c : cases) {
        const SaveText::Reading reading = SaveText::Read(c.text);
        EXPECT_EQ(reading.problem, c.problem) << c.what << ": " << reading.detail;
        EXPECT_EQ(reading.rows.empty(), c.problem != Problem::None) << c.what;
    }
    // Ten megabytes are refused before they are looked at.
    const std::string huge = "velmora-save 1\n" + std::string(std::size_t{10} * 1024 * 1024, 'A');
    EXPECT_EQ(SaveText::Read(huge).problem, Problem::TooLong);
}

TEST(SaveText, WellSealedRowsThatTheGameNeverWritesAreRefusedWholesale) {
    const std::string longKey(SaveText::kMaxKeyBytes + 1, 'k');
    const std::string longValue(SaveText::kMaxValueBytes + 1, 'v');
    const char* rows[] = {
        "int OnlyTwoWords",
        "int Key 1 extra",
        "blob Key AAAA",
        "INT Key 1",
        "int Key 1.5",
        "int Key 99999999999",
        "int Key 0x10",
        "int Key -",
        "float Key nan",
        "float Key inf",
        "float Key 1e39",
        "float Key 0,5",
        "text - value",             // an empty key
        "text Key%0A value",        // a line end in a key
        "text Key%1B value",        // an escape in a key
        "text Key%7F value",        // DEL in a key
        "text %FF%FE value",        // a key that is not UTF-8
        "text Key %C0%AF",          // an overlong form
        "text Key %ED%A0%80",       // a surrogate
        "text Key %F4%90%80%80",    // past U+10FFFF
        "text Key %E5%B0",          // a character cut short
        "text Key a%00b",           // NUL inside a text
        "text Key %4",              // an escape cut short
        "text Key %G1",             // an escape that is not hex
        "text Key \x01",            // a control byte as it stands
        "text Key \xE5\xB0\x8F",    // a character as it stands, not escaped
        "text A 1\ntext %41 2",     // one key spelled twice
        "int Same 1\ntext Same x",  // one key twice, of two kinds
    };
    for (const char* row : rows) {
        const SaveText::Reading reading = SaveText::Read(Sealed({"int FieldData0IsOpen 1", row}));
        EXPECT_EQ(reading.problem, Problem::Malformed) << row << ": " << reading.detail;
        EXPECT_TRUE(reading.rows.empty()) << row;
    }
    for (const std::string& row : {"text " + longKey + " v", "text Key " + longValue}) {
        EXPECT_EQ(SaveText::Read(Sealed({row})).problem, Problem::Malformed) << row.size();
    }
    // At the limits they are taken.
    const std::string limitKey(SaveText::kMaxKeyBytes, 'k');
    const std::string limitValue(SaveText::kMaxValueBytes, 'v');
    EXPECT_TRUE(SaveText::Read(Sealed({"text " + limitKey + " " + limitValue})));
}

TEST(SaveText, HostileButWellFormedKeysGoIntoTheRealSaveAsDataAndNothingElse) {
    storetest::TempFolder folder;
    SqliteStore::Options options;
    options.path = folder.File("save.db");
    options.log = [](StoreLog::Level, std::string_view) {};
    const std::string sqlKey = "x'); DELETE FROM prefs; --";
    const std::string text = Sealed({"text " + std::string("x');%20DELETE%20FROM%20prefs;%20--") +
                                         " %22;%20DROP%20TABLE%20prefs",
                                     "int PlayerLevel 3", "text %E5%A4%A7 %E5%86%9C%E5%9C%BA"});
    const SaveText::Reading reading = SaveText::Read(text);
    ASSERT_TRUE(reading) << reading.detail;
    {
        SqliteStore store(options);
        store.SetString("Before", "gone after the import");
        store.Save();
        SaveText::Replace(store, reading.rows);
        store.Close();
    }
    SqliteStore reopened(options);
    EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{"PlayerLevel", sqlKey, "大"}));
    EXPECT_EQ(reopened.GetString(sqlKey, ""), "\"; DROP TABLE prefs");
    EXPECT_EQ(reopened.GetInt("PlayerLevel", 0), 3);
    EXPECT_EQ(reopened.GetString("大", ""), "农场");
}

TEST(SaveText, ReplaceKeepsTheKeysTheDeviceKeeps) {
    MemoryStore device;
    device.SetInt("AnalyticsUpload", 1);
    device.SetString("PlayerCoints", "5");
    device.SetInt("OnlyHere", 4);
    MemoryStore other;
    other.SetInt("AnalyticsUpload", 0);
    other.SetString("PlayerCoints", "900");
    const auto local = [](std::string_view key) { return key == "AnalyticsUpload"; };
    const std::vector<SaveText::Row> rows = SaveText::RowsOf(other, local);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].key, "PlayerCoints");

    const int commits = device.CommitCount();
    SaveText::Replace(device, SaveText::Read(SaveText::Write(rows)).rows, local);
    EXPECT_EQ(device.CommitCount(), commits + 1);
    EXPECT_EQ(device.Keys(), (std::vector<std::string>{"AnalyticsUpload", "PlayerCoints"}));
    EXPECT_EQ(device.GetInt("AnalyticsUpload", 0), 1);
    EXPECT_EQ(device.GetString("PlayerCoints", ""), "900");
}

TEST(SaveText, ValuesThatDoNotReadAsTheirKindAreLeftOut) {
    storetest::TempFolder folder;
    {
        storetest::RawDb raw(folder.File("save.db"));
        raw.Exec(SaveSchema::kCreateTable);
        raw.Exec("INSERT INTO prefs VALUES('Broken', 'int', 'abc'), ('Good', 'int', 7)");
    }
    SqliteStore::Options options;
    options.path = folder.File("save.db");
    options.log = [](StoreLog::Level, std::string_view) {};
    SqliteStore store(options);
    const std::vector<SaveText::Row> rows = SaveText::RowsOf(store);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].key, "Good");
    EXPECT_EQ(rows[0].value.intValue, 7);
}

TEST(SaveText, Crc32IsZlibs) {
    EXPECT_EQ(SaveText::Crc32(""), 0u);
    EXPECT_EQ(SaveText::Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(SaveText::Crc32("56789", SaveText::Crc32("1234")), 0xCBF43926u);
}
