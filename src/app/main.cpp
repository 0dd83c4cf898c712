#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessGame.h"
#include "platform/sdl/WindowBackend.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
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
    // A plain headless run plays the economy on the real save; screenshots and scripts need
    // the renderer, so they go through the backend.
    if (options.headless && options.screenshot.empty() && options.script.empty()) {
        return HeadlessGame::Run(options, std::cout, std::cerr);
    }
    BackendOptions backend;
    backend.headless = options.headless;
    backend.width = options.width;
    backend.height = options.height;
    backend.frames = options.frames;
    backend.fps = options.fps;
    backend.screenshot = options.screenshot;
    backend.script = options.script;
    backend.font = options.font;
    backend.seed = options.seed;
    // The farm scene is wired in here; until then the window shows the empty farm.
    return WindowBackend::Run(
        "Farm", [](Scene&) {}, backend);
}
