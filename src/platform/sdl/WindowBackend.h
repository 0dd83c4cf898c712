#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/HouseAdSettings.h"
#include "platform/engine/object/Scene.h"

// How the game runs: in a window, or headless (fixed frame time, offscreen drawing).
struct BackendOptions {
    bool headless = false;
    int width = 540;  // window (or headless screenshot) size in pixels, portrait
    int height = 960;
    int frames = 600;   // headless without a script: frames to run
    double fps = 60.0;  // headless frame rate; in the window, the time a scripted frame takes
    bool vsync = true;
    double frameStats = 0.0;         // window: log FrameStats this often (seconds); 0: never
    std::string screenshot;          // headless: save the last frame as PNG here
    std::string script;              // play these commands (headless or in the window)
    bool keepOpen = false;           // the window stays open for play once its script ends
    std::string font;                // --font
    std::vector<std::string> texts;  // the game's texts, for the font coverage check
    std::optional<std::uint32_t> seed;
    HouseAdSettings ads{};  // how our ad network behaves
    std::string title = "Velmora Farm";
    // Headless: where the wall clock starts (the launcher passes the device's now and zone);
    // unset, a fixed day (2024-01-01), for runs that must repeat exactly.
    std::optional<std::int64_t> startUtcTicks;
    std::int64_t localOffsetSeconds = 0;
};

// The entry point of the SDL backend. Run builds the scene and drives the engine's frame
// loop until the player quits (window) or the frames or script are done (headless), then
// shuts the engine down (OnApplicationQuit, the store's last commit) and gives the exit code:
// 0, 1 for a failure (no display, a screenshot that could not be written), 2 for a bad script
// line. The caller installs the settings store beforehand; the backend installs the audio
// output (SDL_mixer in the window, a recorder headless), the screen size and the seed.
class WindowBackend {
public:
    static int Run(std::string sceneName, Scene::Builder builder, const BackendOptions& options);
};
