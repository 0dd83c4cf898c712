/*
 * Checks how fonts are chosen and how rendered texts are cached, fitted, wrapped and coloured. The
 * font tests open FontLibrary with different sources and read back the source, the coverage and
 * the log. The cache tests work on the TextCache inside an OffscreenRenderer, mostly by calling
 * Get directly and comparing counters or measured sizes; the last one also sends a whole DrawFrame
 * through the renderer and reads pixels. Each test gets a new fixture, so hit and miss counts
 * start from zero.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "SdlTestSupport.h"
#include "platform/engine/LogCapture.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlRuntime.h"
#include "platform/sdl/TextCache.h"

using ::testing::HasSubstr;

namespace {

const std::vector<std::string> GameTexts = {"金币", "解锁农田", "派对开始了！",
                                            "<color=#FFD700>1.234K</color> 金币"};

class FontTest : public ::testing::Test {
protected:
    // As a fixture member it is built before the test body and destroyed after it, so it outlives
    // every FontLibrary a test opens.
    SdlRuntime runtime{SdlRuntime::Video::Off};
};

TEST_F(FontTest, CoverageFailsForALatinFontAndPassesForTheChineseOne) {
    const FontLibrary::Coverage latin = FontLibrary::Check(TestAssets::LatinFont(), "", GameTexts);
    EXPECT_FALSE(latin.ok());
    EXPECT_THAT(latin.Describe(), HasSubstr("金"));
    // Characters are counted once each, in the order the texts use them.
    EXPECT_EQ(latin.missing.front(), U'金');
    // 金 stands in the first and the last of the GameTexts, yet it is listed once.
    EXPECT_EQ(std::count(latin.missing.begin(), latin.missing.end(), U'金'), 1);

    EXPECT_TRUE(FontLibrary::Check(TestAssets::TextFont(), "", GameTexts).ok());
    // An emoji is drawn by the emoji font, not by the text font.
    const std::vector<std::string> withEmoji = {"好运🍀"};
    EXPECT_FALSE(FontLibrary::Check(TestAssets::TextFont(), "", withEmoji).ok());
    EXPECT_TRUE(
        FontLibrary::Check(TestAssets::TextFont(), TestAssets::EmojiFont(), withEmoji).ok());
}

TEST_F(FontTest, ChoiceIsLoggedAndAnOverrideWithoutCjkIsUsedButReported) {
    {
        LogCapture log;
        // The three blocks show the order of choice: a font asked for by path, then the assets
        // folder, then fontconfig. Open takes them as override path, assets folder and the texts
        // to cover.
        FontLibrary fonts;
        ASSERT_TRUE(
            fonts.Open({"", std::string(VELMORA_TEST_BINARY_DIR) + "/../assets", GameTexts}));
        EXPECT_EQ(fonts.source(), "assets");
        EXPECT_THAT(fonts.textFontPath(), HasSubstr("wqy-microhei.ttc"));
        EXPECT_TRUE(log.Contains(LogLevel::Info, "text font"));
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
    {
        LogCapture log;
        FontLibrary fonts;
        // Missing glyphs do not make Open fail: the override stays in use, and the gap shows in
        // coverage() and as an error in the log.
        ASSERT_TRUE(fonts.Open({TestAssets::LatinFont(), "/nonexistent", GameTexts}));
        EXPECT_EQ(fonts.source(), "--font");
        EXPECT_FALSE(fonts.coverage().ok());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "lacks"));
    }
    {
        // Assets without fonts: fontconfig offers the Chinese font installed on the system.
        LogCapture log;
        FontLibrary fonts;
        ASSERT_TRUE(fonts.Open({"", "/nonexistent", GameTexts}));
        EXPECT_EQ(fonts.source(), "fontconfig");
        EXPECT_TRUE(fonts.coverage().ok());
    }
}

TEST_F(FontTest, AFontAskedForThatCannotBeUsedFallsBackToTheGamesOwnWithAWarning) {
    const std::string assets = std::string(VELMORA_TEST_BINARY_DIR) + "/../assets";
    const std::string notAFont = std::string(VELMORA_TEST_BINARY_DIR) + "/not-a-font.ttf";
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // FontLibrary tries it.
    std::ofstream(notAFont) << "these are not the glyphs you are looking for\n";
    struct Case {
        std::string path;
        const char* warning;
    };
    // The first path does not exist and the second is a directory, so both stop at the
    // readable-file check. Only the third gets as far as SDL_ttf.
    for (const Case& c : {Case{"/nonexistent/font.ttf", "is not a readable file"},
                          Case{VELMORA_TEST_BINARY_DIR, "is not a readable file"},
                          Case{notAFont, "is not a font SDL_ttf can open"}}) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        FontLibrary fonts;
        ASSERT_TRUE(fonts.Open({c.path, assets, GameTexts}));
        EXPECT_EQ(fonts.source(), "assets");
        EXPECT_TRUE(fonts.coverage().ok());
        EXPECT_NE(fonts.Text(24), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.warning));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "using the game's own font"));
    }
}

class TextCacheTest : public ::testing::Test {
protected:
    TextCacheTest() : offscreen({200, 100, TestAssets::TextFont(), {}}) {}
    OffscreenRenderer offscreen;
    TextCache& cache() { return offscreen.renderer().texts(); }
};

TEST_F(TextCacheTest, RendersOnlyWhenContentSizeOrColourChange) {
    TextCache::Layout layout;
    layout.pixelSize = 24;
    const SDL_Color white{255, 255, 255, 255};
    const TextCache::Rendered& a = cache().Get("金币 100", white, layout);
    ASSERT_NE(a.texture, nullptr);
    EXPECT_GT(a.width, 0);
    EXPECT_EQ(cache().misses(), 1);
    // The text is put together anew on each pass, so a hit shows that the key compares content,
    // not the address of the string.
    for (int i = 0; i < 10; ++i)
        cache().Get(std::string("金币 ") + "100", SDL_Color{255, 255, 255, 40}, layout);
    EXPECT_EQ(cache().hits(), 10);  // alpha is not part of the key: fades cost nothing
    EXPECT_EQ(cache().misses(), 1);

    cache().Get("金币 101", white, layout);                      // content
    cache().Get("金币 100", SDL_Color{255, 0, 0, 255}, layout);  // colour
    layout.pixelSize = 30;
    cache().Get("金币 100", white, layout);  // size
    EXPECT_EQ(cache().misses(), 4);
    EXPECT_EQ(cache().size(), 4u);

    // Two runs with the same text but another colour split are different texts.
    const TextCache::Run one[] = {{"金币 100", white}};
    const TextCache::Run two[] = {{"金币 ", SDL_Color{255, 215, 0, 255}}, {"100", white}};
    // The layout still has pixel size 30 here, so this single white run matches the entry made by
    // the last plain Get and becomes hit 11. The split runs spell the same text but make miss 5.
    cache().Get(one, layout);
    cache().Get(two, layout);
    EXPECT_EQ(cache().hits(), 11);
    EXPECT_EQ(cache().misses(), 5);
}

TEST_F(TextCacheTest, UndrawnTextsAreFreedAfterAWhile) {
    TextCache::Layout layout;
    cache().Get("留下", SDL_Color{0, 0, 0, 255}, layout);
    cache().Get("走了", SDL_Color{0, 0, 0, 255}, layout);
    // Runs KeepFrames + 2 times, enough for the text not asked for again to pass its age limit.
    // EndFrame alone moves the count on here, as BeginFrame is not called.
    for (int f = 0; f <= TextCache::KeepFrames + 1; ++f) {
        cache().Get("留下", SDL_Color{0, 0, 0, 255}, layout);
        cache().EndFrame();
    }
    EXPECT_EQ(cache().size(), 1u);
}

TEST_F(TextCacheTest, WrappedChineseKeepsPunctuationWithItsCharacter) {
    TextCache::Layout layout;
    layout.pixelSize = 24;
    const SDL_Color ink{0, 0, 0, 255};
    const int glyph = cache().Get("一", ink, layout).width;
    // The extra half glyph absorbs small width differences without admitting a fourth character: a
    // glyph of 24 gives 84, between 72 for three and 96 for four.
    layout.wrapWidth = glyph * 3 + glyph / 2;  // three characters a line
    struct Case {
        const char* text;
        int lines;
    };
    // "一二三，四五" breaking after 三 would start a line with the comma: 三 goes along.
    for (const Case& c : {Case{"一二三四五六", 2}, Case{"一二三，四五", 3}, Case{"一二（三四五", 3},
                          Case{"我们同意。好", 2}}) {
        // The expected breaks are 一二三/四五六, then 一二/三，四/五, then 一二/（三四/五 because an opening bracket
        // may not end a line, and 我们同/意。好.
        SCOPED_TRACE(c.text);
        const TextCache::Rendered& r = cache().Get(c.text, ink, layout);
        EXPECT_EQ(r.height, c.lines * r.lineHeight);
    }
}

TEST_F(TextCacheTest, ATextInABoxShrinksToFitThenIsCutWithAnEllipsis) {
    const SDL_Color ink{0, 0, 0, 255};
    TextCache::Layout free;
    free.pixelSize = 40;
    const int full = cache().Get("数量：2147483647", ink, free).width;

    TextCache::Layout box = free;
    // Width follows the pixel size roughly in proportion, so two thirds of the width needs a size
    // near 26, above the minimum of 20. The quarter width used later would need about 10, so that
    // text is cut at 20 instead.
    box.fitWidth = full * 2 / 3;
    box.fitHeight = 60;
    box.minPixelSize = 20;
    const TextCache::Rendered& shrunk = cache().Get("数量：2147483647", ink, box);
    EXPECT_LE(shrunk.width, box.fitWidth);
    EXPECT_LT(shrunk.pixelSize, 40);
    EXPECT_GE(shrunk.pixelSize, 20);
    EXPECT_FALSE(shrunk.truncated);

    // Not even the smallest size fits: cut, still inside the box.
    box.fitWidth = full / 4;
    const TextCache::Rendered& cut = cache().Get("数量：2147483647", ink, box);
    EXPECT_LE(cut.width, box.fitWidth);
    EXPECT_EQ(cut.pixelSize, 20);
    EXPECT_TRUE(cut.truncated);

    // A text that fits is drawn as asked.
    box.fitWidth = full + 4;
    const TextCache::Rendered& fits = cache().Get("数量：2147483647", ink, box);
    EXPECT_EQ(fits.pixelSize, 40);
    EXPECT_EQ(fits.width, full);

    // A paragraph too tall for its box shrinks until its lines fit below one another.
    TextCache::Layout para;
    para.pixelSize = 40;
    // At size 40 about five characters fit in 200 pixels, so the 29 characters need around six
    // lines, well over the height of 100. Shrinking puts more characters on a line and also lowers
    // each line.
    para.wrapWidth = 200;
    para.fitWidth = 200;
    para.fitHeight = 100;
    para.minPixelSize = 10;
    const TextCache::Rendered& p =
        cache().Get("您可以随时在设置中更改这些选项，我们不会收集任何个人信息。", ink, para);
    EXPECT_LE(p.height, 100);
    EXPECT_LE(p.width, 200);
    EXPECT_LT(p.pixelSize, 40);
}

TEST_F(TextCacheTest, AWhileIsCountedInTheGamesFramesNotInDrawings) {
    const SDL_Color black{0, 0, 0, 255};
    TextCache::Layout layout;
    struct Drawing {
        std::int64_t gameFrame;
        std::vector<std::string> texts;
        std::size_t kept;  // texts cached after the drawing
    };
    const Drawing drawings[] = {
        {0, {"金币 1", "种子 1"}, 2},
        {60, {"金币 2"}, 3},                          // within the while: all kept
        {TextCache::KeepFrames + 30, {"金币 3"}, 2},  // the first drawing's texts went
        {5000, {"金币 3"}, 1},                        // a game minute later: only what it drew
        {4000, {"金币 4"}, 2},                        // a count going back is taken as no time
    };
    // EndFrame drops texts by the game frames since they were last drawn. At KeepFrames + 30 the
    // texts of frame 0 are too old, while 金币 2 from frame 60 has aged KeepFrames - 30 and stays
    // beside 金币 3. When the count falls from 5000 to 4000, 金币 3 is kept and 金币 4 joins it.
    for (const Drawing& d : drawings) {
        SCOPED_TRACE(d.gameFrame);
        cache().BeginFrame(d.gameFrame);
        for (const std::string& text : d.texts)
            cache().Get(text, black, layout);
        cache().EndFrame();
        EXPECT_EQ(cache().size(), d.kept);
    }
}

TEST_F(TextCacheTest, RunsKeepTheirColoursAndLinesWrapBetweenChineseCharacters) {
    TextCache::Layout layout;
    layout.pixelSize = 24;
    const TextCache::Rendered& line =
        cache().Get("一二三四五六七八", SDL_Color{0, 0, 0, 255}, layout);
    // Half the measured line holds four of the eight characters; the 2 spare pixels keep rounding
    // from pushing the fourth one down.
    layout.wrapWidth = line.width / 2 + 2;
    const TextCache::Rendered& wrapped =
        cache().Get("一二三四五六七八", SDL_Color{0, 0, 0, 255}, layout);
    EXPECT_EQ(wrapped.height, 2 * wrapped.lineHeight);
    EXPECT_LE(wrapped.width, layout.wrapWidth);

    // A red run then a green run: the left half of the picture is red, the right green.
    DrawFrame f;
    f.clear = SDL_Color{0, 0, 0, 255};
    const TextCache::Run runs[] = {{"██", SDL_Color{255, 0, 0, 255}},
                                   {"██", SDL_Color{0, 255, 0, 255}}};
    UiQuad text;
    text.kind = UiQuad::Kind::Text;
    text.corners[0] = {0, 0};
    text.corners[1] = {200, 0};
    text.corners[2] = {200, 100};
    text.corners[3] = {0, 100};
    // The quad refers to the local array and takes its length separately, so the array has to live
    // until DrawFrame returns and runCount has to match it.
    text.runs = runs;
    text.runCount = 2;
    text.layout.pixelSize = 40;
    f.ui.push_back(text);
    offscreen.DrawFrame(f);
    int red = 0, green = 0;
    for (int x = 0; x < 200; ++x) {
        const std::uint32_t p = offscreen.Pixel(x, 20);
        // Only pure red and pure green count, so blended edge pixels are ignored. Any red found
        // after the first green fails the order, and the minimum counts below keep an empty row
        // from passing.
        if (p == 0xFFFF0000u) {
            ++red;
            EXPECT_EQ(green, 0) << "red after green at x=" << x;
        }
        if (p == 0xFF00FF00u)
            ++green;
    }
    EXPECT_GT(red, 10);
    EXPECT_GT(green, 10);
}

}  // namespace
