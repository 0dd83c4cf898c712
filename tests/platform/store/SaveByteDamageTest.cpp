// Saves damaged one byte at a time, as a failing disk or a bad copy leaves them: the save (and
// in half of the cases its newest backup too) gets a random byte in a random page, then the
// store starts on it, plays a frame and quits. Whatever the damage, the session saves (nothing
// is taken for a passing access problem), ends on a sound save with one row a key, never
// restores a backup while a newer sound one sits beside it, and never writes a backup that is
// not sound.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/store/SaveStartup.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreTestSupport.h"

namespace fs = std::filesystem;
using storetest::RawDb;
using storetest::ReadBytes;
using storetest::WriteBytes;

namespace {

constexpr int kBackups = 3;
constexpr int kCases = 100;

std::string Backup(const std::string& folder, int index) {
    return folder + "/save.db.backup-" + std::to_string(index);
}

std::string Integrity(const std::string& path) {
    RawDb raw("file:" + path + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    return raw.Text("PRAGMA integrity_check");
}

// save.db and backup-1 hold generation 3, backup-2 holds 2, backup-3 holds 1; 80 keys, so the
// table and its index span several pages.
void PlayThreeSessions(const std::string& folder) {
    for (int generation = 1; generation <= kBackups; ++generation) {
        SqliteStore::Options options;
        options.path = folder + "/save.db";
        options.log = [](StoreLog::Level, std::string_view) {};
        SqliteStore store(std::move(options));
        store.SetInt("generation", generation);
        for (int field = 0; field < 80; ++field) {
            store.SetString("FieldData" + std::to_string(field) + "currentCoin",
                            std::to_string(generation) + std::string(40, '0' + field % 10));
        }
        store.Save();
        store.Close();
    }
}

// One byte of a random page: half the time among the page's first bytes, which say what the
// page is and where its cells lie (in the first page: the file's header), else anywhere in it.
void DamageOneByte(const std::string& path, std::mt19937& random) {
    constexpr std::size_t kPage = 4096;
    std::string bytes = ReadBytes(path);
    const std::size_t pages = bytes.size() / kPage;
    const std::size_t page = std::uniform_int_distribution<std::size_t>(0, pages - 1)(random);
    const std::size_t head = page == 0 ? 120 : 24;
    const bool structure = std::uniform_int_distribution<int>(0, 1)(random) == 0;
    const std::size_t at = page * kPage + std::uniform_int_distribution<std::size_t>(
                                              0, (structure ? head : kPage) - 1)(random);
    const char old = bytes[at];
    while (bytes[at] == old) {
        bytes[at] = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
    }
    WriteBytes(path, bytes);
}

TEST(SaveByteDamage, EverySessionSavesSoundlyAndNoBackupIsPassedOverOrWrittenDamaged) {
    storetest::TempFolder scratch;
    const std::string base = scratch.File("base");
    fs::create_directory(base);
    PlayThreeSessions(base);

    std::mt19937 random(20240611);
    int restored = 0;
    int kept = 0;
    for (int n = 0; n < kCases; ++n) {
        const std::string folder = scratch.File("case" + std::to_string(n));
        fs::create_directory(folder);
        for (const auto& item : fs::directory_iterator(base)) {
            fs::copy_file(item.path(), folder + "/" + item.path().filename().string());
        }
        const std::string path = folder + "/save.db";
        DamageOneByte(path, random);
        if (n % 2 == 1) {
            DamageOneByte(Backup(folder, 1), random);
        }
        std::vector<std::string> backupsBefore;
        std::vector<bool> soundBefore;
        for (int index = 1; index <= kBackups; ++index) {
            backupsBefore.push_back(ReadBytes(Backup(folder, index)));
            soundBefore.push_back(Integrity(Backup(folder, index)) == "ok");
        }

        SaveStartup::Outcome outcome;
        {
            SqliteStore::Options options;
            options.path = path;
            options.log = [](StoreLog::Level, std::string_view) {};
            SqliteStore store(std::move(options));
            SCOPED_TRACE("case " + std::to_string(n) + ": " +
                         std::string(SaveStartup::CauseName(store.Startup().cause)) + ", " +
                         store.PendingNotice().detail);
            outcome.cause = store.Startup().cause;
            outcome.played = store.Startup().played;
            outcome.backupIndex = store.Startup().backupIndex;
            ASSERT_TRUE(store.IsOpen()) << "damage was taken for a passing access problem";
            store.BeginFrame();
            store.SetInt("generation", 100 + n);
            store.SetString("FieldData7currentCoin", "77");
            store.Save();
            store.EndFrame();
            store.Close();
            EXPECT_TRUE(store.UnsavedReason().empty()) << store.UnsavedReason();
        }
        SCOPED_TRACE("case " + std::to_string(n) + ": " +
                     std::string(SaveStartup::CauseName(outcome.cause)));
        {
            RawDb raw(path, SQLITE_OPEN_READONLY);
            EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
            EXPECT_EQ(raw.Text("SELECT count(*) - count(DISTINCT key) FROM prefs"), "0");
            EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'generation'"),
                      std::to_string(100 + n));
        }
        if (outcome.played == SaveStartup::Played::Backup) {
            ++restored;
            for (int index = 1; index < outcome.backupIndex; ++index) {
                EXPECT_FALSE(soundBefore[static_cast<std::size_t>(index - 1)])
                    << "backup " << outcome.backupIndex << " restored over the sound backup "
                    << index;
            }
        } else if (outcome.played == SaveStartup::Played::Save) {
            ++kept;
        }
        // Each backup now is sound, or one that was there before (moved down a place).
        for (int index = 1; index <= kBackups; ++index) {
            const std::string now = ReadBytes(Backup(folder, index));
            const bool old =
                std::find(backupsBefore.begin(), backupsBefore.end(), now) != backupsBefore.end();
            EXPECT_TRUE(old || Integrity(Backup(folder, index)) == "ok") << "backup " << index;
        }
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // The damage reached both outcomes, or the sweep shows little.
    EXPECT_GT(restored, kCases / 10);
    EXPECT_GT(kept, kCases / 10);
}

}  // namespace
