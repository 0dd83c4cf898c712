#include "app/WindowGame.h"

#include <memory>
#include <ostream>

#include "app/GameSession.h"
#include "platform/engine/time/FrameRate.h"
#include "platform/sdl/WindowBackend.h"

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
    backend.screenshot = options.screenshot;
    backend.script = options.script;
    backend.font = options.font;
    backend.seed = options.seed;
    backend.ads = options.ads;
    return WindowBackend::Run(
        "Farm", [&session](Scene& scene) { session->BuildFarm(scene); }, backend);
}
