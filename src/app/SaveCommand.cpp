/*
 * Carries a whole save out to a text file or in from one, without starting the game. Run finds the
 * save and hands it to Export or Import, which open the store themselves, report in words and give
 * 0 or 1 as the exit code. Import reads and judges the file completely before it opens the store,
 * so a bad file cannot harm the save.
 */
#include "app/SaveCommand.h"

#include <ostream>
#include <string>

#include "platform/engine/TextFile.h"
#include "platform/store/FileSaveCarrier.h"
#include "platform/store/SaveFolder.h"
#include "platform/store/SaveText.h"
#include "platform/store/SqliteStore.h"
#include "ui/SaveTransfer.h"

namespace {

// The phrases follow "is not imported: " in Import's message and so must read on from there. The
// switch has no default, which lets a compiler warn when a new problem gets no words.
const char* ProblemWords(SaveText::Problem problem) {
    using Problem = SaveText::Problem;
    switch (problem) {
        case Problem::Empty:
            return "it holds no text";
        case Problem::TooLong:
            return "it is too long to be a save";
        case Problem::Foreign:
            return "it is not a Velmora Farm save";
        case Problem::Newer:
            return "it comes from a newer version of the game";
        case Problem::Cut:
            return "it is not whole (cut short)";
        case Problem::Damaged:
            return "it is damaged (its checksum does not match)";
        case Problem::Malformed:
            return "it holds values the game cannot use";
        case Problem::None:
            break;
    }
    return "";
}

// The log callback keeps a reference to err, so the stream has to outlive the store. Info lines
// are dropped to keep the command's output to its own messages.
SqliteStore::Options StoreOptions(const std::string& path, std::ostream& err) {
    SqliteStore::Options options;
    options.path = path;
    options.log = [&err](StoreLog::Level level, std::string_view text) {
        if (level != StoreLog::Level::Info) {
            err << "velmora: save: " << text << "\n";
        }
    };
    return options;
}

int Export(const std::string& savePath, const std::string& file, std::ostream& out,
           std::ostream& err) {
    // Asked before the store is opened, so a mistaken folder ends in a message and no file is
    // written.
    if (!SaveFolder::Exists(savePath)) {
        err << "velmora: there is no save to export at '" << savePath << "'\n";
        return 1;
    }
    SqliteStore store(StoreOptions(savePath, err));
    const std::string text = SaveTransfer::ExportText(store);
    store.Close();
    // WriteWhole gives the reason for a failure; an empty text means the file was written.
    if (const std::string why = FileSaveCarrier::WriteWhole(file, text); !why.empty()) {
        err << "velmora: the save is not exported: " << why << "\n";
        return 1;
    }
    out << "velmora: the save '" << savePath << "' is exported to '" << file << "'\n";
    return 0;
}

int Import(const std::string& savePath, const std::string& file, std::ostream& out,
           std::ostream& err) {
    // The size limit applies while reading, so an oversized file is turned down here and never
    // reaches the parser.
    const SaveCarrier::Received received = FileSaveCarrier::ReadFrom(file, SaveText::kMaxBytes);
    if (!received.text) {
        err << "velmora: nothing is imported: "
            << (received.tooLong ? std::string(ProblemWords(SaveText::Problem::TooLong))
                                 : received.error)
            << "; the save is unchanged\n";
        return 1;
    }
    const SaveText::Reading save = SaveTransfer::Read(*received.text);
    if (!save) {
        err << "velmora: '" << file << "' is not imported: " << ProblemWords(save.problem) << " ("
            << save.detail << "); the save is unchanged\n";
        return 1;
    }
    SqliteStore store(StoreOptions(savePath, err));
    // Checked before anything is replaced: a store that did not open, or that already has a reason
    // for not saving, would lose the imported values.
    if (!store.IsOpen() || !store.UnsavedReason().empty()) {
        err << "velmora: the save '" << savePath
            << "' cannot be written now (is the game running?); nothing is imported\n";
        return 1;
    }
    std::string why;
    if (!SaveTransfer::Replace(store, save, why)) {
        err << "velmora: nothing is imported: " << why << "\n";
        return 1;
    }
    // Only closing settles whether the values reached the disk, so the reason is asked for
    // afterwards and success is announced last.
    store.Close();
    if (const std::string unsaved = store.UnsavedReason(); !unsaved.empty()) {
        err << "velmora: not saved: " << unsaved << "\n";
        return 1;
    }
    out << "velmora: '" << file << "' is imported into '" << savePath << "' (" << save.rows.size()
        << " values); the save before it is kept as '" << savePath << "."
        << SaveTransfer::kBeforeImportCopy << "'\n";
    return 0;
}

}  // namespace

// Relies on Parse refusing an empty file name for either option, so an empty field can only mean
// the option was not given.
bool SaveCommand::Wanted(const LaunchOptions& options) {
    return !options.exportSave.empty() || !options.importSave.empty();
}

// Expects Wanted to have been true: with neither option set, this would go on to import from an
// empty file name. Parse refuses both options together; if both were set here, the export would
// win.
int SaveCommand::Run(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
    const SaveFolder::Resolved folder = SaveFolder::Resolve(options.dataDir);
    if (folder.path.empty()) {
        err << "velmora: no save folder: " << folder.error << "\n";
        return 1;
    }
    const std::string savePath = SaveFolder::SavePath(folder.path);
    return options.exportSave.empty() ? Import(savePath, options.importSave, out, err)
                                      : Export(savePath, options.exportSave, out, err);
}
