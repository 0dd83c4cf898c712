// Runs the real game program: a play script answers the online settings fetch, the game
// keeps its analytics beside the save, and a run quits at once with a fetch in flight.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/net/LoopbackHttps.h"

#include "support/GameProgram.h"

namespace fs = std::filesystem;
using nettest::LoopbackHttps;

namespace {

// Runs the game with the arguments; gives its exit code, its stderr in `err`. Each test has
// a folder of its own (the tests may run at the same time).
int RunGame(const fs::path& folder, const std::string& args, std::string* err = nullptr) {
    const fs::path errFile = folder / "stderr.txt";
    const std::string command =
        "no_proxy='*' NO_PROXY='*' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
        gameprogram::Binary().string() + "' " + args + " >/dev/null 2>'" + errFile.string() + "'";
    const int status = std::system(command.c_str());
    if (err != nullptr) {
        *err = gameprogram::ReadAll(errFile);
    }
    return gameprogram::ExitCode(status);
}

using gameprogram::Query;

fs::path Fresh(const std::string& name) {
    return gameprogram::Scratch("online-script", name);
}

bool Tools() {
    return gameprogram::HaveBinary() && gameprogram::HaveSqlite();
}

}  // namespace

TEST(OnlineScript, AScriptAnswersTheFetchAndTheSaveKeepsTheTextAndTheOutboxTheStart) {
    if (!Tools()) {
        GTEST_SKIP() << "needs the game program and the sqlite3 tool";
    }
    const fs::path data = Fresh("answer");
    {
        std::ofstream script(data / "net.play");
        script << "frames 30\n"
                  "net answer NoTouchFullScreenTime: 300\\r\\nShopTip:欢迎\\r\\n\n"
                  "frames 2\n";
    }
    std::string err;
    ASSERT_EQ(RunGame(data,
                      "--headless --seed 3 --data-dir '" + data.string() + "' --script '" +
                          (data / "net.play").string() + "'",
                      &err),
              0)
        << err;
    EXPECT_EQ(
        Query(data / "save.db", "select hex(value) from prefs where key='OnlineConfigDefault'"),
        "4E6F546F75636846756C6C53637265656E54696D653A203330300D0A53686F705469703AE6ACA2"
        "E8BF8E0D0A");
    EXPECT_EQ(Query(data / "analytics.db", "select kind, label from outbox"), "start|AppStore");
    EXPECT_NE(err.find("answer: NoTouchFullScreenTime: 300\\r\\n"), std::string::npos) << err;
}

TEST(OnlineScript, TheOnlineOptionsAreCheckedAtLaunch) {
    if (!gameprogram::HaveBinary()) {
        GTEST_SKIP() << "needs the game program";
    }
    const fs::path data = Fresh("options");
    std::string err;
    EXPECT_EQ(
        RunGame(data, "--headless --frames 1 --online-config-url http://farm.velmora.example/x",
                &err),
        2);
    EXPECT_NE(err.find("--online-config-url wants an https address"), std::string::npos) << err;
    EXPECT_EQ(RunGame(data,
                      "--headless --frames 1 --data-dir '" + data.string() +
                          "' --ca-file /nonexistent/ca.pem",
                      &err),
              1);
    EXPECT_NE(err.find("cannot read the certificates"), std::string::npos) << err;
}

TEST(OnlineScript, AHeadlessRunEndsWithItsFetchInFlightAndNeverAnswered) {
    if (!Tools()) {
        GTEST_SKIP() << "needs the game program and the sqlite3 tool";
    }
    LoopbackHttps server;
    ASSERT_TRUE(server.running());
    server.Serve("/brindlecove/onlineConfig", LoopbackHttps::Silent());
    const fs::path data = Fresh("in-flight");
    std::string err;
    // The plain headless run fetches for real, here from a server that holds the request until
    // the run is over (or, on a slow machine, is still being reached when the frames are done:
    // in flight too). That quitting never waits for the request's own time-out is shown in
    // process (OnlineServicesScene), where that time-out can be put out of reach.
    EXPECT_EQ(RunGame(data,
                      "--headless --frames 300 --data-dir '" + data.string() +
                          "' --online-config-url '" + server.Url("/brindlecove/onlineConfig") +
                          "' --ca-file '" + server.certificatePath() + "'",
                      &err),
              0)
        << err;
    EXPECT_LE(server.HitCount("/brindlecove/onlineConfig"), 1);
    EXPECT_EQ(
        Query(data / "save.db", "select count(*) from prefs where key = 'OnlineConfigDefault'"),
        "0")
        << "no answer came, so none was stored";
    server.Release();
}
