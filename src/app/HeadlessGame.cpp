#include "app/HeadlessGame.h"

#include <chrono>
#include <ostream>
#include <string>

#include "economy/ContentError.h"
#include "economy/FieldGroupManager.h"
#include "economy/PlayerDataManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SystemClock.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SaveFolder.h"
#include "platform/store/SqliteStore.h"
#include "scene/FarmConfig.h"
#include "scene/FarmScene.h"

namespace fs = std::filesystem;

fs::path HeadlessGame::FindConfigDir() {
    std::error_code error;
    auto hasConfig = [&](const fs::path& dir) {
        return fs::exists(dir / "config" / "fields.json", error);
    };
    if (hasConfig(Resources::Root())) {
        return Resources::Root() / "config";
    }
    for (fs::path dir = Resources::Root().parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (hasConfig(dir / "assets")) {
            return dir / "assets" / "config";
        }
        if (dir == dir.parent_path()) {
            break;
        }
    }
    return fs::current_path(error) / "assets" / "config";
}

int HeadlessGame::Run(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
    FarmConfig config;
    try {
        config = FarmConfig::Load(FindConfigDir());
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
    {
        SystemClock device;
        HeadlessOptions run;
        run.frameSeconds = 1.0 / options.fps;
        run.seed = options.seed.value_or(static_cast<std::uint32_t>(
            std::chrono::steady_clock::now().time_since_epoch().count()));
        run.startUtcTicks = device.UtcNowTicks();
        run.localOffsetSeconds = device.LocalOffsetSeconds(run.startUtcTicks);
        run.ownStore = false;
        HeadlessRunner runner(run);
        runner.LoadScene("Farm", [&config](Scene& scene) { FarmScene::Build(scene, config); });
        runner.RunFrames(options.frames);

        out << "frames " << options.frames << " at " << options.fps << " fps\n";
        out << "coins " << PlayerDataManager::PlayerCoins() << "\n";
        out << "total coins " << PlayerDataManager::PlayerTotalCoins() << "\n";
        out << "seeds " << PlayerDataManager::PlayerSeeds() << "\n";
        if (FieldGroupManager* group = FieldGroupManager::Instance()) {
            for (FieldData& field : group->fieldDataList) {
                if (field.IsOpen()) {
                    out << field.Key() << " open, waiting " << field.currentCoin() << "\n";
                }
            }
        }
        runner.engine().Shutdown();
    }
    store.Close();
    PlayerPrefs::Use(nullptr);
    out << "saved " << storeOptions.path << "\n";
    return 0;
}
