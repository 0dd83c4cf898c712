/*
 * Checks the random letters, digits and Chinese characters of RandomWord and the placeholders it
 * fills in a text. Letters and digits are seeded from the clock, so the fixture installs a manual
 * clock that moves only on Advance, and results can be worked out again from the same tick.
 * CodePoints and Gb2312Row take the generated UTF-8 apart to count characters and find their
 * GB2312 rows.
 */
#include <gtest/gtest.h>

#include <iconv.h>

#include <string>
#include <vector>

#include "core/RandomWord.h"
#include "platform/engine/Random.h"
#include "platform/engine/time/Clock.h"
#include "platform/headless/ManualClock.h"

namespace {

// Splits UTF-8 into code points.
std::vector<std::string> CodePoints(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        // Made unsigned first, because a plain char may be signed and 0xE5 would then compare as
        // negative.
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 啊 starts with 0xE5, so it takes 3 bytes. The text must
        // be valid UTF-8, since a stray continuation byte would count as a character of its own.
        const std::size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// The GB2312 row of one character (0 when it has none).
int Gb2312Row(const std::string& character) {
    iconv_t encoder = iconv_open("GB2312", "UTF-8");
    if (encoder == reinterpret_cast<iconv_t>(-1)) {
        return 0;
    }
    // iconv takes a pointer to non-const input and moves both pointers as it converts, hence the
    // copy and the separate output pointer.
    std::string in = character;
    char out[4] = {};
    char* inPtr = in.data();
    char* outPtr = out;
    std::size_t inLeft = in.size();
    std::size_t outLeft = sizeof out;
    const bool ok = iconv(encoder, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1);
    iconv_close(encoder);
    // ASCII converts to a single byte and so has no row.
    if (!ok || outPtr - out != 2) {
        return 0;
    }
    // 0xB0 is 176, so 啊 gives row 16, and the last lead byte, 0xF7, gives 87.
    return static_cast<unsigned char>(out[0]) - 160;
}

class RandomWordTest : public ::testing::Test {
protected:
    RandomWordTest() { Clock::Use(&clock); }
    // The destructor body runs before the members are destroyed, so Clock lets go of the manual
    // clock while it still exists.
    ~RandomWordTest() override { Clock::Use(nullptr); }
    ManualClock clock;  // 08:00:00 local time
};

TEST_F(RandomWordTest, LettersComeFromTheAlphabetAndRepeatWithinOneClockTick) {
    const std::string a = RandomWord::GenerateRandomLetter(40);
    ASSERT_EQ(a.size(), 40u);
    for (char c : a) {
        EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) << c;
    }
    EXPECT_EQ(RandomWord::GenerateRandomLetter(40), a);  // same tick, same seed
    clock.Advance(1e-7);                                 // one tick later
    EXPECT_NE(RandomWord::GenerateRandomLetter(40), a);
    EXPECT_EQ(RandomWord::GenerateRandomLetter(0), "");
    EXPECT_EQ(RandomWord::GenerateRandomLetter(-3), "");
    // Over many draws every letter of both cases appears.
    const std::string many = RandomWord::LettersFromSeed(12345, 5000);
    // Looks for both ends of each alphabet, the letters that a range one too short would lose.
    for (char c : std::string("AZaz")) {
        EXPECT_NE(many.find(c), std::string::npos) << c;
    }
}

TEST_F(RandomWordTest, SeedsComeFromTheClockTicks) {
    const std::int64_t ticks = 0x0123456789ABCDEFll;
    // The complement of the low 32 bits, here 0x76543210.
    EXPECT_EQ(RandomWord::LetterSeed(ticks), ~0x89ABCDEFu);
    // Shift and OR work on all 64 bits before the cut to 32, which leaves 0xCDFFEFFF.
    EXPECT_EQ(RandomWord::DigitSeed(ticks),
              static_cast<std::uint32_t>(0x0123456789ABCDEFull | (0x0123456789ABCDEFull >> 1)));
    // The manual clock stands still, so the generator below reads this same tick.
    const std::int64_t now = Clock::LocalNowTicks() + Clock::UnixEpochInYearOneTicks;
    EXPECT_EQ(RandomWord::GenerateCheckCodeNum(6),
              RandomWord::DigitsFromSeed(RandomWord::DigitSeed(now), 6));
}

TEST_F(RandomWordTest, CheckCodesAreDigits) {
    const std::string code = RandomWord::GenerateCheckCodeNum(25);
    ASSERT_EQ(code.size(), 25u);
    for (char c : code) {
        EXPECT_TRUE(c >= '0' && c <= '9') << c;
    }
    EXPECT_EQ(RandomWord::GenerateCheckCodeNum(0), "");
    const std::string many = RandomWord::DigitsFromSeed(99, 2000);
    for (char d = '0'; d <= '9'; ++d) {
        EXPECT_NE(many.find(d), std::string::npos) << d;
    }
}

TEST_F(RandomWordTest, Gb2312CellsDecodeToTheirCharacters) {
    // Each byte is 160 plus a row or cell number: 0xB0, 0xA1 is row 16, cell 1, and 0xD7, 0xF9 is
    // row 55, cell 89.
    EXPECT_EQ(RandomWord::DecodeGb2312(0xB0, 0xA1), "啊");  // first of the first level
    EXPECT_EQ(RandomWord::DecodeGb2312(0xD7, 0xF9), "座");  // last of the first level
    EXPECT_EQ(RandomWord::DecodeGb2312(0xD8, 0xA1), "亍");  // first of the second level
    EXPECT_EQ(RandomWord::DecodeGb2312(0xF7, 0xFE), "齄");  // last of the table
    EXPECT_EQ(RandomWord::DecodeGb2312(0xD7, 0xFA), "");    // an empty cell of row 55
}

TEST_F(RandomWordTest, ChineseCharactersComeFromTheirLevels) {
    Random::InitState(5);
    const auto both = CodePoints(RandomWord::RandChina(300));
    ASSERT_EQ(both.size(), 300u);
    bool secondLevel = false;
    for (const std::string& c : both) {
        // A character outside GB2312 gives row 0 and fails the lower bound.
        const int row = Gb2312Row(c);
        EXPECT_GE(row, 16) << c;
        EXPECT_LE(row, 87) << c;
        secondLevel = secondLevel || row > 55;
    }
    // Without this check a generator confined to rows 16 to 55 would pass as well.
    EXPECT_TRUE(secondLevel);
    const auto first = CodePoints(RandomWord::GenerateChineseWord(300));
    ASSERT_EQ(first.size(), 300u);
    for (const std::string& c : first) {
        const int row = Gb2312Row(c);
        EXPECT_GE(row, 16) << c;
        EXPECT_LE(row, 55) << c;
    }
    EXPECT_EQ(RandomWord::RandChina(0), "");
    EXPECT_EQ(RandomWord::GenerateChineseWord(-1), "");
}

TEST_F(RandomWordTest, PlaceholdersBecomeOneCharacterEach) {
    const std::string text = RandomWord::replaceBianLiang("码{随机数字}和{随机数字}。");
    const auto cps = CodePoints(text);
    ASSERT_EQ(cps.size(), 5u);
    EXPECT_EQ(cps[0], "码");
    EXPECT_TRUE(cps[1][0] >= '0' && cps[1][0] <= '9');
    EXPECT_EQ(cps[2], "和");
    EXPECT_TRUE(cps[3][0] >= '0' && cps[3][0] <= '9');
    EXPECT_EQ(cps[4], "。");
    // The two digits are the generator's first two draws, in order of the placeholders.
    const std::int64_t now = Clock::LocalNowTicks() + Clock::UnixEpochInYearOneTicks;
    // Both digits come from one seeding. Seeding again for each placeholder would repeat the same
    // digit, as the clock does not move.
    EXPECT_EQ(cps[1] + cps[3], RandomWord::DigitsFromSeed(RandomWord::DigitSeed(now), 2));

    const std::string mixed = RandomWord::replaceBianLiang("{随机字母}-{随机汉字}-{随机字母}");
    const auto m = CodePoints(mixed);
    ASSERT_EQ(m.size(), 5u);
    // The Chinese character between them uses up no letter draw, so these are draws one and two.
    EXPECT_EQ(m[0] + m[4], RandomWord::LettersFromSeed(RandomWord::LetterSeed(now), 2));
    EXPECT_GE(Gb2312Row(m[2]), 16);
    EXPECT_EQ(RandomWord::replaceBianLiang("没有占位符 {随机}"), "没有占位符 {随机}");
}

TEST_F(RandomWordTest, CurrentTimeIsTheLocalTimeOfDay) {
    EXPECT_EQ(RandomWord::replaceBianLiang("现在{当前时间}，{当前时间}"), "现在08:00:00，08:00:00");
    clock.Advance(3723.25);  // 1 h 2 min 3.25 s later
    // 0.25 s is 2500000 ticks, printed as seven digits, while a whole second gets no fraction at
    // all.
    EXPECT_EQ(RandomWord::replaceBianLiang("{当前时间}"), "09:02:03.2500000");
}

}  // namespace
