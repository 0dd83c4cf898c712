#include "platform/store/SqliteStore.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/StoreTestSupport.h"

using storetest::FileSize;
using storetest::LogRecorder;
using storetest::RawDb;

namespace {

// GoogleTest builds a new fixture for each test, so each starts with an empty folder, a clock at
// 1000 s and an empty log. The folder and everything in it are removed when the fixture goes.
class SqliteStoreTest : public ::testing::Test {
protected:
    // Can be called again within a test to reopen the same save. The store's clock and log
    // callbacks point into this fixture, so a store must not outlive it.
    std::unique_ptr<SqliteStore> OpenStore() {
        return std::make_unique<SqliteStore>(storetest::StoreOptions(path, clock, log));
    }

    // The main file as it is on disk, without the WAL and without taking the store's lock:
    // what a power loss right now would leave at the least.
    std::string MainFileValue(const std::string& key) {
        // immutable=1 tells SQLite that the file cannot change, so it takes no locks and ignores
        // the WAL. That is why this works while the store is open and why commits not yet
        // checkpointed are invisible here. The key is pasted into the SQL unescaped, so it must
        // not contain a single quote.
        RawDb raw("file:" + path + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        return raw.Text("SELECT value FROM prefs WHERE key = '" + key + "'");
    }

    storetest::TempFolder folder;
    storetest::FakeClock clock;
    LogRecorder log;
    // Built from folder, so it has to stay declared after it: members are initialised in
    // declaration order.
    std::string path = folder.File("save.db");
};

TEST_F(SqliteStoreTest, EveryKindRoundTripsThroughTheFileAndAReopen) {
    // The extremes catch any narrowing or sign loss on the way through the file. No value equals
    // the default of 99 used when reading back, so a lost key cannot pass as a good one.
    const std::vector<std::pair<std::string, int>> ints = {
        {"FieldData0IsOpen", 0}, {"FieldData0SeedCount", 1}, {"GuideStep", -7},
        {"int.min", INT_MIN},    {"int.max", INT_MAX},       {"NPCBuffLastTimeID", 123456}};
    // These are compared for exact equality later, so the stored form must carry enough digits to
    // give back the same float. 1/3 needs up to nine significant digits, and the denormal is lost
    // if anything flushes tiny values to zero.
    const std::vector<std::pair<std::string, float>> floats = {
        {"shopSeedPer", 0.02f}, {"FieldData0shopReducePricePer", 1.0f},
        {"negative", -3.5f},    {"tiny", 1e-30f},
        {"float.max", FLT_MAX}, {"denormal", std::numeric_limits<float>::denorm_min()},
        {"third", 1.0f / 3.0f}, {"zero", 0.0f}};
    // The 400 nines look like a number but fit no numeric type, so they survive only if text stays
    // text. The empty string has to come back as a stored value and not as the default.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"PlayerCoints", "0"},
        {"PlayerTotalCoints", std::string(400, '9')},
        {"OnlineConfigDefault", "NoTouchFullScreenTime:60\nother:1"},
        {"NPCInfoNPCBuffPointUnit0", "张三;1;2;3;4;5;6"},
        {"empty", ""},
        {"quote", "it's \"quoted\""}};
    {
        // The inner block destroys this store before the next one opens, so the values read below
        // come from the file and not from leftover memory.
        auto store = OpenStore();
        for (const auto& [key, value] : ints) {
            store->SetInt(key, value);
        }
        for (const auto& [key, value] : floats) {
            store->SetFloat(key, value);
        }
        for (const auto& [key, value] : texts) {
            store->SetString(key, value);
        }
        store->Save();
        store->Close();
    }
    auto store = OpenStore();
    for (const auto& [key, value] : ints) {
        EXPECT_EQ(store->GetInt(key, 99), value) << key;
    }
    for (const auto& [key, value] : floats) {
        EXPECT_EQ(store->GetFloat(key, 99.0f), value) << key;
    }
    for (const auto& [key, value] : texts) {
        EXPECT_EQ(store->GetString(key, "default"), value) << key;
    }
    // Right values are not enough: a store that repaired or complained about a row while loading
    // would still fail here.
    EXPECT_EQ(store->GetStats().badValues, 0);
    EXPECT_TRUE(log.lines.empty()) << log.All();
}

TEST_F(SqliteStoreTest, TheFileIsAReadableSaveWithTheAgreedSchema) {
    {
        auto store = OpenStore();
        store->SetInt("FieldData3SeedCount", 12);
        store->SetFloat("shopSeedPer", 0.02f);
        store->SetString("PlayerCoints", "1234567890123");
        store->Save();
    }
    // Opened after the store is gone, as any outside tool would. WAL mode is recorded in the
    // database file itself, so this new connection reports it without setting it.
    RawDb raw(path);
    // SQLite keeps the text of the CREATE TABLE statement, so this compares it character for
    // character. Even a change of spacing in the store's schema fails the test.
    EXPECT_EQ(raw.Text("SELECT sql FROM sqlite_schema WHERE name = 'prefs'"),
              "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN "
              "('int','float','text')), value)");
    EXPECT_EQ(raw.Text("PRAGMA user_version"), "1");
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
    auto rows = raw.Rows();
    using Row = std::pair<std::string, std::string>;
    EXPECT_EQ(rows["FieldData3SeedCount"], (Row{"int", "12"}));
    EXPECT_EQ(rows["shopSeedPer"], (Row{"float", "0.02"}));  // not 0.0199999995529652
    EXPECT_EQ(rows["PlayerCoints"], (Row{"text", "1234567890123"}));
    // The value column has no declared type, so SQLite converts nothing and each value keeps the
    // type it was bound with. With a numeric column type, the text "1234567890123" would turn into
    // an integer.
    EXPECT_EQ(raw.Text("SELECT typeof(value) FROM prefs WHERE key = 'FieldData3SeedCount'"),
              "integer");
    EXPECT_EQ(raw.Text("SELECT typeof(value) FROM prefs WHERE key = 'PlayerCoints'"), "text");
}

TEST_F(SqliteStoreTest, MissingAndDeletedKeysReadAsTheDefault) {
    {
        auto store = OpenStore();
        EXPECT_EQ(store->GetInt("PrivacyFirstNeedShow", 1), 1);
        EXPECT_EQ(store->GetFloat("shopSeedPer", 0.02f), 0.02f);
        EXPECT_EQ(store->GetString("PlayerSeeds", "0"), "0");
        EXPECT_FALSE(store->HasKey("PlayerSeeds"));

        store->SetString("PlayerSeeds", "15");
        store->SetInt("GuideStep", 3);
        store->Save();
        EXPECT_TRUE(store->HasKey("PlayerSeeds"));
        store->DeleteKey("PlayerSeeds");
        // Deleting a key that does not exist is accepted and has no effect.
        store->DeleteKey("never written");
        EXPECT_FALSE(store->HasKey("PlayerSeeds"));
        EXPECT_EQ(store->GetString("PlayerSeeds", "0"), "0");
        store->Save();
        // A deleted key written again is a new value.
        store->DeleteKey("GuideStep");
        // Zero is written on purpose: after the reopen, HasKey and a default of 5 tell a stored 0
        // apart from a key that is still deleted.
        store->SetInt("GuideStep", 0);
        store->Save();
    }
    auto store = OpenStore();
    EXPECT_FALSE(store->HasKey("PlayerSeeds"));
    EXPECT_EQ(store->GetString("PlayerSeeds", "0"), "0");
    EXPECT_TRUE(store->HasKey("GuideStep"));
    EXPECT_EQ(store->GetInt("GuideStep", 5), 0);
}

TEST_F(SqliteStoreTest, AKindMismatchReadsTheDefaultAndIsLoggedOncePerKey) {
    auto store = OpenStore();
    store->SetInt("FieldData0SeedCount", 5);
    store->SetString("PlayerCoints", "100");
    store->Save();

    // Nine mismatched reads in all, six on the first key through two different getters and three
    // on the second. They must give one log line and one counted mismatch per key, so a read
    // repeated in every frame cannot flood the log.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(store->GetString("FieldData0SeedCount", "d"), "d");
        EXPECT_EQ(store->GetFloat("FieldData0SeedCount", 1.5f), 1.5f);
        EXPECT_EQ(store->GetInt("PlayerCoints", -1), -1);
    }
    EXPECT_EQ(log.Count("\"FieldData0SeedCount\""), 1) << log.All();
    EXPECT_EQ(log.Count("\"PlayerCoints\""), 1) << log.All();
    EXPECT_EQ(store->GetStats().kindMismatches, 2);
    EXPECT_EQ(store->GetInt("FieldData0SeedCount", 0), 5);  // the value itself is untouched

