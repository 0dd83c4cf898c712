#pragma once

#include <iosfwd>

#include "app/CommandLine.h"

// `velmora --headless`: builds the farm scene without a window on the real save (and the real
// network and analytics outbox), runs the asked number of frames of 1/fps seconds each,
// commits the save and exits. The wall clock
// starts at the device's now and zone and moves with the frames, so time spent away since the
// last run is credited in the first frame, as in the game.
class HeadlessGame {
public:
    HeadlessGame() = delete;

    // 0 after a good run; 1 when the content or the save folder cannot be used, or the run's
    // progress could not be saved (told on err).
    static int Run(const LaunchOptions& options, std::ostream& out, std::ostream& err);
};
