#include "app/WindowGame.h"

#include <memory>
#include <ostream>

#include "app/GameSession.h"
#include "platform/sdl/WindowBackend.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebBackend.h"
#endif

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
    backend.screenshot = options.screenshot;
    backend.script = options.script;
    backend.font = options.font;
    backend.seed = options.seed;
    backend.ads = options.ads;
#ifdef __EMSCRIPTEN__
    // In a browser the page's loop outlives this call (it never returns, and the stack under
    // it is not kept): the session lives as long as the page.
    static std::unique_ptr<GameSession> page;
    page = std::move(session);
    GameSession* game = page.get();
    return WebBackend::Run(
        "Farm", [game](Scene& scene) { game->BuildFarm(scene); }, backend);
#else
    return WindowBackend::Run(
        "Farm", [&session](Scene& scene) { session->BuildFarm(scene); }, backend);
#endif
}
