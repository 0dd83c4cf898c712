#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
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
