#pragma once

#include <iosfwd>

#include "app/CommandLine.h"

// `velmora --export-save FILE` and `velmora --import-save FILE`: the settings' 导出存档 and
// 导入存档 from the command line, on the save of --data-dir (or the user's). An export writes the
// save as one text (SaveText) to FILE; an import refuses a text that is not a whole, sound save
// of this game (exit code 1, the save untouched), keeps the save as save.db.before-import and
// replaces it. Running the command is the player's confirmation.
class SaveCommand {
public:
    static bool Wanted(const LaunchOptions& options);
    // The exit code: 0 done, 1 refused or failed.
    static int Run(const LaunchOptions& options, std::ostream& out, std::ostream& err);
};
