#include "app/WindowGame.h"

#include <memory>
#include <ostream>
#include <string>

#include "app/GameSession.h"
#include "platform/engine/time/FrameRate.h"
#include "platform/engine/time/FrameStats.h"
#include "platform/engine/time/SystemClock.h"
#include "platform/sdl/WindowBackend.h"
#include "world/FPSShow.h"

int WindowGame::Run(const LaunchOptions& options, std::ostream& err) {
    std::unique_ptr<GameSession> session = GameSession::Open(options, err);
    if (session == nullptr) {
        return 1;
    }
    BackendOptions backend;
    backend.headless = options.headless;
    backend.width = options.width;
    backend.height = options.height;
    backend.frames = options.frames;
    backend.fps = options.fps;
    backend.frameStats = options.frameStats;
    if (options.fpsCap > 0) {
        FrameRate::SetCap(options.fpsCap);
    }
    if (!options.headless) {
        // In the window the frame-rate display shows what a frame costs beside the rate
        // (headless pictures stay the same on every run).
        FPSShow::defaultDetail = &FrameStats::AppendCpuPerFrame;
    }
    backend.screenshot = options.screenshot;
    backend.script = options.script;
    backend.keepOpen = options.keepOpen;
    backend.font = options.font;
    backend.seed = options.seed;
    backend.ads = options.ads;
    // Headless (--script, --screenshot) the run starts at the device's now, as the game does:
    // the stamp it leaves in the save is a real one.
    SystemClock device;
    backend.startUtcTicks = device.UtcNowTicks();
    backend.localOffsetSeconds = device.LocalOffsetSeconds(*backend.startUtcTicks);
    int code = WindowBackend::Run(
        "Farm", [&session](Scene& scene) { session->BuildFarm(scene); }, backend);
    const std::string unsaved = session->Close();
    if (!unsaved.empty()) {
        err << "velmora: not saved: " << unsaved << "\n";
        if (options.headless && code == 0) {
            code = 1;
        }
    }
    return code;
}
