/*
 * Checks CommandLine::Parse and HelpText directly, without starting the game. Parse takes the
 * arguments without a program name and returns the options beside an error text, which is empty
 * when the line was accepted. Tests of good input therefore look at the error before the options,
 * and tests of bad input look only at the error.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, DefaultsWithNoArguments) {
    auto r = CommandLine::Parse({});
    EXPECT_TRUE(r.error.empty());
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.frames, 600);
    EXPECT_DOUBLE_EQ(r.options.fps, 60.0);
    EXPECT_FALSE(r.options.seed.has_value());
    EXPECT_EQ(r.options.language, "");  // Chinese
    EXPECT_FALSE(r.options.showFps);
}

TEST(CommandLine, ReadsEveryOption) {
    auto r = CommandLine::Parse({"--headless", "--frames",   "12",         "--fps",  "30",
                                 "--seed",     "7",          "--data-dir", "farm/x", "--screenshot",
                                 "a.png",      "--script",   "s.txt",      "--font", "f.ttf",
                                 "--width",    "600",        "--height",   "800",    "--language",
                                 "English",    "--show-fps", "--keep-open"});
    // An assert, since after a parse error the option values below would tell nothing; the error
    // text is printed instead.
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 12);
    EXPECT_DOUBLE_EQ(r.options.fps, 30.0);
    // The seed is an optional, so this fails both when it is unset and when it holds another
    // number.
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_EQ(r.options.dataDir, "farm/x");
    EXPECT_EQ(r.options.screenshot, "a.png");
    EXPECT_EQ(r.options.script, "s.txt");
    EXPECT_TRUE(r.options.keepOpen);
    // A script alone leaves keepOpen off, so the true above comes from --keep-open.
    EXPECT_FALSE(CommandLine::Parse({"--script", "s.txt"}).options.keepOpen);
    EXPECT_EQ(r.options.font, "f.ttf");
    EXPECT_EQ(r.options.width, 600);
    EXPECT_EQ(r.options.height, 800);
    EXPECT_EQ(r.options.language, "English");
    EXPECT_TRUE(r.options.showFps);
}

TEST(CommandLine, RejectsBadInputWithAClearError) {
    // Mixes unknown options, missing values, numbers out of range and numbers with trailing text.
    // 99999999999 does not fit in 32 bits, and "english" fails where "English" passed above, so
    // language names are matched by case.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "-1"},
        {"--frames", "12x"},
        {"--fps", "0"},
        {"--fps", "nan"},
        {"--seed", "-3"},
        {"--width", "5"},
        {"--data-dir"},
        {"--seed", "99999999999"},
        {"--language"},
        {"--language", "French"},
        {"--language", "english"},
    };
    for (const auto& args : bad) {
        auto r = CommandLine::Parse(args);
        EXPECT_FALSE(r.error.empty()) << args[0];
    }
    // The message has to name the refused option, not merely be non-empty.
    EXPECT_NE(CommandLine::Parse({"--bogus"}).error.find("--bogus"), std::string::npos);
}

TEST(CommandLine, HelpListsTheOptions) {
    const std::string help = CommandLine::HelpText();
    for (const char* option :
         {"--help", "--version", "--headless", "--frames", "--data-dir", "--seed", "--screenshot",
          "--script", "--keep-open", "--language", "--show-fps", "velmora sim"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

}  // namespace

namespace {

TEST(CommandLine, AdsSettingsComeInlineOrFromAFileAndABadOneIsAnError) {
    auto r = CommandLine::Parse({"--ads", "fill=0.8,latency=2,fail-show=0.1"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_DOUBLE_EQ(r.options.ads.fillRate, 0.8);
    EXPECT_DOUBLE_EQ(r.options.ads.latencySeconds, 2.0);
    EXPECT_DOUBLE_EQ(r.options.ads.showFailRate, 0.1);
    // Without --ads the fill rate is 1, so the 0.8 above can only come from the argument.
    EXPECT_DOUBLE_EQ(CommandLine::Parse({}).options.ads.fillRate, 1.0);

    r = CommandLine::Parse({"--ads", "fill=2"});
    // These compare the whole message, so a change of wording in the parser has to be made here
    // too.
    EXPECT_EQ(r.error, "--ads: ad setting fill wants a share from 0 to 1, on or off, got '2'");
    r = CommandLine::Parse({"--ads", "/nonexistent/ads.txt"});
    EXPECT_EQ(r.error, "--ads: cannot read the ad settings file '/nonexistent/ads.txt'");
    r = CommandLine::Parse({"--ads", "/dev/zero"});  // never ends: read up to a cap
    EXPECT_EQ(r.error, "--ads: the ad settings file '/dev/zero' holds more than 64 KiB");
    r = CommandLine::Parse({"--ads"});
    EXPECT_EQ(r.error, "option --ads needs a value");
    EXPECT_NE(CommandLine::HelpText().find("--ads SETTINGS"), std::string::npos);
}

}  // namespace
