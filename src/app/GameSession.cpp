#include "app/GameSession.h"

#include <ostream>
#include <string>

#include "economy/ContentError.h"
#include "platform/engine/Resources.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SaveFolder.h"
#include "platform/store/SqliteStore.h"
#include "scene/FarmScene.h"

namespace fs = std::filesystem;

namespace {

LogLevel ToEngineLevel(StoreLog::Level level) {
    return level == StoreLog::Level::Info ? LogLevel::Info : LogLevel::Error;
}

}  // namespace

fs::path GameSession::FindConfigDir() {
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

std::unique_ptr<GameSession> GameSession::Open(const LaunchOptions& options, std::ostream& err) {
    std::unique_ptr<GameSession> session(new GameSession());
    try {
        session->config_ = FarmConfig::Load(FindConfigDir());
    } catch (const ContentError& error) {
        err << "velmora: bad game content: " << error.what() << "\n";
        return nullptr;
    }
    SaveFolder::Resolved folder = SaveFolder::Resolve(options.dataDir);
    if (folder.path.empty()) {
        err << "velmora: no save folder: " << folder.error << "\n";
        return nullptr;
    }
    SqliteStore::Options storeOptions;
    storeOptions.path = SaveFolder::SavePath(folder.path);
    storeOptions.log = [](StoreLog::Level level, std::string_view text) {
        Log::Write(ToEngineLevel(level), "store", text);
    };
    session->savePath_ = storeOptions.path;
    session->store_ = std::make_unique<SqliteStore>(storeOptions);
    PlayerPrefs::Use(session->store_.get());
    return session;
}

GameSession::~GameSession() {
    Close();
}

void GameSession::BuildFarm(Scene& scene) const {
    FarmScene::Build(scene, config_);
}

std::string GameSession::Close() {
    if (store_ == nullptr) {
        return unsaved_;
    }
    store_->Close();
    unsaved_ = store_->UnsavedReason();
    if (&PlayerPrefs::Current() == store_.get()) {
        PlayerPrefs::Use(nullptr);
    }
    store_.reset();
    return unsaved_;
}
