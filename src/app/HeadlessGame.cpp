/*
 * Plays a fixed number of frames without a window on the player's real save and prints the
 * outcome. The session is opened first, a runner then plays the farm on the session's services,
 * and the session is closed last, so the final lines and the exit code tell what really happened
 * to the save.
 */
#include "app/HeadlessGame.h"

#include <chrono>
#include <ostream>
#include <string>

#include "app/GameSession.h"
#include "economy/FieldGroupManager.h"
#include "economy/PlayerDataManager.h"
#include "platform/engine/QuitSignals.h"
#include "platform/engine/time/SystemClock.h"
#include "platform/headless/HeadlessRunner.h"

int HeadlessGame::Run(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
    std::unique_ptr<GameSession> session = GameSession::Open(options, err);
    if (session == nullptr) {
        return 1;
    }
    {
        // The block makes the runner end before the session is closed, since the runner uses the
        // session's store, web client and analytics.
        SystemClock device;
        HeadlessOptions run;
        run.frameSeconds = 1.0 / options.fps;
        // Without a given seed, the low 32 bits of the steady clock serve as one, so runs differ.
        run.seed = options.seed.value_or(static_cast<std::uint32_t>(
            std::chrono::steady_clock::now().time_since_epoch().count()));
        run.startUtcTicks = device.UtcNowTicks();
        // The zone offset is taken for the very instant the run starts at, so the two agree across
        // a clock change.
        run.localOffsetSeconds = device.LocalOffsetSeconds(run.startUtcTicks);
        run.ownStore = false;
        run.ownWeb = false;  // the game as it is: the real network and outbox
        run.ownAnalytics = false;
        run.ads = options.ads;
        HeadlessRunner runner(run);
        runner.LoadScene("Farm", [&session](Scene& scene) { session->BuildFarm(scene); });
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
        // Comes after the totals are printed, which still need the live scene, and before the save
        // is closed.
        runner.engine().Shutdown();
    }
    const std::string unsaved = session->Close();
    if (!unsaved.empty()) {
        err << "velmora: not saved: " << unsaved << "\n";
        return 1;
    }
    out << "saved " << session->savePath().string() << "\n";
    // A run stopped by a signal has still been saved by now, but it reports the signal's exit code
    // instead of 0. A failed save takes precedence and has already returned 1.
    if (QuitSignals::Received() != 0) {
        err << "velmora: stopped by " << QuitSignals::ReceivedName() << "\n";
        return QuitSignals::ExitCode();
    }
    return 0;
}
