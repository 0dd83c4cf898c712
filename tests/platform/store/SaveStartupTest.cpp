// What the game does with its save at start, cause by cause: what happens to the file, which
// state the game plays, what the player is told and whether the session may write. Every row
// makes its cause for real (a read-only file for an unprivileged player, a read-only mount, a
// second copy holding the lock, a disk that fails to read, a pipe in place of the save ...),
// starts the store in a child process and then looks at the files.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/FaultyVfs.h"
#include "platform/store/SaveFolder.h"
#include "platform/store/SaveStartup.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreTestSupport.h"

using storetest::RawDb;
using storetest::ReadBytes;
using storetest::WriteBytes;
using Cause = SaveStartup::Cause;
using FileAction = SaveStartup::FileAction;
using Played = SaveStartup::Played;
using Told = SettingsStore::Notice::Kind;

namespace {

// How the child meets the save.
enum class As {
    Owner,          // the test's own user
    Player,         // an unprivileged user (the test drops root in the child)
    ReadOnlyMount,  // the folder bind-mounted read-only in the child's own mount namespace
    SecondCopy,     // another copy of the game holds the save meanwhile
    FailingDisk,    // reads of save.db fail (an SQLite VFS that injects the error)
};

// What the child saw, passed back through a pipe.
struct Seen {
    // The results are plain values in fixed storage, so their bytes still mean something in the
    // parent; a std::string could hold a pointer into the child's memory. An empty text here means
    // the child really started the store.
    char skipped[160];
    Cause cause;
    FileAction file;
    Played played;
    int backupIndex;
    Told told;
    bool mayWrite;
    bool retry;
    int generation;  // the state played: 3 the save (and backup-1), 2 backup-2, 0 fresh
    int badValues;
};

// The fixture behind the table and the single tests. A test plays three sessions in the parent,
// spoils something, starts the store again, in a child where rights or mounts must change, and
// then reads the files back through plain SQLite or as bytes.
class SaveStartupTest : public ::testing::Test {
public:  // the rows' arrange steps reach the folder
    storetest::TempFolder folder;
    // Built from folder, so folder has to stay declared above it: members are initialised in the
    // order of their declaration.
    std::string path = folder.File("save.db");
    storetest::LogRecorder log;

    // save.db and backup-1 hold generation 3, backup-2 holds 2, backup-3 holds 1.
    void PlayThreeSessions() {
        for (int generation = 1; generation <= 3; ++generation) {
            SqliteStore store(Options());
            store.SetInt("generation", generation);
            // Forty rows beside the generation row. Later tests count the keys starting with
            // FieldData and expect 40 again, which shows that no good row was lost on the way.
            for (int field = 0; field < 40; ++field) {
                store.SetString("FieldData" + std::to_string(field) + "currentCoin",
                                std::to_string(generation) + std::string(30, '7'));
            }
            store.Save();
            store.Close();
        }
    }

    SqliteStore::Options Options() {
        SqliteStore::Options options;
        options.path = path;
        options.log = log.Sink();
        // Kept short so that a start which meets another copy's lock gives up soon instead of
        // holding up the test.
        options.busyTimeoutMs = 20;
        return options;
    }

