#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/l10n/LocalText.h"
#include "platform/store/SaveText.h"

class SettingsStore;

// Moving the farm to another device or browser, from the settings: 导出存档 hands the whole save
// out as one text (SaveText) through the platform's SaveCarrier (a file beside the save on the
// desktop, the clipboard on a web page) and says where it went; 导入存档 takes one in, refuses a
// text that is not a whole, sound save of this game with a message that says why (and changes
// nothing), and otherwise asks first: only after the player confirms is the current save kept
// beside it as save.db.before-import; the farm is then built again behind the cover of a new
// farm, and the imported save takes the old one's place as the new farm begins to be built
// (ApplyPendingImport), once every object of the old farm is gone and can write no more.
// The command line's --export-save and --import-save use the same steps.
class SaveTransfer {
public:
    // The copy of the save kept before an import (save.db.before-import).
    static constexpr const char* kBeforeImportCopy = "before-import";

    // Keys that belong to this device and never travel with a save: the player's consent to
    // uploading statistics is given on each device.
    static bool StaysOnDevice(std::string_view key);

    // The text of the store's save.
    static std::string ExportText(SettingsStore& store);
    // A text read as SaveText reads it, and refused as well where a key the game keeps is of
    // another kind (SavedKeys).
    static SaveText::Reading Read(std::string_view text);
    // The store made to hold the save that was read, the current one kept as a copy first;
    // false with why (and the store unchanged) when that copy cannot be written.
    static bool Replace(SettingsStore& store, const SaveText::Reading& save, std::string& why);
    // Called first as the farm scene is built: a save the player confirmed replaces the one in
    // use (its copy was kept when the player confirmed).
    static void ApplyPendingImport();

    // What the player is told about a text that is refused: why (a key of the language tables)
    // and that the farm has not changed.
    static const char* ProblemText(SaveText::Problem problem);
    static LocalText Refusal(SaveText::Problem problem);
    // Where an export went: a file's path, or the clipboard (empty).
    static LocalText Exported(std::string_view where);
    // The question before an import, with the farm the save holds: coins, seeds, open fields.
    static LocalText Question(const SaveText::Reading& save);

    // The settings' two buttons.
    static void ExportButton();
    static void ImportButton();
    // Whether a farm was just imported (then forgotten): the new scene tells the player so.
    static bool TakeJustImported();

private:
    static void Confirmed(std::shared_ptr<const SaveText::Reading> save);
    static void Install(SettingsStore& store, const SaveText::Reading& save);

    static inline std::shared_ptr<const SaveText::Reading> pending_;
    static inline bool justImported_ = false;
};
