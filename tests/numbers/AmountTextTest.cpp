/*
 * Checks how amounts, held as decimal strings of any length, are shortened to four digits in three
 * notations: letter marks, scientific and engineering exponents. The tests pass a notation
 * explicitly or use the one in force, which is shared by the whole run and carries a version that
 * changes with it. They also cover shop prices that already bear a mark, plain counts, and reading
 * a notation back from its name.
 */
#include "numbers/AmountText.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using Notation = AmountText::Notation;

// Puts the letters back when a test is done: the notation is the whole run's.
class AmountTextTest : public ::testing::Test {
protected:
    void TearDown() override { AmountText::SetNotation(Notation::Letters); }
};

// Builds the digits directly, since these amounts go far beyond any integer type: PowerOfTen(3) is
// "1000".
std::string PowerOfTen(std::size_t zeros) {
    return "1" + std::string(zeros, '0');
}

struct Row {
    std::string amount;
    const char* letters;
    const char* scientific;
    const char* engineering;
};

TEST_F(AmountTextTest, EachNotationAtTheBoundsKeepsFourDigitsTruncated) {
    // The scientific exponent is the number of digits less one; engineering lowers it to a
    // multiple of three. "12345" gives 4 and 3, so 1.234e4 and 12.34e3. From 10^15 on, the marks
    // are repeated letters: 10^300 has mark index 100, 95 past "aa", and 95 = 3 × 26 + 17 gives
    // the letter r, 3 + 2 times.
    const Row rows[] = {
        {"0", "0", "0", "0"},
        {"7", "7", "7", "7"},
        {"999", "999", "999", "999"},
        {"1000", "1.000K", "1.000e3", "1.000e3"},
        {"9999", "9.999K", "9.999e3", "9.999e3"},
        {"12345", "12.34K", "1.234e4", "12.34e3"},
        {"999999", "999.9K", "9.999e5", "999.9e3"},  // never rounded up to the next mark
        {"1234567", "1.234M", "1.234e6", "1.234e6"},
        {"100000000", "100.0M", "1.000e8", "100.0e6"},
        {PowerOfTen(15), "1.000aa", "1.000e15", "1.000e15"},
        {PowerOfTen(300), "1.000rrrrr", "1.000e300", "1.000e300"},
        {"9" + std::string(300, '9'), "9.999rrrrr", "9.999e300", "9.999e300"},
        {PowerOfTen(301), "10.00rrrrr", "1.000e301", "10.00e300"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(AmountText::Show(row.amount, Notation::Letters), row.letters) << row.amount;
        EXPECT_EQ(AmountText::Show(row.amount, Notation::Scientific), row.scientific) << row.amount;
        EXPECT_EQ(AmountText::Show(row.amount, Notation::Engineering), row.engineering)
            << row.amount;
    }
}

TEST_F(AmountTextTest, AHundredThousandDigitAmountIsShortInTheExponentNotations) {
    // 10^99999 and 4.321… × 10^100001: the letters run long (mark index 33333, the letter of
    // 33328 mod 26 written 33328 div 26 + 2 times); the exponents stay a few characters.
    const std::string big = PowerOfTen(99'999);
    EXPECT_EQ(AmountText::Show(big, Notation::Scientific), "1.000e99999");
    EXPECT_EQ(AmountText::Show(big, Notation::Engineering), "1.000e99999");
    const std::string letters = AmountText::Show(big, Notation::Letters);
    // 33328 = 1281 × 26 + 22, so the mark is the letter w written 1283 times.
    EXPECT_EQ(letters, "1.000" + std::string(33'328 / 26 + 2, 'a' + 33'328 % 26));

    // 100002 digits make the exponent 100001, two above a multiple of three, so engineering shows
    // three digits before the point. The sevens are cut off, not rounded in.
    const std::string bigger = "4321" + std::string(99'998, '7');
    EXPECT_EQ(AmountText::Show(bigger, Notation::Scientific), "4.321e100001");
    EXPECT_EQ(AmountText::Show(bigger, Notation::Engineering), "432.1e99999");
}

TEST_F(AmountTextTest, TheNotationInForceIsUsedAndItsChangeIsSeen) {
    EXPECT_EQ(AmountText::notation(), Notation::Letters);
    EXPECT_EQ(AmountText::Show("1234567"), "1.234M");
    const auto before = AmountText::version();
    AmountText::SetNotation(Notation::Engineering);
    EXPECT_NE(AmountText::version(), before);
    EXPECT_EQ(AmountText::Show("1234567"), "1.234e6");
    EXPECT_EQ(AmountText::ShowCount(1500), "1.500e3");
    const auto engineering = AmountText::version();
    AmountText::SetNotation(Notation::Engineering);  // the same again: nothing to redo
    // Code that redraws when the version changes has nothing to do after setting the same notation
    // again.
    EXPECT_EQ(AmountText::version(), engineering);
    AmountText::SetNotation(Notation::Scientific);
    EXPECT_EQ(AmountText::Show("1234567"), "1.234e6");
    // 1234567 has exponent 6 and reads alike in both exponent notations. Only 12345 tells them
    // apart, since engineering would show 12.34e3.
    EXPECT_EQ(AmountText::Show("12345"), "1.234e4");
}

TEST_F(AmountTextTest, TablePricesAndCountsReadLikeEveryOtherAmount) {
    // The same shop row wrote these three ways; each reads in display form.
    EXPECT_EQ(AmountText::ShowMark("3000K"), "3.000M");
    EXPECT_EQ(AmountText::ShowMark("1.2M"), "1.200M");
    EXPECT_EQ(AmountText::ShowMark("4.000M"), "4.000M");
    EXPECT_EQ(AmountText::ShowMark("3000"), "3.000K");
    EXPECT_EQ(AmountText::ShowMark("300K"), "300.0K");
    EXPECT_EQ(AmountText::ShowMark("1.2345K"), "1.234K");
    EXPECT_EQ(AmountText::ShowMark("0"), "0");
    // Marks are case-sensitive, and an unknown one throws instead of reading as zero.
    EXPECT_THROW(AmountText::ShowMark("3k"), std::invalid_argument);
    EXPECT_EQ(AmountText::ShowCount(0), "0");
    // A negative count shows as "0", as does an empty amount below.
    EXPECT_EQ(AmountText::ShowCount(-3), "0");
    EXPECT_EQ(AmountText::ShowCount(100), "100");
    EXPECT_EQ(AmountText::ShowCount(10'000'000), "10.00M");
    EXPECT_EQ(AmountText::Show(""), "0");
}

TEST_F(AmountTextTest, NamesReadBackInAnyCaseAndOthersAreRefused) {
    for (const Notation n : {Notation::Letters, Notation::Scientific, Notation::Engineering}) {
        Notation read = Notation::Letters;
        // Must hold before the comparison: a refused name would leave the initial Letters in
        // place, and the first pass would succeed by accident.
        ASSERT_TRUE(AmountText::FromName(AmountText::Name(n), read));
        EXPECT_EQ(read, n);
    }
    Notation read = Notation::Letters;
    EXPECT_TRUE(AmountText::FromName("scientific", read));
    EXPECT_EQ(read, Notation::Scientific);
    // Near misses: a shortened name, a trailing space and an extra letter are refused, so only
    // case may differ.
    for (const char* bad : {"", "Sci", "letters ", "Engineeringx", "e"}) {
        Notation untouched = Notation::Engineering;
        EXPECT_FALSE(AmountText::FromName(bad, untouched)) << bad;
        // A refused name leaves the caller's value as it was, so a default set beforehand
        // survives.
        EXPECT_EQ(untouched, Notation::Engineering);
    }
}

}  // namespace