    // Starts the store in a child, because dropped rights and a read-only mount must not reach the
    // parent, which still has to repair modes and read the files. SecondCopy needs nothing here:
    // the test holds the lock from the parent.
    std::optional<Seen> StartIn(As as) {
        return storetest::InChild<Seen>([&](Seen& seen) {
            std::string why;
            if (as == As::Player) {
                why = storetest::BecomePlayer();
            } else if (as == As::ReadOnlyMount) {
                why = storetest::MountReadOnly(folder.path);
            }
            // The rights or the mount could not be changed on this machine. The reason travels
            // back as text and the test is skipped, since the store was never started under the
            // condition the row asks for.
            if (!why.empty()) {
                std::snprintf(seen.skipped, sizeof seen.skipped, "%s", why.c_str());
                return;
            }
            SqliteStore::Options options = Options();
            options.log = [](StoreLog::Level, std::string_view) {};
            if (as == As::FailingDisk) {
                // Set before the store is built, as the constructor already reads the save. The
                // parent opens its files without this VFS, so its own checks afterwards read the
                // real bytes.
                storetest::FaultyVfs::FailReadsOf("/save.db");
                options.vfs = storetest::FaultyVfs::kName;
            }
            SqliteStore store(std::move(options));
            const SaveStartup::Outcome& outcome = store.Startup();
            seen.cause = outcome.cause;
            seen.file = outcome.file;
            seen.played = outcome.played;
            seen.backupIndex = outcome.backupIndex;
            seen.told = store.PendingNotice().kind;
            seen.mayWrite = store.IsOpen();
            seen.retry = outcome.retry;
            // Has to be read before the write of 100 below. The default 0 marks a fresh state,
            // because the played sessions count from 1.
            seen.generation = store.GetInt("generation", 0);
            seen.badValues = static_cast<int>(store.GetStats().badValues);
            // Play on: the session's progress goes wherever it may.
            store.SetInt("generation", 100);
            // Where the session may write, the parent later finds 100 in the file; where it may
            // not, the file must still say 3. No earlier session used 100, so the two cannot be
            // confused.
            store.Save();
            store.Close();
        });
    }