    // Writing another kind replaces the value and its kind, in the file too.
    store->SetString("FieldData0SeedCount", "seven");
    store->Save();
    store->Close();
    auto reopened = OpenStore();
    EXPECT_EQ(reopened->GetString("FieldData0SeedCount", ""), "seven");
    // The key now holds text, so reading it as an int falls back to the default, although the same
    // key held the int 5 before.
    EXPECT_EQ(reopened->GetInt("FieldData0SeedCount", 42), 42);
}

TEST_F(SqliteStoreTest, KeysAreExactUtf8) {
    // Each pair differs by bytes only a careless store would fold together.
    const std::vector<std::pair<std::string, std::string>> keys = {
        {"农场;金币", "a"},
        {"农场；金币", "b"},  // full-width semicolon
        {"FieldData0;currentCoin", "c"},
        {";", "d"},
        {"caf\xC3\xA9", "e"},   // é as one code point
        {"cafe\xCC\x81", "f"},  // e + combining accent
        {"Key", "g"},
        {"key", "h"},
        {"key ", "i"},
        {"", "j"},
        {"HaveGet自动生产0", "k"},
        {"emoji 🐔", "l"}};
    {
        auto store = OpenStore();
        for (const auto& [key, value] : keys) {
            store->SetString(key, value);
        }
        store->Save();
    }
    auto store = OpenStore();
    for (const auto& [key, value] : keys) {
        EXPECT_EQ(store->GetString(key, "?"), value) << key;
    }
    // A part of a key before the semicolon is not a key itself: the separator has no meaning to
    // the store.
    EXPECT_FALSE(store->HasKey("农场"));
    store->Close();
    RawDb raw(path);
    EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = '农场;金币'"), "a");
    // A row count equal to the list size shows that no two keys were merged, whether by case,
    // trailing space, accent form or semicolon width. The empty key counts as a row too.
    EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs"), std::to_string(keys.size()));
}

