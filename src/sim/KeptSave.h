#pragma once

#include <cstdint>
#include <string>

class MemoryStore;

// The simulator's save left in a folder for the designer (`velmora sim --keep-save DIR`), ready
// for `velmora --data-dir DIR`: the scratch save's rows written into DIR/save.db, with its time
// stamps (the clock's last tick, the buff posts' end times) moved from the simulated dates to
// the real now, so the farm opens as the run left it, as if the player had just closed it.
class KeptSave {
public:
    KeptSave() = delete;

    // Whether a save could go into the folder: false (with why) when it already holds one,
    // which the simulator never writes over.
    static bool FolderIsFree(const std::string& folder, std::string& error);
    // Writes the save; shiftMs is added to every time stamp (real now minus simulated now, in
    // milliseconds). False with why when it could not be written whole.
    static bool Write(const MemoryStore& scratch, std::int64_t shiftMs, const std::string& folder,
                      std::string& error);
};
