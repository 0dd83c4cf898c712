/*
 * Checks the GameTool helpers that turn times, positions and colours into text, read positions
 * back, and change images and materials. Most tests walk a table of inputs and expected results.
 * The hour format also leaves its text in the static timeS, which the minute format must not
 * touch. The image and material tests need no frame to run, since the helpers act at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/GameTool.h"
#include "platform/engine/Engine.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/world/Material.h"

namespace {

TEST(GameToolTest, TimeToStringWritesHoursMinutesSecondsAndKeepsTheText) {
    struct Case {
        float seconds;
        const char* expected;
    };
    // Fractions of a second are cut off: 65.5 is 1 minute 5.5 seconds and shows 05. Hours do not
    // wrap into days, so 360000 / 3600 gives 100, and NaN reads as zero.
    const Case cases[] = {
        {0.0f, "00时00分00秒"},          {59.9f, "00时00分59秒"},      {65.5f, "00时01分05秒"},
        {3661.0f, "01时01分01秒"},       {360000.0f, "100时00分00秒"}, {86399.0f, "23时59分59秒"},
        {std::nanf(""), "00时00分00秒"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameTool::TimeToString(c.seconds), c.expected) << c.seconds;
        EXPECT_EQ(GameTool::timeS, c.expected);
    }
    // Far beyond the whole-number range: no undefined conversion, just a large text.
    EXPECT_FALSE(GameTool::TimeToString(1e30f).empty());
}

TEST(GameToolTest, MinuteFormatsRoundOrTrimTheSeconds) {
    struct Case {
        float seconds;
        const char* minutes;
        const char* throwZero;
    };
    // TimeToStringMin rounds the seconds after the minutes are split off, so 59.6 gives 00:60 with
    // no carry. The other format keeps the fraction without trailing zeros. Neither has an hours
    // part: 3600 seconds are 60:00.
    const Case cases[] = {
        {0.0f, "00:00", "00:00"},      {65.0f, "01:05", "01:05"},      {65.5f, "01:06", "01:05.5"},
        {61.25f, "01:01", "01:01.25"}, {70.0f, "01:10", "01:10"},      {3600.0f, "60:00", "60:00"},
        {59.6f, "00:60", "00:59.6"},   {5.125f, "00:05", "00:05.125"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameTool::TimeToStringMin(c.seconds), c.minutes) << c.seconds;
        EXPECT_EQ(GameTool::TimeToStringThrowZero(c.seconds), c.throwZero) << c.seconds;
    }
    const std::string before = GameTool::TimeToString(1.0f);
    GameTool::TimeToStringMin(100.0f);
    EXPECT_EQ(GameTool::timeS, before);  // only the hour format is kept
}

TEST(GameToolTest, PositionsToTextAndBack) {
    EXPECT_EQ(GameTool::Vector3ToString({1.0f, 2.5f, -3.0f}, ','), "1,2.5,-3");
    // Seven significant digits are kept: 1234567 still fits in plain digits, while 1e7 switches to
    // an exponent.
    EXPECT_EQ(GameTool::Vector3ToString({0.1f, 1234567.0f, 1e7f}, '|'), "0.1|1234567|1E+07");
    EXPECT_EQ(GameTool::Vector3ToString({1.0f / 3.0f, 0.0f, -0.0f}, ';'), "0.3333333;0;0");

    struct Case {
        const char* text;
        char mark;
        glm::vec3 expected;
    };
    // One bad piece among the first three zeroes the whole position, not just its own axis. Pieces
    // after the third do not matter, even when they are no numbers, and spaces and a plus sign are
    // accepted.
    const Case cases[] = {
        {"1,2", ',', {0, 0, 0}},      // too few pieces
        {"1,2,3,4", ',', {1, 2, 3}},  // further pieces ignored
        {"1,2,3", ',', {1, 2, 3}},
        {"0.5;-2;1E+07", ';', {0.5f, -2.0f, 1e7f}},
        {" 1, +2,3 ", ',', {1, 2, 3}},
        {"a,2,3", ',', {0, 0, 0}},  // not a number: the zero position
        {"1,,3", ',', {0, 0, 0}},
        {"", ',', {0, 0, 0}},
        {"1,2,3,x", ',', {1, 2, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameTool::StringToVector3(c.text, c.mark), c.expected) << c.text;
    }
    // These values are exact binary fractions with few digits, so the text loses nothing and the
    // comparison can be exact.
    const glm::vec3 p{12.25f, -0.125f, 3.5f};
    EXPECT_EQ(GameTool::StringToVector3(GameTool::Vector3ToString(p, '#'), '#'), p);
}

TEST(GameToolTest, ColourTagWritesRedGreenBlueInHex) {
    EXPECT_EQ(GameTool::StringAddColor("名字", glm::vec4(1, 0, 0, 1)),
              "<color=#FF0000>名字</color>");
    // 0.2 x 255 = 51, which is 33 in hex, and 0.6 x 255 = 153, which is 99. The alpha does not
    // appear in the tag.
    EXPECT_EQ(GameTool::StringAddColor("x", glm::vec4(0.2f, 1, 0.6f, 0)),
              "<color=#33FF99>x</color>");
    // Channels are held to 0..1: 2 becomes FF and -1 becomes 00.
    EXPECT_EQ(GameTool::StringAddColor("", glm::vec3(2, -1, 0)), "<color=#FF0000></color>");
}

TEST(GameToolTest, RenderingModeValues) {
    EXPECT_EQ(static_cast<int>(GameTool::RenderingMode::Opaque), 0);
    EXPECT_EQ(static_cast<int>(GameTool::RenderingMode::Cutout), 1);
    EXPECT_EQ(static_cast<int>(GameTool::RenderingMode::Fade), 2);
    EXPECT_EQ(static_cast<int>(GameTool::RenderingMode::Transparent), 3);
}

}  // namespace

namespace {

TEST(GameToolUi, ImageSetAlphaKeepsTheColour) {
    Engine engine;
    Image& image = engine.scene().CreateGameObject("Icon").AddComponent<Image>();
    image.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    GameTool::ImageSetAlpha(image, 0.25f);
    EXPECT_EQ(image.color(), (Color{0.2f, 0.4f, 0.6f, 0.25f}));
}

TEST(GameToolUi, MaterialRenderingModesSetTheirBlendingTable) {
    using B = Material::BlendFactor;
    using M = GameTool::RenderingMode;
    struct Row {
        M mode;
        B src, dst;
        bool zWrite, test, blend, premultiply;
        int queue;
    };
    // Each mode but Opaque turns on exactly one of the three keywords. Transparent leaves
    // AlphaBlend off and uses AlphaPremultiply with a source factor of One instead.
    const Row rows[] = {
        {M::Opaque, B::One, B::Zero, true, false, false, false, -1},
        {M::Cutout, B::One, B::Zero, true, true, false, false, 2450},
        {M::Fade, B::SrcAlpha, B::OneMinusSrcAlpha, false, false, true, false, 3000},
        {M::Transparent, B::One, B::OneMinusSrcAlpha, false, false, false, true, 3000},
    };
    Material m;
    // From each mode to each other: nothing of the previous one lingers.
    for (const Row& from : rows) {
        for (const Row& r : rows) {
            // One material goes through all 16 pairs, so a keyword or flag that a mode fails to
            // reset shows up under the next mode.
            GameTool::SetMaterialRenderingMode(m, from.mode);
            GameTool::SetMaterialRenderingMode(m, r.mode);
            SCOPED_TRACE(static_cast<int>(r.mode));
            EXPECT_EQ(m.srcBlend, r.src);
            EXPECT_EQ(m.dstBlend, r.dst);
            EXPECT_EQ(m.zWrite, r.zWrite);
            EXPECT_EQ(m.IsKeywordEnabled(Material::AlphaTest), r.test);
            EXPECT_EQ(m.IsKeywordEnabled(Material::AlphaBlend), r.blend);
            EXPECT_EQ(m.IsKeywordEnabled(Material::AlphaPremultiply), r.premultiply);
            EXPECT_EQ(m.renderQueue, r.queue);
        }
    }
    m.EnableKeyword("_EMISSION");
    // The loops end on Transparent, so 3000 and AlphaPremultiply are its values, still in place
    // after this call. A keyword outside the table survives too.
    GameTool::SetMaterialRenderingMode(m, static_cast<M>(7));  // not a mode: unchanged
    EXPECT_EQ(m.renderQueue, 3000);
    EXPECT_TRUE(m.IsKeywordEnabled(Material::AlphaPremultiply));
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
}

}  // namespace
