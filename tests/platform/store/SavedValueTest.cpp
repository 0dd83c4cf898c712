// Peek: a saved value with its kind, as play scripts' `expect pref` read it, from both stores.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreTestSupport.h"

namespace {

using Kind = SettingsStore::SavedValue::Kind;

// Writes the fixed set that ExpectEveryKind looks for, so call it first. "PlayerCoints" is digits
// saved through SetString: the kind must come from the setter used, not from how the value looks.
void WriteEveryKind(SettingsStore& store) {
    store.SetInt("FieldData0IsOpen", 1);
    store.SetInt("GuideStep", -7);
    store.SetFloat("shopSeedPer", 0.02f);
    store.SetFloat("third", 1.0f / 3.0f);
    store.SetString("PlayerCoints", "2500");
    store.SetString("empty", "");
}

// Takes the interface, so both stores are held to the same kinds and the same text.
void ExpectEveryKind(SettingsStore& store) {
    struct Case {
        const char* key;
        Kind kind;
        const char* text;
    };
    // A float's text needs enough digits to give the same float back: "0.3333333" would parse to
    // the float just below 1.0f / 3.0f, so an eighth digit is expected. The empty string is a
    // value of its own, not a missing key.
    const Case cases[] = {
        {"FieldData0IsOpen", Kind::Int, "1"}, {"GuideStep", Kind::Int, "-7"},
        {"shopSeedPer", Kind::Float, "0.02"}, {"third", Kind::Float, "0.33333334"},
        {"PlayerCoints", Kind::Text, "2500"}, {"empty", Kind::Text, ""},
    };
    for (const Case& c : cases) {
        const std::optional<SettingsStore::SavedValue> v = store.Peek(c.key);
        // Stops before an empty optional is dereferenced. ASSERT returns from this helper only;
        // the calling test carries on.
        ASSERT_TRUE(v.has_value()) << c.key;
        EXPECT_EQ(v->kind, c.kind) << c.key;
        EXPECT_EQ(v->text, c.text) << c.key;
    }
    EXPECT_EQ(store.Peek("GuideStep")->intValue, -7);
    EXPECT_EQ(store.Peek("shopSeedPer")->floatValue, 0.02f);
    EXPECT_FALSE(store.Peek("PlayerSeeds").has_value());
}

TEST(SavedValue, TheMemoryStoreTellsEachValuesKindAndLogsNothing) {
    MemoryStore store;
    storetest::LogRecorder log;
    store.SetLogSink(log.Sink());
    WriteEveryKind(store);
    ExpectEveryKind(store);
    store.DeleteKey("PlayerCoints");
    EXPECT_FALSE(store.Peek("PlayerCoints").has_value());
    EXPECT_TRUE(log.lines.empty());  // no read with another kind was made
}

TEST(SavedValue, TheSqliteStoreTellsEachValuesKindAlsoAfterAReopenAndKeepsBadRowsApart) {
    storetest::TempFolder folder;
    storetest::FakeClock clock;
    storetest::LogRecorder log;
    const std::string path = folder.File("save.db");
    {
        SqliteStore store(storetest::StoreOptions(path, clock, log));
        WriteEveryKind(store);
        // Damaged further down, and kept out of the shared set so ExpectEveryKind still holds
        // after the reopen.
        store.SetInt("FieldData1SeedCount", 3);
        ExpectEveryKind(store);
        store.Save();
    }
    {
        storetest::RawDb raw(path);
        // The kind column still says int while the value is now text, and that contradiction is
        // what Peek must report as Unreadable.
        raw.Exec("UPDATE prefs SET value = 'abc' WHERE key = 'FieldData1SeedCount'");
    }
    SqliteStore store(storetest::StoreOptions(path, clock, log));
    ExpectEveryKind(store);
    const std::optional<SettingsStore::SavedValue> bad = store.Peek("FieldData1SeedCount");
    ASSERT_TRUE(bad.has_value());
    EXPECT_EQ(bad->kind, Kind::Unreadable);
    // Peeking at a bad row is not counted as a read with the wrong kind.
    EXPECT_EQ(store.GetStats().kindMismatches, 0);
    store.DeleteKey("GuideStep");
    EXPECT_FALSE(store.Peek("GuideStep").has_value());
}

}  // namespace