    // Finds what was moved aside by the start of its name, so a moved -wal is listed as well as a
    // moved save.
    std::vector<std::string> Broken() { return folder.Names("save.db.broken-"); }
};

// One cause and what must come of it. The fields up to as set the scene; the rest are
// expectations. The arrange step runs in the parent, after the three sessions and before the child
// starts.
struct Row {
    const char* name;
    std::function<void(SaveStartupTest&)> arrange;
    As as;
    Cause cause;
    FileAction file;
    Played played;
    int generation;  // of the state played
    Told told;
    // Also decides which checks the files get: a written save must be sound and hold 100, an
    // unwritten one must still hold 3.
    bool writes;
};

// GoogleTest finds this through the namespace of Row and prints the row's name with a failure;
// otherwise it would fall back to dumping the bytes of the struct.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

// A failed ASSERT leaves only this helper, not the test that called it, and it needs a function
// returning void.
void Chmod(const std::string& path, mode_t mode) {
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}
void ChownToPlayer(const std::string& path) {
    ASSERT_EQ(::chown(path.c_str(), storetest::kPlayerUid, storetest::kPlayerGid), 0) << path;
}
// The old file goes first, since mkfifo refuses a path that exists; removing a path that is not
// there is no error, which the -wal rows may rely on. Opening a pipe to read can block until a
// writer comes, so a start that simply opened it could hang.
void ReplaceWithFifo(const std::string& path) {
    std::filesystem::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
}
void ReplaceWithFolder(const std::string& path) {
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
}
// A link at path to target: an empty file, or nothing at all.
void ReplaceWithLink(const std::string& path, const std::string& target, bool targetExists) {
    // Removes the entry at path itself. Without the target file the link is still created, as a
    // symlink may point at nothing.
    std::filesystem::remove(path);
    if (targetExists) {
        WriteBytes(target, "");
    }
    std::filesystem::create_symlink(target, path);
}
void ForeignRow(const std::string& path) {
    RawDb raw(path);
    raw.Exec(
        "PRAGMA ignore_check_constraints = ON;"
        "INSERT INTO prefs VALUES('SellAll', 'bool', 1)");
}
void OverwriteTablePage(const std::string& path) {
    std::string offset;
    {
        // The block closes the database before the file is changed as plain bytes, so no open
        // connection works on it meanwhile. SQLite counts pages from 1: root page 2 with pages of
        // 4096 bytes begins at (2 - 1) * 4096 = 4096.
        RawDb raw(path);
        offset = raw.Text(
            "SELECT (rootpage - 1) * (SELECT page_size FROM pragma_page_size) "
            "FROM sqlite_schema WHERE name = 'prefs'");
    }
    std::string bytes = ReadBytes(path);
    // The first bytes of a table page say what kind of page it is, and 0xff is no valid kind. The
    // file's own header stays intact, so it still opens as a database and only a check of its
    // contents finds the damage.
    bytes.replace(std::stoul(offset), 64, std::string(64, '\xff'));
    WriteBytes(path, bytes);
}

// Three patterns run through the rows: a usable save is kept and written, an unusable one is moved
// aside and a backup restored, and one that is merely out of reach stays where it is while the
// session does not save. Save and backup-1 both hold generation 3, so only played tells them
// apart. Names must be unique and made of letters, digits or underscores, and "TheWal" in a name
// selects its own check below.
const Row kRows[] = {
    {"Sound", [](SaveStartupTest&) {}, As::Owner, Cause::Sound, FileAction::Kept, Played::Save, 3,
     Told::None, true},
    {"ForeignRowKind", [](SaveStartupTest& t) { ForeignRow(t.path); }, As::Owner,
     Cause::ForeignRows, FileAction::Kept, Played::Save, 3, Told::None, true},
    {"FirstStart",
     [](SaveStartupTest& t) {
         // The backups have to go too: a missing save with backups beside it is the cause Missing,
         // not a first start.
         for (const std::string& name : t.folder.Names()) {
             std::filesystem::remove(t.folder.File(name));
         }
     },
     As::Owner, Cause::FirstStart, FileAction::Created, Played::Fresh, 0, Told::None, true},
    {"MissingWithBackups", [](SaveStartupTest& t) { std::filesystem::remove(t.path); }, As::Owner,
     Cause::Missing, FileAction::Restored, Played::Backup, 3, Told::BackupRestored, true},
    {"PipeInPlaceOfTheSave", [](SaveStartupTest& t) { ReplaceWithFifo(t.path); }, As::Owner,
     Cause::NotAFile, FileAction::MovedAside, Played::Backup, 3, Told::BackupRestored, true},
    {"FolderInPlaceOfTheSave", [](SaveStartupTest& t) { ReplaceWithFolder(t.path); }, As::Owner,
     Cause::NotAFile, FileAction::MovedAside, Played::Backup, 3, Told::BackupRestored, true},
    {"PipeInPlaceOfTheWal", [](SaveStartupTest& t) { ReplaceWithFifo(t.path + "-wal"); }, As::Owner,
     Cause::Sound, FileAction::Kept, Played::Save, 3, Told::None, true},
    {"FolderInPlaceOfTheWal", [](SaveStartupTest& t) { ReplaceWithFolder(t.path + "-wal"); },
     As::Owner, Cause::Sound, FileAction::Kept, Played::Save, 3, Told::None, true},
    // SQLite opens the -wal without following links: a link there would fail every start.
    {"LinkInPlaceOfTheWal",
     [](SaveStartupTest& t) { ReplaceWithLink(t.path + "-wal", t.folder.File("elsewhere"), true); },
     As::Owner, Cause::Sound, FileAction::Kept, Played::Save, 3, Told::None, true},
    {"DanglingLinkInPlaceOfTheWal",
     [](SaveStartupTest& t) { ReplaceWithLink(t.path + "-wal", t.folder.File("gone"), false); },
     As::Owner, Cause::Sound, FileAction::Kept, Played::Save, 3, Told::None, true},
    {"NotADatabase",
     [](SaveStartupTest& t) { WriteBytes(t.path, "PlayerCoints=100\n" + std::string(5000, 'x')); },
     As::Owner, Cause::NotADatabase, FileAction::MovedAside, Played::Backup, 3,
     Told::BackupRestored, true},
    {"QuickCheckFailsOnAReadableFile", [](SaveStartupTest& t) { OverwriteTablePage(t.path); },
     As::Owner, Cause::Damaged, FileAction::MovedAside, Played::Backup, 3, Told::BackupRestored,
     true},
    {"NewerSchema",
     [](SaveStartupTest& t) {
         RawDb raw(t.path);
         raw.Exec("PRAGMA user_version = 99");
     },
     As::Owner, Cause::Newer, FileAction::MovedAside, Played::Backup, 3, Told::BackupRestored,
     true},
    {"MissingTable",
     [](SaveStartupTest& t) {
         // The file stays a sound database, so an integrity check alone would pass it; what is
         // wrong is the absence of prefs.
         RawDb raw(t.path);
         raw.Exec("DROP TABLE prefs; CREATE TABLE settings(name, value)");
     },
     As::Owner, Cause::NoPrefsTable, FileAction::MovedAside, Played::Backup, 3,
     Told::BackupRestored, true},
    {"ReadOnlyFile",
     [](SaveStartupTest& t) {
         // The folder is opened to everyone so that the file's own mode is the only thing in the
         // player's way.
         Chmod(t.folder.path, 0777);
         Chmod(t.path, 0444);
     },
     As::Player, Cause::PermissionDenied, FileAction::Kept, Played::Save, 3, Told::NotSaving,
     false},
    {"UnreadableFile",
     [](SaveStartupTest& t) {
         Chmod(t.folder.path, 0777);
         // Not even reading is allowed, so nothing can be said about the contents and the save
         // stays in place. The session plays generation 3 from backup-1 and may not save, or its
         // progress would replace a save that may be perfectly good.
         Chmod(t.path, 0000);
     },
     As::Player, Cause::PermissionDenied, FileAction::Kept, Played::Backup, 3, Told::NotSaving,
     false},
    {"UnreadableFileWithoutBackups",
     [](SaveStartupTest& t) {
         for (int index = 1; index <= 3; ++index) {
             std::filesystem::remove(t.folder.File("save.db.backup-" + std::to_string(index)));
         }
         Chmod(t.folder.path, 0777);
         Chmod(t.path, 0000);
     },
     As::Player, Cause::PermissionDenied, FileAction::Kept, Played::Fresh, 0, Told::NotSaving,
     false},
    {"ReadOnlyFolder",
     [](SaveStartupTest& t) {
         // The player owns the save and could write the file itself, but SQLite has to create a
         // journal or -wal beside it, which a folder with mode 0555 forbids.
         ChownToPlayer(t.path);
         Chmod(t.folder.path, 0555);
     },
     As::Player, Cause::PermissionDenied, FileAction::Kept, Played::Save, 3, Told::NotSaving,
     false},
    {"DamagedReadOnlyFileInAWritableFolder",
     [](SaveStartupTest& t) {
         // Damaged first, while the file can still be written. Renaming needs rights on the folder
         // and not on the file, so the player can move this save aside although it is read-only.
         OverwriteTablePage(t.path);
         Chmod(t.folder.path, 0777);
         Chmod(t.path, 0444);
     },
     As::Player, Cause::Damaged, FileAction::MovedAside, Played::Backup, 3, Told::BackupRestored,
     true},
    {"ReadOnlyMount", [](SaveStartupTest&) {}, As::ReadOnlyMount, Cause::ReadOnlyMount,
     FileAction::Kept, Played::Save, 3, Told::NotSaving, false},
    {"LockedByAnotherCopy", [](SaveStartupTest&) {}, As::SecondCopy, Cause::Locked,
     FileAction::Kept, Played::Backup, 3, Told::NotSaving, false},
    {"IoError", [](SaveStartupTest&) {}, As::FailingDisk, Cause::IoError, FileAction::Kept,
     Played::Backup, 3, Told::NotSaving, false},
};

class SaveStartupTableTest : public SaveStartupTest, public ::testing::WithParamInterface<Row> {};

TEST_P(SaveStartupTableTest, CauseDecidesFileStateNoticeAndWriting) {
    const Row& row = GetParam();
    PlayThreeSessions();
    row.arrange(*this);
    // Asked before any reading: a pipe could block the test and a folder has no bytes to read.
    const bool wasFile = SaveFolder::IsRegularFile(path);
    const std::string before = wasFile ? ReadBytes(path) : std::string{};
    const std::string backupBefore = ReadBytes(folder.File("save.db.backup-1"));  // or none

    // Opened after the bytes were noted and held until the child is done, so the child meets a
    // real lock. It writes only the key held, so the generation in the file stays 3 although the
    // bytes may change.
    std::unique_ptr<SqliteStore> firstCopy;
    if (row.as == As::SecondCopy) {
        firstCopy = std::make_unique<SqliteStore>(Options());
        firstCopy->SetInt("held", 1);
        firstCopy->Save();
    }
    std::optional<Seen> seen = StartIn(row.as);
    ASSERT_TRUE(seen);
    if (seen->skipped[0] != '\0') {
        GTEST_SKIP() << seen->skipped;
    }
    firstCopy.reset();
    // Modes such as 0555 and 0000 would hinder the checks below and the removal of the folder when
    // the test does not run as root. A path that held no file had no mode changed by its row.
    Chmod(folder.path, 0700);
    if (wasFile) {
        Chmod(path, 0644);
    }

    // Compared by name, so a failure reads as two causes instead of two numbers.
    EXPECT_EQ(SaveStartup::CauseName(seen->cause), SaveStartup::CauseName(row.cause));
    EXPECT_EQ(static_cast<int>(seen->file), static_cast<int>(row.file));
    EXPECT_EQ(static_cast<int>(seen->played), static_cast<int>(row.played));
    if (row.played == Played::Backup) {
        EXPECT_EQ(seen->backupIndex, 1);
    }
    EXPECT_EQ(seen->generation, row.generation) << "the state played";
    EXPECT_EQ(static_cast<int>(seen->told), static_cast<int>(row.told));
    EXPECT_EQ(seen->mayWrite, row.writes);
    // Only the save's own rows played read-only may ever be written later.
    EXPECT_EQ(seen->retry, !row.writes && row.played == Played::Save);

    // The files afterwards.
    const std::vector<std::string> broken = Broken();
    if (row.file == FileAction::MovedAside) {
        ASSERT_EQ(broken.size(), 1u) << "the save is kept aside, once";
        // A pipe or folder that was moved aside has no earlier bytes to compare with.
        if (wasFile) {
            EXPECT_EQ(ReadBytes(folder.File(broken[0])), before) << "kept byte for byte";
        }
    } else if (std::string(row.name).find("TheWal") != std::string::npos) {
        // The save itself counts as kept in these rows, yet one entry was moved. The last four
        // characters tell that it was the -wal and not the save.
        ASSERT_EQ(broken.size(), 1u);
        EXPECT_EQ(broken[0].substr(broken[0].size() - 4), "-wal") << "only the -wal moved";
    } else {
        EXPECT_TRUE(broken.empty()) << broken.size() << " files moved aside";
    }
    if (row.writes) {
        RawDb raw(path);
        EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
        EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'generation'"), "100");
    } else {
        RawDb raw(path);
        EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'generation'"), "3");
        if (row.as != As::SecondCopy) {  // the first copy goes on saving, of course
            EXPECT_EQ(ReadBytes(path), before) << "a save that may not be written is not touched";
            EXPECT_EQ(ReadBytes(folder.File("save.db.backup-1")), backupBefore);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Store, SaveStartupTableTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& row) {
                             return std::string(row.param.name);
                         });

// ---- a save that opened read-only ----------------------------------------------------------

struct Retried {
    char skipped[160];
    bool readOnlyAtStart;
    bool toldAtStart;  // NotSaving
    Told toldLater;    // what the player is told after that, at the end
    bool writableLater;
    int64_t reopens;
    bool unsavedAtEnd;
};

// The player's own save, made read-only (chmod 444) and later writable again by the player.
std::optional<Retried> PlayReadOnlyThen(SaveStartupTest& t,
                                        const std::function<void(const std::string&)>& meanwhile) {
    // The folder must be writable for the later reopening, when SQLite puts its files beside the
    // save. The player must own the save, because after root is dropped only the owner may change
    // its mode back to 0644.
    Chmod(t.folder.path, 0777);
    ChownToPlayer(t.path);
    Chmod(t.path, 0444);
    return storetest::InChild<Retried>([&](Retried& seen) {
        if (std::string why = storetest::BecomePlayer(); !why.empty()) {
            std::snprintf(seen.skipped, sizeof seen.skipped, "%s", why.c_str());
            return;
        }
        storetest::FakeClock clock;
        SqliteStore::Options options = storetest::StoreOptions(t.path, clock, t.log);
        // Measured on the fake clock, so the test passes through the interval without waiting for
        // it.
        options.reopenInterval = 5.0;
        SqliteStore store(std::move(options));
        seen.readOnlyAtStart = !store.IsOpen() && store.Startup().retry;
        seen.toldAtStart = store.PendingNotice().kind == Told::NotSaving;
        // Clears the notice from the start; otherwise the kind read at the end could still be that
        // one and would not show whether a new one came.
        store.DismissNotice();
        // The clock stands still here, so no retry falls due and the values 10 to 12 live in
        // memory only.
        for (int frame = 0; frame < 3; ++frame) {  // play on from memory
            store.BeginFrame();
            store.SetInt("generation", 10 + frame);
            store.Save();
            store.EndFrame();
        }
        meanwhile(t.path);
        ::chmod(t.path.c_str(), 0644);
        // The clock goes from 1 to 8 seconds past the start, so one retry falls due at 5 and the
        // next would not come before 10. The generation runs from 20 to 27.
        for (int frame = 0; frame < 8; ++frame) {  // a second a frame: retried after 5
            clock.now += 1.0;
            store.BeginFrame();
            store.SetInt("generation", 20 + frame);
            store.Save();
            store.EndFrame();
        }
        seen.writableLater = store.IsOpen();
        seen.reopens = store.GetStats().reopens;
        seen.toldLater = store.PendingNotice().kind;
        store.Close();
        // Asked after Close, when the session has no further chance to write what it still holds.
        seen.unsavedAtEnd = !store.UnsavedReason().empty();
    });
}

TEST_F(SaveStartupTest, AReadOnlySaveIsWrittenOnceItCanBeAndTheSessionLosesNothing) {
    PlayThreeSessions();
    std::optional<Retried> seen = PlayReadOnlyThen(*this, [](const std::string&) {});
    ASSERT_TRUE(seen);
    if (seen->skipped[0] != '\0') {
        GTEST_SKIP() << seen->skipped;
    }
    EXPECT_TRUE(seen->readOnlyAtStart);
    EXPECT_TRUE(seen->toldAtStart);
    EXPECT_EQ(static_cast<int>(seen->toldLater), static_cast<int>(Told::SavingResumed))
        << "told once that saving works again";
    EXPECT_TRUE(seen->writableLater);
    EXPECT_EQ(seen->reopens, 1) << "one try at a time, not one a frame";
    EXPECT_FALSE(seen->unsavedAtEnd);
    RawDb raw(path);
    // 27 is the value of the last frame, 20 + 7. Together with the 40 older rows it shows that the
    // session's progress was added to the save and did not replace it.
    EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'generation'"), "27");
    EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs WHERE key LIKE 'FieldData%'"), "40");
    EXPECT_TRUE(Broken().empty());
}

TEST_F(SaveStartupTest, AReadOnlySaveThatChangedMeanwhileIsNeverWrittenOver) {
    PlayThreeSessions();
    // While this session plays read-only, another copy of the game (or the player with a
    // tool) makes progress in the file: this session's state must not be mixed into it.
    std::optional<Retried> seen = PlayReadOnlyThen(*this, [](const std::string& save) {
        ::chmod(save.c_str(), 0644);
        // 50 is a value this session never sets (it plays 3, 10 to 12 and 20 to 27), so finding it
        // at the end proves that the other copy's progress survived.
        RawDb raw(save);
        raw.Exec("UPDATE prefs SET value = 50 WHERE key = 'generation'");
    });
    ASSERT_TRUE(seen);
    if (seen->skipped[0] != '\0') {
        GTEST_SKIP() << seen->skipped;
    }
    EXPECT_TRUE(seen->readOnlyAtStart);
    EXPECT_FALSE(seen->writableLater);
    EXPECT_EQ(static_cast<int>(seen->toldLater), static_cast<int>(Told::None))
        << "told at start only: saving never worked";
    EXPECT_TRUE(seen->unsavedAtEnd);
    RawDb raw(path);
    EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'generation'"), "50");
    EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
}

TEST_F(SaveStartupTest, ARowOfAForeignKindIsSetAsideAndEveryGoodRowKept) {
    PlayThreeSessions();
    ForeignRow(path);
    {
        // Neither Save nor Close is called: the checks after the block count on the store writing
        // SellAll when it is destroyed.
        SqliteStore store(Options());
        EXPECT_EQ(store.GetInt("generation", 0), 3);
        // The default -1 differs from the foreign row's value 1, so the answer shows that the
        // value was not read as if it were an int.
        EXPECT_EQ(store.GetInt("SellAll", -1), -1);
        EXPECT_FALSE(store.HasKey("SellAll"));
        EXPECT_EQ(store.GetStats().badValues, 1);
        EXPECT_EQ(log.Count("\"SellAll\" has a kind other than int, float or text (\"bool\")",
                            "set aside"),
                  1)
            << log.All();
        store.SetInt("SellAll", 2);  // the game's own value of that key from now on
    }
    RawDb raw(path);
    // SQLite's quick_check also tests CHECK constraints, so it would report the "bool" row if that
    // were still in prefs.
    EXPECT_EQ(raw.Text("PRAGMA quick_check"), "ok") << "prefs keeps to its kind check again";
    EXPECT_EQ(raw.Text("SELECT kind || '=' || value FROM prefs_aside WHERE key = 'SellAll'"),
              "bool=1");
    EXPECT_EQ(raw.Text("SELECT kind || '=' || value FROM prefs WHERE key = 'SellAll'"), "int=2");
    EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs WHERE key LIKE 'FieldData%'"), "40");
    EXPECT_TRUE(Broken().empty());
}

TEST_F(SaveStartupTest, LeftoversOfAKilledBackupAreClearedAtStart) {
    PlayThreeSessions();
    for (const char* name :
         {"save.db.backup-new", "save.db.backup-new-journal", "save.db.backup-new-wal",
          "save.db.backup-new-shm", "save.db.new", "save.db.new-journal"}) {
        WriteBytes(folder.File(name), "left by a kill");
    }
    {
        SqliteStore store(Options());
        // The prefix takes in the -journal, -wal and -shm leftovers too. They are looked for while
        // the store is open, so it is the start that cleared them and not the close.
        EXPECT_EQ(folder.Names("save.db.backup-new"), std::vector<std::string>{});
        EXPECT_EQ(folder.Names("save.db.new"), std::vector<std::string>{});
    }
    // This prefix would match backup-new as well, so a count of three means the numbered backups
    // remain and nothing else.
    EXPECT_EQ(folder.Names("save.db.backup-").size(), 3u);
}

TEST_F(SaveStartupTest, ASecondCopyDoesNotClearTheFirstCopysBackupInTheMaking) {
    PlayThreeSessions();
    // Opened before the file is planted, since its own start would clear the leftover as in the
    // test above. It stays open to the end, so the second copy meets the lock.
    SqliteStore first(Options());
    WriteBytes(folder.File("save.db.backup-new"), "the first copy is writing this");
    {
        SqliteStore second(Options());
        // Makes sure that the second copy really was locked out; otherwise the surviving file
        // would prove nothing about two copies.
        EXPECT_EQ(second.Startup().cause, Cause::Locked);
    }
    EXPECT_EQ(ReadBytes(folder.File("save.db.backup-new")), "the first copy is writing this");
}

}  // namespace
