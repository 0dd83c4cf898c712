// The game program in its window (SDL's dummy video driver stands in for a display): a
// script's pictures show the drawn farm, the window closes when the script is done unless
// asked to stay, and a machine without a sound card keeps ALSA's own lines off the terminal.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>

#include "support/GameProgram.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

fs::path Fresh(const std::string& name) {
    return gameprogram::Scratch("window-program", name);
}

std::string Command(const fs::path& data, const std::string& args) {
    // No sound driver is chosen: where there is no sound card SDL tries ALSA first.
    return "env -u SDL_AUDIODRIVER SDL_VIDEODRIVER=dummy no_proxy='*' NO_PROXY='*' '" +
           gameprogram::Binary().string() + "' --data-dir '" + data.string() + "' " + args +
           " >/dev/null 2>'" + (data / "err.txt").string() + "'";
}

// How many different colours a picture holds (a black or blank one has one).
std::size_t Colours(const fs::path& png) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (loaded == nullptr)
        return 0;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < s->h; y += 4) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const unsigned char*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; x += 4)
            colours.insert(row[x]);
    }
    SDL_FreeSurface(s);
    return colours.size();
}

// The highest frame number in the window's --frame-stats lines ("...; frame 123, cpu ..."),
// 0 before the first.
long LastLoggedFrame(const fs::path& log) {
    std::ifstream in(log);
    long last = 0;
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t at = line.find("; frame ");
        if (line.find("[info] frames:") == 0 && at != std::string::npos) {
            last = std::max(last, std::atol(line.c_str() + at + 8));
        }
    }
    return last;
}

class WindowProgram : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gameprogram::HaveBinary())
            GTEST_SKIP() << "needs the game program";
    }
};

TEST_F(WindowProgram, AScriptsFirstLinePictureShowsTheFarmAndTheWindowClosesAtItsEnd) {
    const fs::path data = Fresh("first-line");
    std::ofstream(data / "s.play") << "screenshot " << (data / "first.png").string() << "\n"
                                   << "frames 5\n";
    // `timeout` ends a window that would not close (exit 124).
    const int status = std::system(
        ("timeout 120 " + Command(data, "--script '" + (data / "s.play").string() + "'")).c_str());
    std::ifstream in(data / "err.txt");
    const std::string err{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << err;
    EXPECT_GT(Colours(data / "first.png"), 20u) << "a black picture";
    // ALSA's complaints about the missing card stay off the terminal; ours are still there.
    EXPECT_THAT(err, Not(HasSubstr("ALSA lib ")));
    EXPECT_THAT(err, HasSubstr("[info] window: renderer"));
}

TEST_F(WindowProgram, KeepOpenLeavesTheWindowToPlayOnAfterTheScript) {
    const fs::path data = Fresh("keep-open");
    const fs::path done = data / "done.png";
    std::ofstream(data / "s.play") << "frames 2\nscreenshot " << done.string() << "\n";
    const std::string command = Command(data, "--keep-open --frame-stats 0.1 --script '" +
                                                  (data / "s.play").string() + "'") +
                                " & echo $! >'" + (data / "pid").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::string pid;
    for (int i = 0; i < 100 && pid.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream(data / "pid") >> pid;
    }
    ASSERT_FALSE(pid.empty());
    for (int i = 0; i < 1200 && !fs::exists(done); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(fs::exists(done)) << "the script did not play";
    // The script played two frames; the window's own frame count goes well past them
    // (however slowly the machine runs them), and the program is still there.
    constexpr long kWellAfterTheScript = 60;
    const std::string alive = "kill -0 " + pid + " 2>/dev/null";
    for (int i = 0; i < 1200 && LastLoggedFrame(data / "err.txt") < kWellAfterTheScript &&
                    std::system(alive.c_str()) == 0;
         ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_GE(LastLoggedFrame(data / "err.txt"), kWellAfterTheScript)
        << "no frames after the script";
    EXPECT_EQ(std::system(alive.c_str()), 0) << "the window closed";
    // Then closed as a player closes it.
    std::system(("kill " + pid + " 2>/dev/null").c_str());
}

}  // namespace
