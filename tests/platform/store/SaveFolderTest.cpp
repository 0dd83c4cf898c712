/*
 * Runs SaveFolder against real files in a temporary folder: choosing and creating the data
 * directory, moving a save aside and rotating backups. The directory test points HOME and
 * XDG_DATA_HOME into that folder through guards that put the old values back. Results are judged
 * by the returned paths and by what is on disk afterwards.
 */
#include "platform/store/SaveFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/StoreTestSupport.h"

namespace {

// Sets an environment variable for the life of the guard (unset when value is nullopt).
class EnvironmentGuard {
public:
    EnvironmentGuard(const char* name, std::optional<std::string> value) : variable(name) {
        if (const char* old = std::getenv(name)) {
            // Copied, because a later setenv may invalidate the pointer that getenv returned.
            saved = old;
        }
        Apply(value);
    }
    // A variable that was unset before has no saved value, so it is unset again.
    ~EnvironmentGuard() { Apply(saved); }
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        // No value and an empty value differ: the first unsets the variable, the second sets it to
        // "". The cases below use both.
        if (value) {
            setenv(variable, value->c_str(), 1);
        } else {
            unsetenv(variable);
        }
    }

    // Keeps the pointer and not a copy, so the name must outlive the guard; the tests pass
    // literals.
    const char* variable;
    std::optional<std::string> saved;
};

TEST(SaveFolder, ResolvesTheDataDirectoryInOrderAndCreatesIt) {
    storetest::TempFolder folder;
    const std::string home = folder.File("home");
    const std::string xdg = folder.File("xdg");
    // Declared after folder, so HOME is put back before the folder goes.
    EnvironmentGuard homeGuard("HOME", home);

    struct Case {
        const char* name;
        std::optional<std::string> xdgDataHome;
        std::string overrideDir;
        std::string expected;
    };
    const Case cases[] = {
        {"the override wins", xdg, folder.File("chosen/deep"), folder.File("chosen/deep")},
        {"XDG_DATA_HOME", xdg, "", xdg + "/velmora"},
        {"a relative XDG_DATA_HOME is ignored", std::string("relative/dir"), "",
         home + "/.local/share/velmora"},
        {"an empty XDG_DATA_HOME is ignored", std::string(""), "", home + "/.local/share/velmora"},
        {"no XDG_DATA_HOME", std::nullopt, "", home + "/.local/share/velmora"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one pass of the loop, so a case does not see the value set by the one before.
        EnvironmentGuard xdgGuard("XDG_DATA_HOME", c.xdgDataHome);
        SaveFolder::Resolved resolved = SaveFolder::Resolve(c.overrideDir);
        EXPECT_EQ(resolved.error, "");
        EXPECT_EQ(resolved.path, c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
        EXPECT_EQ(SaveFolder::SavePath(resolved.path), c.expected + "/save.db");
    }
}

TEST(SaveFolder, AFolderThatCannotBeMadeIsAnError) {
    storetest::TempFolder folder;
    // A regular file where a parent folder is needed makes creation fail even for root, whom
    // permission bits would not stop.
    storetest::WriteBytes(folder.File("a-file"), "x");
    SaveFolder::Resolved resolved = SaveFolder::Resolve(folder.File("a-file/velmora"));
    EXPECT_EQ(resolved.path, "");
    EXPECT_NE(resolved.error.find("a-file/velmora"), std::string::npos) << resolved.error;
}

TEST(SaveFolder, MovingASaveAsideTakesItsWalAlongAndNeverOverwrites) {
    storetest::TempFolder folder;
    const std::string save = folder.File("save.db");
    std::vector<std::string> kept;
    for (int round = 0; round < 3; ++round) {
        storetest::WriteBytes(save, "main " + std::to_string(round));
        storetest::WriteBytes(save + "-wal", "wal " + std::to_string(round));
        kept.push_back(SaveFolder::MoveAside(save));
        ASSERT_FALSE(kept.back().empty());
        EXPECT_FALSE(SaveFolder::Exists(save));
        EXPECT_FALSE(SaveFolder::Exists(save + "-wal"));
    }
    // Three moves within one second still keep three distinct sets.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(storetest::ReadBytes(kept[round]), "main " + std::to_string(round));
        EXPECT_EQ(storetest::ReadBytes(kept[round] + "-wal"), "wal " + std::to_string(round));
    }
    // Three rounds of a save and its -wal make six files.
    EXPECT_EQ(folder.Names("save.db.broken-").size(), 6u);
}

TEST(SaveFolder, RotatingKeepsTheNewestBackupsFirst) {
    storetest::TempFolder folder;
    const std::string save = folder.File("save.db");
    // After five rotations that keep three, the backups hold 5, 4 and 3; generations 1 and 2 have
    // dropped out.
    for (int generation = 1; generation <= 5; ++generation) {
        storetest::WriteBytes(folder.File("fresh"), std::to_string(generation));
        ASSERT_TRUE(SaveFolder::Rotate(save, folder.File("fresh"), 3));
    }
    // "fresh" is missing from the list because Rotate moves the file into place and leaves no
    // copy.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"save.db.backup-1", "save.db.backup-2",
                                                        "save.db.backup-3"}));
    EXPECT_EQ(storetest::ReadBytes(SaveFolder::BackupPath(save, 1)), "5");
    EXPECT_EQ(storetest::ReadBytes(SaveFolder::BackupPath(save, 3)), "3");
}

}  // namespace