TEST_F(SqliteStoreTest, EveryWriteOfAFrameIsCommittedTogetherAtTheEndOfTheFrame) {
    auto store = OpenStore();
    // This first commit gives the WAL a size to compare with; FileSize returns -1 for a file that
    // does not exist.
    store->SetInt("warm", 1);
    store->Save();
    const std::string wal = path + "-wal";
    const auto before = store->GetStats();
    const int64_t walBefore = FileSize(wal);

    // From here until EndFrame(), Save() only asks for a commit. The 150 calls below must end up
    // as a single one.
    store->BeginFrame();
    for (int i = 0; i < 100; ++i) {
        store->SetString("FieldData" + std::to_string(i) + "currentCoin", std::to_string(i * 7));
        store->Save();
    }
    for (int i = 0; i < 50; ++i) {
        store->SetInt("GuideStep", i);
        store->Save();
    }
    // Nothing has reached the disk yet: the frame is not over.
    EXPECT_EQ(store->GetStats().commits, before.commits);
    EXPECT_EQ(FileSize(wal), walBefore);
    EXPECT_EQ(store->GetInt("GuideStep", -1), 49);  // but memory has it at once

    store->EndFrame();
    EXPECT_EQ(store->GetStats().commits, before.commits + 1);
    // 100 coin keys plus GuideStep make 101 rows. GuideStep is set 50 times, but only its last
    // value, 49, is written.
    EXPECT_EQ(store->GetStats().rowsWritten, before.rowsWritten + 101);  // a key once
    EXPECT_GT(FileSize(wal), walBefore);

    store->Close();
    auto reopened = OpenStore();
    // 99 * 7 = 693, the last of the coin values.
    EXPECT_EQ(reopened->GetString("FieldData99currentCoin", ""), "693");
    EXPECT_EQ(reopened->GetInt("GuideStep", -1), 49);
}

