#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "platform/engine/Log.h"
#include "scene/FarmConfig.h"

class WebClient;
class OutboxAnalytics;
class SaveCarrier;
class Scene;
class SqliteStore;

// What every way of running the game needs before its first frame: the farm's content and
// the build settings, the player's save, installed as the store game code reaches through
// PlayerPrefs, with the store's log lines going to the engine log, the web client (libcurl)
// and the analytics service with its outbox beside the save, and the way a save is carried to
// another device (a file beside the save; the clipboard on a web page). Closing (or destroying) the
// session stops the services and commits and closes the save.
class GameSession {
public:
    // Loads the content and opens the save; on failure says why on err and gives nullptr.
    static std::unique_ptr<GameSession> Open(const LaunchOptions& options, std::ostream& err);

    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    const FarmConfig& config() const { return config_; }
    const std::filesystem::path& savePath() const { return savePath_; }
    // Builds the whole farm scene from the content.
    void BuildFarm(Scene& scene) const;
    // Commits and closes the save and uninstalls it (also done by the destructor). Gives why
    // the session's progress is not in the save (it could not be written), empty when it is.
    std::string Close();

    // The folder holding fields.json: assets/config beside the program or above it (a build
    // folder inside the source tree), else under the working directory.
    static std::filesystem::path FindConfigDir();

private:
    GameSession() = default;

    FarmConfig config_;
    std::filesystem::path savePath_;
    std::unique_ptr<SqliteStore> store_;
    std::string unsaved_;  // what Close() found
    std::unique_ptr<WebClient> web_;
    std::unique_ptr<OutboxAnalytics> analytics_;
    std::unique_ptr<SaveCarrier> carrier_;
};
