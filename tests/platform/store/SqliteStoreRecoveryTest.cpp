/*
 * Opens SqliteStore on saves that are damaged, missing, already in use or edited by hand, and
 * checks which data survives, which notice is pending and which files are left. The fixture gives
 * each test its own folder, clock and log. A typical test writes a known history of sessions,
 * spoils files as raw bytes or through a raw SQLite connection while no store is open, then opens
 * a store and judges the result. Generation numbers inside the stored values tell which file the
 * data came from. RawDb often rereads the save afterwards, once the store has closed it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/SqliteStore.h"
#include "platform/store/StoreTestSupport.h"

using storetest::LogRecorder;
using storetest::RawDb;
using storetest::ReadBytes;
using storetest::WriteBytes;
using Notice = SettingsStore::Notice;

namespace {

// The generation leads and the field ends the value, so a row from another session or another
// field never compares equal. Coins(149, 3) is "3", sixty zeros and "149", 64 characters: far too
// long for an integer, and bulky enough that 150 such rows hold over 9,000 characters of values.
std::string Coins(int field, int generation) {
    return std::to_string(generation) + std::string(60, '0') + std::to_string(field);
}

class StoreRecoveryTest : public ::testing::Test {
protected:
    // Every store opened here shares the fixture's path, clock and log, so log counts add up over
    // all the stores of a test. The short busy timeout keeps an open that meets another store's
    // lock from waiting long.
    std::unique_ptr<SqliteStore> OpenStore() {
        SqliteStore::Options options = storetest::StoreOptions(path, clock, log);
        options.busyTimeoutMs = 20;
        return std::make_unique<SqliteStore>(std::move(options));
    }

    // Three sessions, each saving its generation and closing (which backs up): afterwards
    // the save and backup-1 hold generation 3, backup-2 holds 2, backup-3 holds 1. Enough
    // rows for the file to span several pages.
    void PlayThreeSessions() {
        // Each store is closed and destroyed before the next iteration opens its own, so the
        // sessions never overlap and each Close() pushes the earlier backups one place down.
        for (int generation = 1; generation <= 3; ++generation) {
            auto store = OpenStore();
            store->SetInt("generation", generation);
            for (int field = 0; field < 150; ++field) {
                store->SetString("FieldData" + std::to_string(field) + "currentCoin",
                                 Coins(field, generation));
            }
            store->Save();
            store->Close();
        }
        // Tests count log lines exactly, so lines from these preparatory sessions must not be
        // among them.
        log.lines.clear();
    }

    // Checks the first key and the last one PlayThreeSessions wrote. Both carry the generation, so
    // a save restored only in part, or mixed from two sessions, fails at one end.
    void ExpectGeneration(SqliteStore& store, int generation) {
        EXPECT_EQ(store.GetInt("generation", 0), generation);
        EXPECT_EQ(store.GetString("FieldData149currentCoin", ""), Coins(149, generation));
    }

    // Returns bare file names, not paths; pass them through folder.File() before reading. The
    // trailing hyphen in the prefix leaves the save itself and its backups out.
    std::vector<std::string> BrokenFiles() { return folder.Names("save.db.broken-"); }

    storetest::TempFolder folder;
    storetest::FakeClock clock;
    LogRecorder log;
    // Must stay declared after folder: members are initialised in declaration order, and this
    // initialiser calls folder.File().
    std::string path = folder.File("save.db");
};

// ---- a damaged save at start ---------------------------------------------------------------

struct Damage {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores, or GoogleTest rejects it.
    const char* name;
    std::function<void(const std::string& path)> apply;
};

// SQLite numbers pages from 1, so page n begins at (n - 1) * page_size: a root page of 2 with
// 4096-byte pages gives "4096". The connection is closed on return, before the caller rewrites the
// file.
std::string PrefsPageOffsetText(const std::string& path) {
    RawDb raw(path);
    return raw.Text(
        "SELECT (rootpage - 1) * (SELECT page_size FROM pragma_page_size) "
        "FROM sqlite_schema WHERE name = 'prefs'");
}

// One byte of the file's 100-byte header set to a value.
std::function<void(const std::string&)> HeaderByte(std::size_t offset, char value) {
    // Captures by value because the lambda outlives this call: it is kept in kDamages for the
    // whole run. The file must be longer than offset, as the byte is replaced in place and nothing
    // is appended. Offset 47 is the lowest byte of a four-byte big-endian schema format number, so
    // '\xff' there turns 4 into 255.
    return [offset, value](const std::string& path) {
        std::string bytes = ReadBytes(path);
        bytes[offset] = value;
        WriteBytes(path, bytes);
    };
}

// Each entry is applied to a closed save after three sessions. The early ones spoil bytes, so
// SQLite itself has grounds to object. The last three go through SQL and leave a sound database
// with the wrong version or tables, which only the store's own checks can refuse.
const Damage kDamages[] = {
    {"ZeroBytes", [](const std::string& path) { WriteBytes(path, ""); }},
    {"TruncatedToHalf",
     [](const std::string& path) {
         std::string bytes = ReadBytes(path);
         bytes.resize(bytes.size() / 2);
         WriteBytes(path, bytes);
     }},
    {"TruncatedInsideTheHeaderPage",
     [](const std::string& path) { WriteBytes(path, ReadBytes(path).substr(0, 1000)); }},
    {"HeaderOverwritten",
     [](const std::string& path) {
         std::string bytes = ReadBytes(path);
         // The first 16 bytes of a SQLite file are its fixed signature; without it the file is not
         // taken for a database, though all later pages are intact.
         bytes.replace(0, 16, std::string(16, 'X'));
         WriteBytes(path, bytes);
     }},
    {"TablePageOverwritten",
     [](const std::string& path) {
         size_t offset = std::stoul(PrefsPageOffsetText(path));
         std::string bytes = ReadBytes(path);
         // A page of a table starts with its type byte and cell counts, so these 64 bytes make the
         // root of prefs unreadable while the file header and schema still look right.
         bytes.replace(offset, 64, std::string(64, '\xff'));
         WriteBytes(path, bytes);
     }},
    {"NotADatabase",
     [](const std::string& path) {
         WriteBytes(path, "PlayerCoints=100\nPlayerSeeds=5\n" + std::string(5000, 'x'));
     }},
    // SQLite refuses the file ("unsupported file format", an error that is not an I/O one).
    {"SchemaFormatOutOfRange", HeaderByte(47, '\xff')},
    // SQLite opens the file read-only for good: every commit would fail.
    {"WriteVersionOutOfRange", HeaderByte(18, 3)},
    {"ReadVersionOutOfRange", HeaderByte(19, 3)},
    {"NewerSchema",
     [](const std::string& path) {
         RawDb raw(path);
         raw.Exec("PRAGMA user_version = 99");
     }},
    {"NoPrefsTable",
     [](const std::string& path) {
         RawDb raw(path);
         raw.Exec("DROP TABLE prefs; CREATE TABLE settings(name, value)");
     }},
    {"PrefsWithoutAUniqueKey",
     [](const std::string& path) {
         RawDb raw(path);
         // Unlike a file whose index merely lost entries, this table declares no key at all, so
         // there is no index to build again, and 'generation' stands in it twice. The save has to
         // be refused and a backup used.
         raw.Exec(
             "DROP TABLE prefs; CREATE TABLE prefs(key TEXT, kind TEXT, value);"
             "INSERT INTO prefs VALUES('generation', 'int', 3), ('generation', 'int', 4)");
     }},
};

class DamagedSaveTest : public StoreRecoveryTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedSaveTest, IsKeptAsideAndTheNewestBackupIsRestored) {
    PlayThreeSessions();
    GetParam().apply(path);
    // Taken after the damage and before any store opens the file, so the later comparison shows
    // that opening did not alter the bytes that were set aside.
    const std::string damaged = ReadBytes(path);

    {
        auto store = OpenStore();
        EXPECT_TRUE(store->IsOpen());
        ExpectGeneration(*store, 3);
        EXPECT_EQ(store->PendingNotice().kind, Notice::Kind::BackupRestored);
        // The generation alone cannot show where the data came from, since backup-1 and the lost
        // save both held 3; the file named in the notice does.
        EXPECT_NE(store->PendingNotice().detail.find("save.db.backup-1"), std::string::npos)
            << store->PendingNotice().detail;
        EXPECT_GE(log.Count("cannot be used"), 1) << log.All();

        // The damaged file is kept, byte for byte, for support to look at.
        ASSERT_EQ(BrokenFiles().size(), 1u);
        EXPECT_EQ(ReadBytes(folder.File(BrokenFiles()[0])), damaged);

        store->DismissNotice();
        EXPECT_EQ(store->PendingNotice().kind, Notice::Kind::None);
        store->SetInt("generation", 4);
        store->Save();
    }
    // The restored save is a sound, working save: the next start is an ordinary one.
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("generation", 0), 4);
    EXPECT_EQ(store->PendingNotice().kind, Notice::Kind::None);
    store->Close();
    RawDb raw(path);
    EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
    // Still the one file from the first start: the second start found nothing to set aside.
    EXPECT_EQ(BrokenFiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Store, DamagedSaveTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& damage) {
                             return std::string(damage.param.name);
                         });

TEST_F(StoreRecoveryTest, WhenTheNewestBackupIsDamagedTooTheNextOneIsRestored) {
    PlayThreeSessions();
    WriteBytes(path, "");
    WriteBytes(folder.File("save.db.backup-1"), "not a database either");

    auto store = OpenStore();
    // Generation 2 exists only in backup-2, so this value shows that the search went past the
    // unusable backup-1 and stopped at the next one.
    ExpectGeneration(*store, 2);
    EXPECT_EQ(store->PendingNotice().kind, Notice::Kind::BackupRestored);
    EXPECT_NE(store->PendingNotice().detail.find("save.db.backup-2"), std::string::npos);
    EXPECT_EQ(log.Count("the backup " + folder.File("save.db.backup-1") + " cannot be used"), 1)
        << log.All();
}

// ---- damage that quick_check misses ----------------------------------------------------------

std::string Quoted(const std::string& text) {
    // Doubles each single quote so that the text can stand as an SQL literal: a'b becomes 'a''b'.
    // The table definition passed in may hold quotes of its own, as in a CHECK on kind.
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("''") : std::string(1, c);
    }
    return quoted + "'";
}

// Rows added to prefs behind the back of its key index, which is hidden from the schema
// meanwhile and then put back as it was: the index lacks their keys, as one that lost entries
// does. quick_check still says "ok" about such a file; integrity_check does not.
void AddRowsTheIndexLacks(const std::string& path, const std::string& rows) {
    std::string root;
    std::string table;
    {
        // The root page and the table's SQL are read first because the statements below erase
        // both. Deleting the schema row frees no pages, so the index stays in the file at the same
        // root page and can be linked in again later.
        RawDb raw(path);
        root =
            raw.Text("SELECT rootpage FROM sqlite_schema WHERE name = 'sqlite_autoindex_prefs_1'");
        table = raw.Text("SELECT sql FROM sqlite_schema WHERE name = 'prefs'");
        raw.Exec(
            "PRAGMA writable_schema = ON;"
            "UPDATE sqlite_schema SET sql = 'CREATE TABLE prefs(key TEXT, kind TEXT, value)' "
            "WHERE name = 'prefs';"
            "DELETE FROM sqlite_schema WHERE name = 'sqlite_autoindex_prefs_1'");
    }
    {
        // A new connection is needed to parse the edited schema. It sees a prefs table without a
        // key, so the INSERT adds to the table only and even accepts a key that is already there.
        RawDb raw(path);
        raw.Exec("INSERT INTO prefs VALUES " + rows);
    }
    {
        RawDb raw(path);
        raw.Exec("PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = " + Quoted(table) +
                 " WHERE name = 'prefs'; INSERT INTO sqlite_schema VALUES('index', "
                 "'sqlite_autoindex_prefs_1', 'prefs', " +
                 root + ", NULL)");
    }
    RawDb raw(path);  // reads the schema afresh
    // These two checks guard the setup itself: if quick_check complained, or integrity_check did
    // not, the tests that use this helper would be exercising some other kind of damage.
    EXPECT_EQ(raw.Text("PRAGMA quick_check"), "ok");
    EXPECT_NE(raw.Text("PRAGMA integrity_check"), "ok") << "the damage did not take";
}

std::string IntegrityOf(const std::string& path) {
    RawDb raw(path, SQLITE_OPEN_READONLY);
    return raw.Text("PRAGMA integrity_check");
}

TEST_F(StoreRecoveryTest, AnIndexThatLostEntriesIsBuiltAgainAndNoKeyIsSavedTwice) {
    PlayThreeSessions();
    AddRowsTheIndexLacks(path, "('lost', 'int', 7)");
    {
        auto store = OpenStore();
        EXPECT_TRUE(store->IsOpen());
        EXPECT_EQ(store->PendingNotice().kind, Notice::Kind::None) << "nothing was lost";
        ExpectGeneration(*store, 3);
        EXPECT_EQ(store->GetInt("lost", 0), 7);
        EXPECT_EQ(log.Count("index of", "built again"), 1) << log.All();
        store->SetInt("lost", 8);
        store->SetInt("generation", 4);
        store->Save();
        store->Close();  // and a quit backup
    }
    RawDb raw(path);
    EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
    // Had the index still lacked 'lost', saving 8 would have added a second row and given "2 8".
    // The count matters as much as the value.
    EXPECT_EQ(raw.Text("SELECT count(*) || ' ' || max(value) FROM prefs WHERE key = 'lost'"),
              "1 8");
    // All three backups are checked, so the damaged index cannot have been copied into an older
    // one either.
    for (int index = 1; index <= 3; ++index) {
        EXPECT_EQ(IntegrityOf(folder.File("save.db.backup-" + std::to_string(index))), "ok")
            << "backup " << index;
    }
    EXPECT_TRUE(BrokenFiles().empty());
}

TEST_F(StoreRecoveryTest, AKeySavedTwiceWhileItsIndexEntryWasLostKeepsItsNewestRow) {
    PlayThreeSessions();
    // The second row is what the game read (the last of a key wins) and wrote to since.
    AddRowsTheIndexLacks(path, "('generation', 'int', 4)");
    {
        auto store = OpenStore();
        EXPECT_EQ(store->GetInt("generation", 0), 4);
        EXPECT_EQ(store->GetString("FieldData149currentCoin", ""), Coins(149, 3));
        store->SetString("PlayerCoints", "12");
        store->Save();
        store->Close();
    }
    RawDb raw(path);
    EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(raw.Text("SELECT count(*) || ' ' || max(value) FROM prefs WHERE key = 'generation'"),
              "1 4");
    // 150 coin rows, 'generation' and the new 'PlayerCoints' make 152; a duplicate left behind
    // would make 153.
    EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs"), "152");
    EXPECT_EQ(IntegrityOf(folder.File("save.db.backup-1")), "ok");
}

TEST_F(StoreRecoveryTest, ABackupWithADamagedIndexIsRestoredWithItsIndexBuiltAgain) {
    PlayThreeSessions();
    // The added 5 identifies both the file and the row: falling back to backup-2 would read 2, and
    // keeping the older duplicate in backup-1 would read 3.
    AddRowsTheIndexLacks(folder.File("save.db.backup-1"), "('generation', 'int', 5)");
    HeaderByte(47, '\xff')(path);

    auto store = OpenStore();
    EXPECT_EQ(store->PendingNotice().kind, Notice::Kind::BackupRestored);
    EXPECT_NE(store->PendingNotice().detail.find("save.db.backup-1"), std::string::npos)
        << "the newest backup, not an older sound one: " << store->PendingNotice().detail;
    EXPECT_EQ(store->GetInt("generation", 0), 5);
    store->SetString("PlayerCoints", "12");
    store->Save();
    store->Close();
    RawDb raw(path);
    EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs WHERE key = 'generation'"), "1");
}

TEST_F(StoreRecoveryTest, WithNoUsableBackupTheGameStartsAfreshAndSaysSo) {
    PlayThreeSessions();
    WriteBytes(path, ReadBytes(path).substr(0, 3000));
    for (int index = 1; index <= 3; ++index) {
        // The backups are emptied, not removed, so the store finds three files and must reject
        // each one.
        WriteBytes(folder.File("save.db.backup-" + std::to_string(index)), "");
    }

    auto store = OpenStore();
    EXPECT_TRUE(store->IsOpen());
    EXPECT_FALSE(store->HasKey("generation"));
    EXPECT_EQ(store->PendingNotice().kind, Notice::Kind::SaveReset);
    EXPECT_EQ(BrokenFiles().size(), 1u);
    store->SetInt("generation", 1);
    // No Save() comes before this, so the reopened store below reads 1 only if Close() commits
    // pending writes by itself.
    store->Close();
    EXPECT_EQ(OpenStore()->GetInt("generation", 0), 1);
}

TEST_F(StoreRecoveryTest, AMissingSaveIsRestoredFromTheNewestBackup) {
    PlayThreeSessions();
    std::filesystem::remove(path);

    auto store = OpenStore();
    ExpectGeneration(*store, 3);
    EXPECT_EQ(store->PendingNotice().kind, Notice::Kind::BackupRestored);
    EXPECT_NE(store->PendingNotice().detail.find("missing"), std::string::npos);
    EXPECT_TRUE(BrokenFiles().empty());
}

TEST_F(StoreRecoveryTest, TheFirstStartMakesAnEmptySaveAndTellsNothing) {
    auto store = OpenStore();
    EXPECT_TRUE(store->IsOpen());
    EXPECT_EQ(store->PendingNotice().kind, Notice::Kind::None);
    EXPECT_TRUE(log.lines.empty()) << log.All();
    // Checked while the store is still open: the folder holds no WAL, no backup and no other
    // companion file at this point.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"save.db"}));
}

TEST_F(StoreRecoveryTest, AWalLeftByALostSaveIsNotReplayedIntoANewOne) {
    {
        RawDb raw(path);
        raw.Exec("PRAGMA journal_mode=WAL");
        raw.Exec(
            "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
            "INSERT INTO prefs VALUES('ghost', 'int', 1)");
        // The WAL must be copied while raw is still open, because the last connection to close
        // folds the WAL into the database and deletes it. It is put beside the missing save
        // afterwards.
        std::filesystem::copy_file(path + "-wal", folder.File("kept-wal"));
    }
    std::filesystem::remove(path);
    std::filesystem::rename(folder.File("kept-wal"), path + "-wal");

    auto store = OpenStore();
    EXPECT_TRUE(store->IsOpen());
    EXPECT_FALSE(store->HasKey("ghost"));
    store->SetInt("generation", 1);
    store->Close();
    RawDb raw(path);
    EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(raw.Text("SELECT group_concat(key) FROM prefs"), "generation");
    EXPECT_EQ(BrokenFiles().size(), 1u);  // the stray WAL, kept aside
}

TEST_F(StoreRecoveryTest, ASecondCopyOfTheGameRunsFromMemoryAndLeavesTheSaveAlone) {
    auto first = OpenStore();
    first->SetInt("generation", 1);
    first->Save();

    auto second = OpenStore();
    EXPECT_FALSE(second->IsOpen());
    EXPECT_EQ(second->PendingNotice().kind, Notice::Kind::NotSaving);
    second->SetInt("generation", 99);
    second->Save();
    EXPECT_EQ(second->GetInt("generation", 0), 99);
    EXPECT_EQ(second->GetStats().commits, 0);
    EXPECT_GE(second->GetStats().failedCommits, 1);
    // Destroying the second store is part of the test: its unsaved 99 must not reach the file,
    // which the final read of 2 confirms.
    second.reset();

    first->SetInt("generation", 2);
    first->Save();
    EXPECT_EQ(first->GetStats().commits, 2);
    first.reset();
    EXPECT_TRUE(BrokenFiles().empty());
    EXPECT_EQ(OpenStore()->GetInt("generation", 0), 2);
}

TEST_F(StoreRecoveryTest, ASaveThatCannotBeCreatedLeavesTheGameRunningFromMemory) {
    // An ordinary file stands where the path needs a folder, so creating the save fails whatever
    // rights the user running the test has.
    WriteBytes(folder.File("not-a-folder"), "x");
    SqliteStore::Options options;
    options.path = folder.File("not-a-folder/save.db");
    options.log = log.Sink();
    SqliteStore store(std::move(options));

    EXPECT_FALSE(store.IsOpen());
    EXPECT_EQ(store.PendingNotice().kind, Notice::Kind::NotSaving);
    for (int frame = 0; frame < 5; ++frame) {
        store.BeginFrame();
        store.SetString("PlayerCoints", std::to_string(frame));
        store.Save();
        store.EndFrame();
    }
    EXPECT_EQ(store.GetString("PlayerCoints", ""), "4");
    EXPECT_TRUE(store.HasUnsavedChanges());
    // One failed attempt for each of the five frames, yet a single log line: the store keeps
    // trying without repeating the message.
    EXPECT_EQ(store.GetStats().failedCommits, 5);
    EXPECT_EQ(log.Count("could not save"), 1) << log.All();
}

// ---- values that do not parse ----------------------------------------------------------------

struct HandWrittenRow {
    // Key and kind are pasted between single quotes without escaping, so neither may contain one.
    // valueSql is pasted bare, which lets a row hold NULL, a blob or an unquoted number.
    const char* key;
    const char* kind;
    const char* valueSql;
    const char* problem;  // in the log line; nullptr for a good row
};

// The value column has no declared type, so SQLite keeps what was typed: '42' stays text and is
// refused in an int row. 5000000000 exceeds the 32-bit limit of 2147483647. 9e999 overflows to
// infinity even as a double, while 1e300 is a finite double that only a float cannot hold.
const HandWrittenRow kBadRows[] = {
    {"FieldData0SeedCount", "int", "'abc'", "text where a number is expected"},
    {"GuideStep", "int", "'42'", "text where a number is expected"},
    {"FieldData1SeedCount", "int", "2.5", "real number where an integer"},
    {"NPCBuffLastTimeID", "int", "5000000000", "too large for an integer"},
    {"FieldData2IsOpen", "int", "NULL", "no value"},
    {"FieldData3IsOpen", "int", "x'00ff'", "binary data"},
    {"shopSeedPer", "float", "'NaN'", "text where a number is expected"},
    {"FieldData0shopReducePricePer", "float", "9e999", "not finite"},
    {"FieldData1shopReducePricePer", "float", "-9e999", "not finite"},
    {"FieldData2shopReducePricePer", "float", "1e300", "not finite"},
    {"FieldData3shopReducePricePer", "float", "NULL", "no value"},
    {"PlayerCoints", "text", "NULL", "no value"},
    {"PlayerSeeds", "text", "x'414243'", "binary data"},
};

const HandWrittenRow kGoodRows[] = {
    {"FieldData4SeedCount", "int", "7", nullptr},
    {"FieldData4shopReducePricePer", "float", "3", nullptr},  // an integer in a float row
    {"PlayerTotalCoints", "text", "123", nullptr},            // digits typed without quotes
    {"NPCInfoNPCBuffPointUnit0", "text", "'张三;1;2'", nullptr},
};

// createTable comes without a closing semicolon, which is added here. Columns are filled by
// position, so the table must list key, kind and value in that order.
void WriteHandMadeSave(const std::string& path, const std::string& createTable) {
    RawDb raw(path);
    raw.Exec(createTable + "; PRAGMA user_version = 1");
    auto insert = [&](const HandWrittenRow& row) {
        raw.Exec(std::string("INSERT INTO prefs VALUES('") + row.key + "', '" + row.kind + "', " +
                 row.valueSql + ")");
    };
    for (const auto& row : kBadRows) {
        insert(row);
    }
    for (const auto& row : kGoodRows) {
        insert(row);
    }
}

TEST_F(StoreRecoveryTest, ValuesThatDoNotParseReadAsTheDefaultAreLoggedAndKeptInTheFile) {
    WriteHandMadeSave(path,
                      "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN "
                      "('int','float','text')), value)");
    {
        auto store = OpenStore();
        ASSERT_TRUE(store->IsOpen());
        EXPECT_EQ(store->PendingNotice().kind, Notice::Kind::None);  // the file itself is sound
        for (const auto& row : kBadRows) {
            SCOPED_TRACE(row.key);
            std::string kind = row.kind;
            if (kind == "int") {
                // The default -5 occurs in no row, so getting it back proves the stored value was
                // not used.
                EXPECT_EQ(store->GetInt(row.key, -5), -5);
            } else if (kind == "float") {
                EXPECT_EQ(store->GetFloat(row.key, 0.25f), 0.25f);
            } else {
                EXPECT_EQ(store->GetString(row.key, "0"), "0");
            }
            EXPECT_TRUE(store->HasKey(row.key));
            // The quotes and the kind pin the search to one key's line. A count of 1 after the
            // read above means that a bad value is reported once.
            std::string line = std::string("\"") + row.key + "\" (kind " + kind + ") ";
            EXPECT_EQ(log.Count(line), 1) << log.All();
            EXPECT_EQ(log.Count(line, row.problem), 1) << log.All();
        }
        EXPECT_EQ(store->GetStats().badValues, static_cast<int64_t>(std::size(kBadRows)));
        EXPECT_EQ(store->GetInt("FieldData4SeedCount", 0), 7);
        EXPECT_EQ(store->GetFloat("FieldData4shopReducePricePer", 0.0f), 3.0f);
        EXPECT_EQ(store->GetString("PlayerTotalCoints", ""), "123");
        EXPECT_EQ(store->GetString("NPCInfoNPCBuffPointUnit0", ""), "张三;1;2");

        // Writing a damaged key mends it; the others stay as they were until written.
        store->SetInt("FieldData0SeedCount", 9);
        store->SetInt("GuideStep", 0);
        store->Save();
        EXPECT_EQ(store->GetInt("FieldData0SeedCount", -5), 9);
        EXPECT_EQ(store->GetInt("GuideStep", -5), 0);
    }
    RawDb raw(path);
    auto rows = raw.Rows();
    using Row = std::pair<std::string, std::string>;
    EXPECT_EQ(rows["FieldData0SeedCount"], (Row{"int", "9"}));
    EXPECT_EQ(rows["GuideStep"], (Row{"int", "0"}));
    EXPECT_EQ(rows["FieldData1SeedCount"], (Row{"int", "2.5"}));
    EXPECT_EQ(rows["shopSeedPer"], (Row{"float", "NaN"}));
    EXPECT_EQ(rows["PlayerCoints"], (Row{"text", "<null>"}));
    // 13 bad and 4 good rows, 17 as at the start: the two writes replaced their rows, and no
    // unreadable row was dropped.
    EXPECT_EQ(rows.size(), std::size(kBadRows) + std::size(kGoodRows));
}

TEST_F(StoreRecoveryTest, AHandMadeTableWithoutTheKindCheckStillLoads) {
    {
        RawDb raw(path);
        raw.Exec(
            "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value);"
            "INSERT INTO prefs VALUES('SellAll', 'bool', 1), (x'35', 'int', 5),"
            "('VideoParty', 'int', 3), ('VideoNPC', NULL, 4)");
    }
    auto store = OpenStore();
    ASSERT_TRUE(store->IsOpen());
    EXPECT_EQ(store->GetInt("SellAll", -1), -1);
    EXPECT_EQ(store->GetString("SellAll", "d"), "d");
    EXPECT_EQ(store->GetInt("VideoNPC", -1), -1);
    // The blob key must not turn up as the text key "5"; its row is skipped and counted as bad.
    EXPECT_FALSE(store->HasKey("5"));
    EXPECT_EQ(store->GetInt("VideoParty", 0), 3);
    // 'bool', the missing kind and the blob key make three. The two kind problems share one
    // message, hence the counts of 2 and 1 below.
    EXPECT_EQ(store->GetStats().badValues, 3);
    EXPECT_EQ(log.Count("kind other than int, float or text"), 2) << log.All();
    EXPECT_EQ(log.Count("key is not text"), 1) << log.All();
    store->SetInt("VideoParty", 4);
    store->Close();
    EXPECT_EQ(OpenStore()->GetInt("VideoParty", 0), 4);
}

}  // namespace