TEST_F(SqliteStoreTest, WritingTheValueAKeyHoldsCostsNoDiskWork) {
    auto store = OpenStore();
    store->SetInt("FieldData0SeedCount", 3);
    store->SetFloat("shopSeedPer", 0.02f);
    store->SetString("PlayerCoints", "123456789");
    store->Save();
    const auto before = store->GetStats();
    const int64_t walBefore = FileSize(path + "-wal");

    for (int frame = 0; frame < 10; ++frame) {
        store->BeginFrame();
        store->SetInt("FieldData0SeedCount", 3);
        store->Save();
        store->SetFloat("shopSeedPer", 0.02f);
        store->Save();
        store->SetString("PlayerCoints", "123456789");
        store->Save();
        store->EndFrame();
        // Ten frames move the clock by 10 s, well past the two-second sync interval, so this also
        // shows that elapsed time alone causes no write.
        clock.now += 1.0;
    }
    store->SetString("PlayerCoints", "123456789");
    store->Save();  // outside a frame as well

    EXPECT_EQ(store->GetStats().commits, before.commits);
    EXPECT_EQ(store->GetStats().rowsWritten, before.rowsWritten);
    EXPECT_EQ(FileSize(path + "-wal"), walBefore);
    EXPECT_FALSE(store->HasUnsavedChanges());

    // One real change among unchanged writes writes that row only.
    store->BeginFrame();
    store->SetInt("FieldData0SeedCount", 3);
    // The last digits go from 789 to 790. The SetInt before it repeats the held value, so the
    // commit carries one row.
    store->SetString("PlayerCoints", "123456790");
    store->Save();
    store->EndFrame();
    EXPECT_EQ(store->GetStats().commits, before.commits + 1);
    EXPECT_EQ(store->GetStats().rowsWritten, before.rowsWritten + 1);
}

TEST_F(SqliteStoreTest, SaveOutsideAFrameCommitsAtOnceAndUnsavedWritesWaitForASave) {
    auto store = OpenStore();
    store->SetInt("SellAll", 1);
    store->Save();
    EXPECT_EQ(store->GetStats().commits, 1);

    // Written but not saved: a frame without Save() commits nothing...
    store->BeginFrame();
    // EndFrame() does not commit this by itself, because no Save() was called in the frame. The
    // value stays pending in memory.
    store->SetInt("VideoParty", 2);
    store->EndFrame();
    EXPECT_EQ(store->GetStats().commits, 1);
    // ...the next Save() takes it along, and Close() commits whatever is left.
    store->SetInt("VideoNPC", 3);
    store->Save();
    // One commit carries both VideoParty and VideoNPC, since Save() takes all pending writes and
    // not just the latest.
    EXPECT_EQ(store->GetStats().commits, 2);
    store->SetInt("NoTouchShowFullScreenAD", 4);
    store->Close();
    // The counters can still be read after Close(), which is how the tests see the work that
    // closing does.
    EXPECT_EQ(store->GetStats().commits, 3);

    auto reopened = OpenStore();
    EXPECT_EQ(reopened->GetInt("VideoParty", 0), 2);
    EXPECT_EQ(reopened->GetInt("VideoNPC", 0), 3);
    EXPECT_EQ(reopened->GetInt("NoTouchShowFullScreenAD", 0), 4);
}

