#include "app/WindowGame.h"

#include <ostream>

#include "app/HeadlessGame.h"
#include "economy/ContentError.h"
#include "platform/sdl/WindowBackend.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SaveFolder.h"
#include "platform/store/SqliteStore.h"
#include "scene/FarmConfig.h"
#include "scene/FarmScene.h"

int WindowGame::Run(const LaunchOptions& options, std::ostream& err) {
    FarmConfig config;
    try {
        config = FarmConfig::Load(HeadlessGame::FindConfigDir());
    } catch (const ContentError& error) {
        err << "velmora: bad game content: " << error.what() << "\n";
        return 1;
    }
    SaveFolder::Resolved folder = SaveFolder::Resolve(options.dataDir);
    if (folder.path.empty()) {
        err << "velmora: no save folder: " << folder.error << "\n";
        return 1;
    }
    SqliteStore::Options storeOptions;
    storeOptions.path = SaveFolder::SavePath(folder.path);
    SqliteStore store(storeOptions);
    PlayerPrefs::Use(&store);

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
    const int code = WindowBackend::Run(
        "Farm", [&config](Scene& scene) { FarmScene::Build(scene, config); }, backend);
    store.Close();
    PlayerPrefs::Use(nullptr);
    return code;
}
