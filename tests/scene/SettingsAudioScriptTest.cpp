// Music and sound off in the real program: its window under SDL's dummy video and disk audio
// drivers, which write the mix to a file as it plays. With both switched off in the settings
// the mix is silent from then on; left on, the farm's music goes on to the end.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/GameProgram.h"

#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

class SettingsAudioScript : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gameprogram::HaveBinary()) {
            GTEST_SKIP() << "needs the game program";
        }
        dir = gameprogram::ScratchForThisTest("settings-audio");
    }

    // Plays a fresh game in the window that opens the settings, taps `taps` there and plays on
    // for a while; the mix as 16-bit samples (the mixer's stereo at 44.1 kHz).
    std::vector<std::int16_t> Mix(const std::string& name, const std::string& taps) {
        const fs::path save = dir / name;
        fs::create_directories(save);
        std::ofstream(save / "s.play") << "frames 10\ntap @okButton\nframes 10\n"
                                          "tap @startButton\nframes 90\n"
                                          // the tutorial's greeting, tapped through
                                          "frames 60\ntap @guideCover\nframes 2\n"
                                          "tap @guideCover\nframes 60\ntap @guideCover\n"
                                          "frames 2\ntap @guideCover\nframes 20\n"
                                          "tap @settingsButton\n"
                                          "frames 30\n"
                                       << taps << "frames 150\nquit\n";
        const fs::path raw = save / "mix.raw";
        const std::string command =
            "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + raw.string() +
            "' '" + gameprogram::Binary().string() + "' --seed 7 --data-dir '" + save.string() +
            "' --script '" + (save / "s.play").string() + "' >'" + (save / "log.txt").string() +
            "' 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_EQ(gameprogram::ExitCode(status), 0) << command;
        const std::string bytes = gameprogram::ReadAll(raw);
        std::vector<std::int16_t> samples(bytes.size() / 2);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            samples[i] = static_cast<std::int16_t>(
                static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[2 * i])) |
                static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
        }
        return samples;
    }

    // The loudest sample of the last `seconds` of the mix.
    static int LoudestAtTheEnd(const std::vector<std::int16_t>& mix, double seconds) {
        const auto count = static_cast<std::size_t>(seconds * 44100.0 * 2.0);
        int loudest = 0;
        for (std::size_t i = mix.size() > count ? mix.size() - count : 0; i < mix.size(); ++i) {
            loudest = std::max(loudest, std::abs(static_cast<int>(mix[i])));
        }
        return loudest;
    }

    fs::path dir;
};

}  // namespace

TEST_F(SettingsAudioScript, MusicAndSoundOffAreSilenceInTheMix) {
    const std::vector<std::int16_t> on = Mix("on", "");
    const std::vector<std::int16_t> off = Mix("off",
                                              "tap @musicButton\nframes 2\n"
                                              "tap @soundButton\nframes 2\n"
                                              "expect pref SettingMusicOn 0\n"
                                              "expect pref SettingSoundOn 0\n");
    ASSERT_GT(on.size(), 44100u) << "the disk driver wrote no mix";
    ASSERT_GT(off.size(), 44100u) << "the disk driver wrote no mix";
    EXPECT_GT(LoudestAtTheEnd(on, 0.4), 1000);  // the farm's music plays on
    EXPECT_EQ(LoudestAtTheEnd(off, 0.4), 0);
}