TEST_F(SqliteStoreTest, AFullSyncComesAtLeastEveryTwoSecondsWhileSomethingChangesAndAtQuit) {
    auto store = OpenStore();
    store->SetString("PlayerCoints", "0");
    store->Save();
    // 10 s of frames at 0.5 s, each with a change.
    for (int frame = 1; frame <= 20; ++frame) {
        // Steps of 0.5 are exact in binary, so the two-second limit is hit precisely and not
        // missed by rounding.
        clock.now += 0.5;
        store->BeginFrame();
        store->SetString("PlayerCoints", std::to_string(frame));
        store->Save();
        store->EndFrame();
    }
    // The interval runs from the opening at 1000 s, so the first Save() does not sync. Syncs fall
    // at 1002, 1004, 1006, 1008 and 1010 s, which are frames 4, 8, 12, 16 and 20.
    EXPECT_EQ(store->GetStats().syncs, 5);
    // The main file itself holds the synced state: what a power loss would leave.
    EXPECT_EQ(MainFileValue("PlayerCoints"), "20");

    // A change right after a sync reaches the main file only with the next sync.
    clock.now += 0.5;
    // The clock is at 1010.5 s, half a second after the last sync, so this is committed to the WAL
    // but not yet in the main file.
    store->SetString("PlayerCoints", "21");
    store->Save();
    EXPECT_EQ(MainFileValue("PlayerCoints"), "20");

    // Frames with nothing to commit sync nothing more...
    const int64_t syncs = store->GetStats().syncs;
    // The third of these empty frames reaches 1012 s and syncs "21". EndFrame() therefore has to
    // check for an overdue sync even when it has nothing to commit.
    for (int frame = 0; frame < 10; ++frame) {
        clock.now += 0.5;
        store->BeginFrame();
        store->EndFrame();
    }
    EXPECT_EQ(store->GetStats().syncs, syncs + 1);  // the one for "21", when its 2 s were up
    EXPECT_EQ(MainFileValue("PlayerCoints"), "21");
    for (int frame = 0; frame < 10; ++frame) {
        clock.now += 0.5;
        store->BeginFrame();
        store->EndFrame();
    }
    EXPECT_EQ(store->GetStats().syncs, syncs + 1);

    // The first change after a quiet spell is synced at once (the last sync is long past);
    // one right behind it waits, and quitting syncs it.
    store->SetString("PlayerCoints", "22");
    store->Save();
    EXPECT_EQ(store->GetStats().syncs, syncs + 2);
    EXPECT_EQ(MainFileValue("PlayerCoints"), "22");
    // The clock has not moved since "22" was synced, so this change has to wait, and Close() must
    // sync it without regard to the interval.
    store->SetString("PlayerCoints", "23");
    store->Save();
    EXPECT_EQ(MainFileValue("PlayerCoints"), "22");
    store->Close();
    EXPECT_EQ(store->GetStats().syncs, syncs + 3);
    EXPECT_EQ(MainFileValue("PlayerCoints"), "23");
    EXPECT_FALSE(storetest::ReadBytes(path).empty());
    EXPECT_EQ(FileSize(path + "-wal"), -1);  // closed cleanly: no WAL left
}

TEST_F(SqliteStoreTest, BackupsComeEveryTenMinutesOfPlayAndAtQuitAndTheLastThreeAreKept) {
    auto store = OpenStore();
    // The clock moves before the frame begins, so the frame's own change is committed at the new
    // time and is part of any backup that falls due then.
    auto playFrame = [&](double seconds, int generation) {
        clock.now += seconds;
        store->BeginFrame();
        store->SetInt("generation", generation);
        store->Save();
        store->EndFrame();
    };
    playFrame(0.0, 1);
    playFrame(599.0, 2);
    EXPECT_EQ(store->GetStats().backups, 0);
    playFrame(1.0, 3);  // ten minutes of play
    EXPECT_EQ(store->GetStats().backups, 1);
    // The clock goes from 1600 to 4000 s in four steps of 600, each making one backup: 1 + 4 = 5.
    for (int generation = 4; generation <= 7; ++generation) {
        playFrame(600.0, generation);
    }
    EXPECT_EQ(store->GetStats().backups, 5);
    // Five backups were made but three files remain, so older ones are rotated out and no
    // temporary file with this prefix is left behind.
    EXPECT_EQ(
        folder.Names("save.db.backup"),
        (std::vector<std::string>{"save.db.backup-1", "save.db.backup-2", "save.db.backup-3"}));

    // Ten minutes without a change: nothing new to back up.
    clock.now += 700.0;
    store->BeginFrame();
    store->EndFrame();
    EXPECT_EQ(store->GetStats().backups, 5);

    // The clock reads 4701 s, 701 s after the last backup, so the backup is due as soon as there
    // is a change to put in it.
    playFrame(1.0, 8);  // the pending backup follows the first change
    EXPECT_EQ(store->GetStats().backups, 6);
    playFrame(1.0, 9);
    store->Close();  // and one at quit
    EXPECT_EQ(store->GetStats().backups, 7);

    // Backup 1 is the newest: 9 from closing, 8 from the overdue backup, and 7 from the last
    // ten-minute one. Generations 3 to 6 have been rotated out.
    const std::vector<std::string> expected = {"9", "8", "7"};
    for (int index = 1; index <= 3; ++index) {
        std::string backup = folder.File("save.db.backup-" + std::to_string(index));
        // Read-only, because RawDb's default flags would create a missing file instead of
        // reporting it.
        RawDb raw(backup, SQLITE_OPEN_READONLY);
        EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok") << backup;
        EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "delete") << backup;  // a file on its own
        EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'generation'"), expected[index - 1])
            << backup;
    }

    // A session that changes nothing leaves the backups alone.
    auto idle = OpenStore();
    idle->Close();
    // The counters belong to one store object, so this one starts from zero and is not affected by
    // the seven backups before it.
    EXPECT_EQ(idle->GetStats().backups, 0);
    RawDb newest(folder.File("save.db.backup-1"), SQLITE_OPEN_READONLY);
    EXPECT_EQ(newest.Text("SELECT value FROM prefs WHERE key = 'generation'"), "9");
}

