#pragma once

#include <iosfwd>

#include "app/CommandLine.h"

// `velmora` in the window, or `velmora --headless` with --screenshot or --script (drawn
// offscreen): loads the farm's content, opens the save and hands the farm scene to the SDL
// backend. 1 when the content or the save folder cannot be used, or a headless run's progress
// could not be saved (told on err), else the backend's exit code.
class WindowGame {
public:
    WindowGame() = delete;

    static int Run(const LaunchOptions& options, std::ostream& err);
};
