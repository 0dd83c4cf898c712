#include "app/WindowGame.h"

#include <memory>
#include <ostream>

#include "app/GameSession.h"
#include "platform/engine/time/FrameRate.h"
#include "platform/engine/time/FrameStats.h"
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
    backend.font = options.font;
    backend.seed = options.seed;
    backend.ads = options.ads;
    return WindowBackend::Run(
        "Farm", [&session](Scene& scene) { session->BuildFarm(scene); }, backend);
}