TEST_F(SqliteStoreTest, AKeptCopyIsTheSaveAsTheLastFrameLeftItAndReplacesTheLastOne) {
    auto store = OpenStore();
    auto frame = [&](int coins) {
        store->BeginFrame();
        store->SetInt("coins", coins);
        store->Save();
        store->EndFrame();
    };
    frame(100);
    // Mid-frame, as a button's action runs: what this frame wrote so far is not in the copy.
    store->BeginFrame();
    store->SetInt("coins", 0);
    store->Save();
    ASSERT_TRUE(store->KeepCopy("before-sale"));
    store->EndFrame();
    auto copyValue = [&] {
        RawDb raw(folder.File("save.db.before-sale"), SQLITE_OPEN_READONLY);
        EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
        EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "delete");  // a file on its own
        return raw.Text("SELECT value FROM prefs WHERE key = 'coins'");
    };
    EXPECT_EQ(copyValue(), "100");
    EXPECT_EQ(store->GetInt("coins", -1), 0);  // the game goes on from memory

    frame(7);
    ASSERT_TRUE(store->KeepCopy("before-sale"));
    EXPECT_EQ(copyValue(), "7");
    EXPECT_EQ(store->GetStats().copiesKept, 2);
    // Beside the rotating backups, not one of them, and nothing half written left behind.
    EXPECT_EQ(folder.Names("save.db."), (std::vector<std::string>{"save.db.before-sale"}));

    // Only a plain name, and none of the backups' own.
    for (const char* bad : {"", "Before", "../x", "a/b", "x y", "new", "backup-1", "broken-1"}) {
        EXPECT_FALSE(store->KeepCopy(bad)) << bad;
    }
    EXPECT_EQ(folder.Names("save.db."), (std::vector<std::string>{"save.db.before-sale"}));
    store->Close();
    EXPECT_FALSE(store->KeepCopy("before-sale"));  // no file open any more
}

TEST_F(SqliteStoreTest, WritesAfterCloseStayInMemory) {
    auto store = OpenStore();
    store->SetInt("GuideStep", 1);
    store->Close();
    store->SetInt("GuideStep", 2);
    store->Save();
    store->Save();
    store->BeginFrame();
    store->EndFrame();
    EXPECT_EQ(store->GetInt("GuideStep", 0), 2);
    // One write, two saves and an empty frame after Close() give a single log line.
    EXPECT_EQ(log.Count("after the store was closed"), 1);
    // Destroying the store must not write the late value either. The reopened save still has 1,
    // the value held at Close().
    store.reset();
    EXPECT_EQ(OpenStore()->GetInt("GuideStep", 0), 1);
}

TEST_F(SqliteStoreTest, ANonFiniteFloatIsRefusedAndTheKeyKeepsItsValue) {
    auto store = OpenStore();
    store->SetFloat("shopSeedPer", 0.05f);
    store->Save();
    // NaN and infinity are tried on a key that has a value and on one that has none, so a refusal
    // must neither overwrite the old value nor create the new key.
    store->SetFloat("shopSeedPer", std::numeric_limits<float>::quiet_NaN());
    store->SetFloat("shopSeedPer", std::numeric_limits<float>::infinity());
    store->SetFloat("fresh", -std::numeric_limits<float>::infinity());
    store->Save();
    EXPECT_EQ(store->GetFloat("shopSeedPer", 1.0f), 0.05f);
    EXPECT_FALSE(store->HasKey("fresh"));
    // Three writes are refused, but on two keys, and two lines are logged.
    EXPECT_EQ(log.Count("not finite"), 2) << log.All();
    store->Close();
    EXPECT_EQ(OpenStore()->GetFloat("shopSeedPer", 1.0f), 0.05f);
}

}  // namespace
