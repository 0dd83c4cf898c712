// `velmora --export-save FILE` and `--import-save FILE` as a player runs them to move a farm
// between machines: the export is the whole save, an import of it elsewhere gives the same
// save, a text that is not a whole, sound save changes nothing, and a save the game holds open
// is not written behind its back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/store/SaveText.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreTestSupport.h"
#include "support/GameProgram.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

Outcome Velmora(const fs::path& folder, const fs::path& dataDir, const std::string& args) {
    const std::string command =
        "'" + gameprogram::Binary().string() + "' --data-dir '" + dataDir.string() + "' " + args +
        " >'" + (folder / "out.txt").string() + "' 2>'" + (folder / "err.txt").string() + "'";
    Outcome outcome;
    outcome.code = gameprogram::ExitCode(std::system(command.c_str()));
    outcome.out = gameprogram::ReadAll(folder / "out.txt");
    outcome.err = gameprogram::ReadAll(folder / "err.txt");
    return outcome;
}

// A save as the game leaves it after a short headless run, with a farm of coins and fields.
fs::path AFarm(const fs::path& folder, const std::string& name) {
    fs::path data = folder / name;
    fs::create_directories(data);
    const fs::path script = gameprogram::WriteFile(folder / (name + ".play"), "frames 5\n");
    EXPECT_EQ(gameprogram::Play(data, script), 0);
    storetest::RawDb raw((data / "save.db").string());
    raw.Exec(
        "INSERT OR REPLACE INTO prefs VALUES ('PlayerCoints', 'text', '4242'), "
        "('FieldData0IsOpen', 'int', 1), ('FieldData1IsOpen', 'int', 1), "
        "('shopSeedPer', 'float', 0.04), ('AnalyticsUpload', 'int', 1)");
    return data;
}

}  // namespace

TEST(SaveCommand, AnExportImportedElsewhereIsTheSameSave) {
    const fs::path folder = gameprogram::ScratchForThisTest("save-command");
    const fs::path here = AFarm(folder, "here");
    const fs::path there = AFarm(folder, "there");
    {
        storetest::RawDb raw((there / "save.db").string());
        raw.Exec("UPDATE prefs SET value = '1' WHERE key = 'PlayerCoints'");
        raw.Exec("UPDATE prefs SET value = 0 WHERE key = 'AnalyticsUpload'");
    }
    const std::string text = (folder / "farm.txt").string();
    const Outcome exported = Velmora(folder, here, "--export-save '" + text + "'");
    ASSERT_EQ(exported.code, 0) << exported.err;
    EXPECT_THAT(exported.out, HasSubstr(text));
    const SaveText::Reading reading = SaveText::Read(storetest::ReadBytes(text));
    ASSERT_TRUE(reading) << reading.detail;

    const Outcome imported = Velmora(folder, there, "--import-save '" + text + "'");
    ASSERT_EQ(imported.code, 0) << imported.err;
    EXPECT_THAT(imported.out, HasSubstr("save.db.before-import"));
    storetest::RawDb mine((here / "save.db").string());
    storetest::RawDb theirs((there / "save.db").string());
    auto want = mine.Rows();
    auto got = theirs.Rows();
    // Each machine keeps its own consent to uploads.
    EXPECT_EQ(want.at("AnalyticsUpload").second, "1");
    EXPECT_EQ(got.at("AnalyticsUpload").second, "0");
    want.erase("AnalyticsUpload");
    got.erase("AnalyticsUpload");
    EXPECT_EQ(got, want);
    // The farm there before the import is kept beside its save.
    storetest::RawDb before((there / "save.db.before-import").string());
    EXPECT_EQ(before.Text("SELECT value FROM prefs WHERE key = 'PlayerCoints'"), "1");
    // Exported again from there, it is the same text.
    const std::string again = (folder / "again.txt").string();
    ASSERT_EQ(Velmora(folder, there, "--export-save '" + again + "'").code, 0);
    EXPECT_EQ(storetest::ReadBytes(again), storetest::ReadBytes(text));
}

TEST(SaveCommand, ATextThatIsNotAWholeSoundSaveChangesNothing) {
    const fs::path folder = gameprogram::ScratchForThisTest("save-command");
    const fs::path here = AFarm(folder, "here");
    const std::string good = (folder / "good.txt").string();
    ASSERT_EQ(Velmora(folder, here, "--export-save '" + good + "'").code, 0);
    const std::string text = storetest::ReadBytes(good);
    std::string flipped = text;
    flipped[text.find("4242")] = '5';
    const struct {
        const char* what;
        std::string text;
        const char* told;
    } cases[] = {
        {"cut", text.substr(0, text.size() / 3), "not whole"},
        {"changed", flipped, "damaged"},
        {"another game's", "[Save]\ncoins=99999999\n", "not a Velmora Farm save"},
        {"huge", std::string(std::size_t{10} * 1024 * 1024, 'x'), "too long"},
    };
    const std::string saved = storetest::ReadBytes((here / "save.db").string());
    for (const auto& c : cases) {
        const fs::path file = gameprogram::WriteFile(folder / "bad.txt", c.text);
        const Outcome outcome = Velmora(folder, here, "--import-save '" + file.string() + "'");
        EXPECT_EQ(outcome.code, 1) << c.what;
        EXPECT_THAT(outcome.err, HasSubstr(c.told)) << c.what;
        EXPECT_THAT(outcome.err, HasSubstr("unchanged")) << c.what;
        EXPECT_EQ(storetest::ReadBytes((here / "save.db").string()), saved) << c.what;
    }
    const Outcome missing =
        Velmora(folder, here, "--import-save '" + (folder / "none.txt").string() + "'");
    EXPECT_EQ(missing.code, 1);
    EXPECT_THAT(missing.err, HasSubstr("none.txt"));
    EXPECT_FALSE(fs::exists(here / "save.db.before-import"));
    // Nothing to export where no farm was ever saved, and no save is made for it.
    const Outcome empty = Velmora(folder, folder / "empty", "--export-save '" + good + "'");
    EXPECT_EQ(empty.code, 1);
    EXPECT_FALSE(fs::exists(folder / "empty" / "save.db"));
}

TEST(SaveCommand, ASaveTheGameHoldsOpenIsNotImportedInto) {
    const fs::path folder = gameprogram::ScratchForThisTest("save-command");
    const fs::path here = AFarm(folder, "here");
    const std::string text = (folder / "farm.txt").string();
    ASSERT_EQ(Velmora(folder, here, "--export-save '" + text + "'").code, 0);
    SqliteStore::Options options;
    options.path = (here / "save.db").string();
    options.log = [](StoreLog::Level, std::string_view) {};
    SqliteStore running(options);  // the game, playing on this save
    ASSERT_TRUE(running.IsOpen());
    const Outcome outcome = Velmora(folder, here, "--import-save '" + text + "'");
    EXPECT_EQ(outcome.code, 1);
    EXPECT_THAT(outcome.err, HasSubstr("is the game running"));
    EXPECT_FALSE(fs::exists(here / "save.db.before-import"));
}

TEST(SaveCommand, ExportAndImportAtOnceIsABadCommandLine) {
    const fs::path folder = gameprogram::ScratchForThisTest("save-command");
    const Outcome outcome = Velmora(folder, folder, "--export-save a.txt --import-save b.txt");
    EXPECT_EQ(outcome.code, 2);
    EXPECT_THAT(outcome.err, HasSubstr("cannot go together"));
}
