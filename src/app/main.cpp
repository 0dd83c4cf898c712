#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessGame.h"
#include "app/SaveCommand.h"
#include "app/SimCommand.h"
#include "app/WindowGame.h"
#include "platform/engine/QuitSignals.h"

int main(int argc, char** argv) {
    // A file-size limit must not kill the game: a write past it then fails (EFBIG), and the
    // save treats that like a full disk (play goes on, saving is retried).
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
#ifndef __EMSCRIPTEN__
    // The designer's simulator has no place in the page a player downloads.
    if (!args.empty() && args.front() == "sim") {
        return SimCommand::Run({args.begin() + 1, args.end()}, std::cout, std::cerr, std::cerr);
    }
#endif
    CommandLine::Result parsed = CommandLine::Parse(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "velmora: %s\n", parsed.error.c_str());
        return 2;
    }
    const LaunchOptions& options = parsed.options;
    if (options.help) {
        std::fputs(CommandLine::HelpText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("velmora %s\n", VELMORA_VERSION);
        return 0;
    }
#ifndef __EMSCRIPTEN__
    // A page moves its save through the settings' clipboard and paste box instead.
    if (SaveCommand::Wanted(options)) {
        return SaveCommand::Run(options, std::cout, std::cerr);
    }
#endif
    if (options.headless) {
        // Without a window, Ctrl-C, kill and a closed terminal quit as closing the window does.
        QuitSignals::Install();
    }
    // Plain --headless plays the economy without drawing; pictures and scripts need the renderer.
    if (options.headless && options.screenshot.empty() && options.script.empty()) {
        return HeadlessGame::Run(options, std::cout, std::cerr);
    }
    return WindowGame::Run(options, std::cerr);
}
