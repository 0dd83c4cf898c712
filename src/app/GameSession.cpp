/*
 * Sets up what the game runs on and takes it down again. Open loads the content, finds the save
 * folder, then creates the store, web client, analytics and save carrier, installing each as the
 * current one of its kind. The session owns these objects while the rest of the game reaches them
 * through raw pointers, so Close has to uninstall each before destroying it. It works in the
 * reverse order of Open, with the store last.
 */
#include "app/GameSession.h"

#include <fstream>
#include <ostream>
#include <string>

#include "economy/ContentError.h"
#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/analytics/OutboxAnalytics.h"
#include "platform/engine/Resources.h"
#include "platform/engine/l10n/Localization.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/FetchWebClient.h"
#include "platform/web/WebSaveCarrier.h"
using GameWebClient = FetchWebClient;
#else
#include "platform/net/CurlWebClient.h"
#include "platform/store/FileSaveCarrier.h"
using GameWebClient = CurlWebClient;
#endif
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SaveCarrier.h"
#include "platform/store/SaveFolder.h"
#include "platform/store/SqliteStore.h"
#include "scene/FarmScene.h"
#include "services/VelmoraConfig.h"
#include "ui/SettingsPanel.h"
#include "world/FPSShow.h"

namespace fs = std::filesystem;

namespace {

// Every level other than Info is logged as an error.
LogLevel ToEngineLevel(StoreLog::Level level) {
    return level == StoreLog::Level::Info ? LogLevel::Info : LogLevel::Error;
}

}  // namespace

// The first folder that holds config/fields.json wins. With the resources at /work/build/assets,
// the places tried are that folder, then /work/build/assets again as a child of its parent, then
// /work/assets and /assets.
fs::path GameSession::FindConfigDir() {
    std::error_code error;
    // The error_code form of exists keeps an unreadable folder from throwing; it just counts as
    // not found.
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
        // The parent of a root folder is that folder itself, so without this stop the walk would
        // never end. A relative path ends by becoming empty instead.
        if (dir == dir.parent_path()) {
            break;
        }
    }
    // This last guess is returned without a check, so the caller may get a folder that does not
    // exist.
    return fs::current_path(error) / "assets" / "config";
}

// The constructor is private, hence the plain new. An early return destroys the half-built
// session, which is fine because Close skips whatever has not been created.
std::unique_ptr<GameSession> GameSession::Open(const LaunchOptions& options, std::ostream& err) {
    std::unique_ptr<GameSession> session(new GameSession());
    Localization::SetLanguage(options.language.empty() ? Localization::kChinese
                                                       : std::string_view(options.language));
    // The player's own choice in the settings holds unless this run was given a language.
    SettingsPanel::languageFromCommandLine = !options.language.empty();
    SettingsPanel::fpsCapFromCommandLine = options.fpsCap > 0;
    FPSShow::showAtStart = options.showFps;
    // Has to come before the first VelmoraConfig::Current() below, which reads the settings.
    VelmoraConfig::UseOnlineConfigURL(options.onlineConfigUrl);
    try {
        session->config_ = FarmConfig::Load(FindConfigDir());
        VelmoraConfig::Current();  // the build settings are read once, here
    } catch (const ContentError& error) {
        err << "velmora: bad game content: " << error.what() << "\n";
        return nullptr;
    }
    // Tried before the save is opened, so a mistyped path ends the run without touching the save.
    if (!options.caFile.empty() && !std::ifstream(options.caFile).good()) {
        err << "velmora: cannot read the certificates in '" << options.caFile << "'\n";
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

    GameWebClient::Options web;
    web.caFile = options.caFile;
    session->web_ = std::make_unique<GameWebClient>(web);
    WebClient::Use(session->web_.get());
    OutboxAnalytics::Options analytics;
    analytics.outboxPath = folder.path + "/" + AnalyticsOutbox::kFileName;
    analytics.upload.url = VelmoraConfig::analyticsUploadURL();
    session->analytics_ = std::make_unique<OutboxAnalytics>(std::move(analytics));
    AnalyticsService::Use(session->analytics_.get());
#ifdef __EMSCRIPTEN__
    session->carrier_ = std::make_unique<WebSaveCarrier>();
#else
    session->carrier_ = std::make_unique<FileSaveCarrier>(folder.path);
#endif
    SaveCarrier::Use(session->carrier_.get());
    return session;
}

GameSession::~GameSession() {
    Close();
}

void GameSession::BuildFarm(Scene& scene) const {
    FarmScene::Build(scene, config_);
}

// May be called again, as the destructor does after an explicit call: members already gone are
// skipped and the reason found the first time is returned.
std::string GameSession::Close() {
    if (carrier_ != nullptr) {
        // Uninstalls only what is still this session's own; a carrier that someone else has put in
        // its place since then stays. The other services below follow the same rule.
        if (&SaveCarrier::Current() == carrier_.get()) {
            SaveCarrier::Use(nullptr);
        }
        carrier_.reset();
    }
    // The services go first: an upload in flight is dropped (its batch stays in the outbox),
    // then the web client aborts whatever is left and its worker ends.
    if (analytics_ != nullptr) {
        if (&AnalyticsService::Current() == analytics_.get()) {
            AnalyticsService::Use(nullptr);
        }
        analytics_.reset();
    }
    if (web_ != nullptr) {
        if (&WebClient::Current() == web_.get()) {
            WebClient::Use(nullptr);
        }
        web_.reset();
    }
    if (store_ == nullptr) {
        return unsaved_;
    }
    // The order matters: closing commits, so only afterwards is it known whether the progress was
    // written, and the reason has to be copied before the store is destroyed.
    store_->Close();
    unsaved_ = store_->UnsavedReason();
    if (&PlayerPrefs::Current() == store_.get()) {
        PlayerPrefs::Use(nullptr);
    }
    store_.reset();
    return unsaved_;
}
