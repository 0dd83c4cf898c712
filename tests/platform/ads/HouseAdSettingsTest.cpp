/*
 * Checks how ad settings are read from text, either given directly or kept in a file. Items are
 * separated by commas or line breaks, may carry spaces and # comments, and are applied over the
 * defaults. A bad item makes the whole parse fail with a message that names it, and the settings
 * passed in keep their values.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/ads/HouseAdSettings.h"

namespace {

// One row of the table: a text and the values expected after parsing it. Rows are filled by
// position, so a new field has to be added to each row in the same place.
struct Good {
    const char* text;
    double fill, latency;
    bool never;
    double failShow, failRender, video, skip, close;
    std::uint32_t seed;
};

}  // namespace

TEST(HouseAdSettings, ItemsSetWhatTheyNameAndLeaveTheRestAtTheDefaults) {
    // The empty text gives the defaults. A repeated item takes its last value, so never followed
    // by 1.5 answers after 1.5 s; never alone sets a flag and leaves the latency at 2. Empty
    // items, as in the last row, are passed over.
    const Good cases[] = {
        {"", 1, 2, false, 0, 0, 15, 5, 3, 1},
        {"fill=0.8,latency=2,fail-show=0.1", 0.8, 2, false, 0.1, 0, 15, 5, 3, 1},
        {" fill = off , latency = never ", 0, 2, true, 0, 0, 15, 5, 3, 1},
        {"fill=on\nfail-render=0.25\n# a comment\nvideo=30 # trailing\nskip=0", 1, 2, false, 0,
         0.25, 30, 0, 3, 1},
        {"latency=0,close=0,seed=4294967295", 1, 0, false, 0, 0, 15, 5, 0, 4294967295u},
        {"latency=never,latency=1.5", 1, 1.5, false, 0, 0, 15, 5, 3, 1},
        {"fail-show=on,,", 1, 2, false, 1, 0, 15, 5, 3, 1},
    };
    for (const Good& c : cases) {
        SCOPED_TRACE(c.text);
        // Fresh for each row, so that no value carries over from the text before.
        HouseAdSettings s;
        std::string error;
        ASSERT_TRUE(HouseAdSettings::Parse(c.text, s, error)) << error;
        EXPECT_DOUBLE_EQ(s.fillRate, c.fill);
        EXPECT_DOUBLE_EQ(s.latencySeconds, c.latency);
        EXPECT_EQ(s.neverAnswer, c.never);
        EXPECT_DOUBLE_EQ(s.showFailRate, c.failShow);
        EXPECT_DOUBLE_EQ(s.renderFailRate, c.failRender);
        EXPECT_DOUBLE_EQ(s.videoSeconds, c.video);
        EXPECT_DOUBLE_EQ(s.skipAfterSeconds, c.skip);
        EXPECT_DOUBLE_EQ(s.interstitialCloseSeconds, c.close);
        EXPECT_EQ(s.seed, c.seed);
    }
}

TEST(HouseAdSettings, ABadItemIsNamedAndChangesNothing) {
    // Each text is paired with a piece of its message. Several sit right at an edge: 601 is one
    // past the longest latency, and 4294967296 one past the largest 32-bit seed. The last has a
    // good item ahead of the bad one.
    const char* bad[][2] = {
        {"fill=1.5", "ad setting fill wants a share from 0 to 1, on or off, got '1.5'"},
        {"fill=-0.1", "fill wants"},
        {"fill=", "fill wants"},
        {"fill", "wants KEY=VALUE"},
        {"latency=-1", "latency wants seconds from 0 to 600, or never"},
        {"latency=601", "latency wants"},
        {"latency=nan", "latency wants"},
        {"latency=inf", "latency wants"},
        {"video=0", "video wants seconds from 1 to 600"},
        {"seed=-1", "seed wants"},
        {"seed=4294967296", "seed wants"},
        {"colour=red", "unknown ad setting 'colour'"},
        {"fill=0.5,latncy=2", "unknown ad setting 'latncy'"},
    };
    for (const auto& [text, complaint] : bad) {
        SCOPED_TRACE(text);
        HouseAdSettings s;
        // Neither the default of 1 nor a value found in the texts, so both a reset and a partial
        // write would be noticed.
        s.fillRate = 0.3;
        std::string error;
        EXPECT_FALSE(HouseAdSettings::Parse(text, s, error));
        EXPECT_NE(error.find(complaint), std::string::npos) << error;
        EXPECT_DOUBLE_EQ(s.fillRate, 0.3);  // untouched, also by the good items before
        EXPECT_DOUBLE_EQ(s.latencySeconds, 2.0);
    }
}

TEST(HouseAdSettings, AnArgumentWithoutEqualsIsAFileOfItems) {
    const std::filesystem::path file =
        std::filesystem::path(VELMORA_TEST_BINARY_DIR) / "ad-settings.txt";
    if (std::FILE* f = std::fopen(file.c_str(), "w")) {
        std::fputs("# a slow network that often has nothing\nfill=0.2\nlatency=5\n", f);
        std::fclose(f);
    }
    HouseAdSettings s;
    std::string error;
    ASSERT_TRUE(HouseAdSettings::FromArgument(file.string(), s, error)) << error;
    EXPECT_DOUBLE_EQ(s.fillRate, 0.2);
    EXPECT_DOUBLE_EQ(s.latencySeconds, 5.0);

    EXPECT_FALSE(HouseAdSettings::FromArgument((file.string() + ".missing"), s, error));
    EXPECT_NE(error.find("cannot read the ad settings file"), std::string::npos) << error;

    // Opening with "w" empties the file first. The bad line now follows a good one, and the
    // message has to begin its complaint with the file's name.
    if (std::FILE* f = std::fopen(file.c_str(), "w")) {
        std::fputs("fill=0.2\nfill=lots\n", f);
        std::fclose(f);
    }
    EXPECT_FALSE(HouseAdSettings::FromArgument(file.string(), s, error));
    EXPECT_NE(error.find("ad-settings.txt: ad setting fill wants"), std::string::npos) << error;
    std::filesystem::remove(file);
}
