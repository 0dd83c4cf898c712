/*
 * Pins down how plain digit strings turn into short mark numbers such as 12.34K and back, and how
 * arithmetic behaves on those short forms. Addition, subtraction, division and comparison are
 * expected to work on exact whole values, so their results are compared with GMP. Multiplication
 * goes through float, so its results are compared with a separate calculation built on strtof and
 * printf. Displayed results are cut to four leading digits, not rounded. The random loops use
 * fixed seeds, and the helper functions build their inputs and the expected texts.
 */
#include "numbers/StringMathShow.h"

#include <gtest/gtest.h>

#include <charconv>

#include <bit>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>

#include "GmpNumber.h"
#include "numbers/StringMath.h"

namespace {

using Show = StringMathShow;

struct TextCase {
    std::string in;
    std::string expected;
};

// The parentheses select the count-and-character constructor; braces would select the
// initializer-list one.
std::string Zeros(std::size_t n) {
    return std::string(n, '0');
}

// Index 0 is the empty mark, 1 to 4 are single capitals, and from 5 on a mark is one lower-case
// letter repeated. A run of one length covers 26 indexes: 5 to 30 have two letters, 31 to 56
// three. Index 32 is 27 past 5, which is one full round plus 1, so it has three letters and the
// second letter: "bbb". Each index step stands for three zeros.
TEST(StringMathShowTest, MarksOfTheSequence) {
    const std::pair<int, const char*> marks[] = {
        {0, ""},   {1, "K"},   {2, "M"},    {3, "B"},    {4, "T"},    {5, "aa"},
        {6, "bb"}, {30, "zz"}, {31, "aaa"}, {32, "bbb"}, {56, "zzz"}, {57, "aaaa"},
    };
    for (const auto& [index, mark] : marks) {
        EXPECT_EQ(Show::GetMarkByIndex(index), mark) << index;
        EXPECT_EQ(Show::MarkToIndex(mark), index) << mark;
        EXPECT_EQ(Show::MarkToZeroCount(mark), 3 * index) << mark;
    }
    // Long runs are covered too: index 2999 lies 2994 past 5, which is 115 full rounds, so its
    // mark has 117 letters. The partner index i % 37 runs from 0 to 36 and so takes in the empty
    // mark, the capitals, the two-letter marks and the first three-letter ones.
    for (int i = 0; i < 3000; ++i) {
        const std::string mark = Show::GetMarkByIndex(i);
        ASSERT_EQ(Show::MarkToIndex(mark), i);
        ASSERT_EQ(Show::MarkToNumber(mark), "1" + Zeros(3 * static_cast<std::size_t>(i)));
        ASSERT_EQ(Show::GetMarkMultiply(mark, Show::GetMarkByIndex(i % 37)),
                  Show::GetMarkByIndex(i + i % 37));
    }
    // Multiplying marks adds their indexes: K is 1 and M is 2, so the result is index 3, B. The
    // empty mark is index 0 and leaves the other mark unchanged.
    EXPECT_EQ(Show::GetMarkMultiply("K", "M"), "B");
    EXPECT_EQ(Show::GetMarkMultiply("", "aa"), "aa");
    // This one is an ASSERT because front() and back() below are undefined on an empty list.
    ASSERT_EQ(Show::markUnitList().size(), 26u);
    EXPECT_EQ(Show::markUnitList().front(), "a");
    EXPECT_EQ(Show::markUnitList().back(), "z");
}

TEST(StringMathShowTest, ForeignMarksAreRejected) {
    // Near misses of the real marks: wrong case, two different letters, a repeated capital, a
    // single lower-case letter, a stray space, and a run whose last letter differs. The single "a"
    // is refused although it is in the unit list, because lower-case marks start at two letters.
    // The last entry is a two-byte UTF-8 letter, so bytes above 127 are covered as well.
    const char* foreign[] = {"k",  "m", "ab", "ba", "a", "KK", "KM",   "aA",      "Aa",
                             "AA", "A", "t",  "-",  " ", "K ", "zzzy", "\xc3\xa9"};
    for (const char* mark : foreign) {
        EXPECT_THROW(Show::MarkToIndex(mark), std::invalid_argument) << mark;
        EXPECT_THROW(Show::MarkToNumber(mark), std::invalid_argument) << mark;
        // With "12" in front, the same marks must be refused when they have to be split off a
        // number first, both in the exact conversion and in the float multiplication.
        EXPECT_THROW(Show::MarkToNumberString(std::string("12") + mark), std::invalid_argument)
            << mark;
        EXPECT_THROW(Show::GetMarkStringMultiply(std::string("12") + mark, "2"),
                     std::invalid_argument)
            << mark;
    }
    // Valid indexes run from 0 to kMaxMarkIndex inclusive, so one step beyond either end must
    // throw.
    EXPECT_THROW(Show::GetMarkByIndex(-1), std::invalid_argument);
    EXPECT_THROW(Show::GetMarkByIndex(Show::kMaxMarkIndex + 1), std::invalid_argument);
}

TEST(StringMathShowTest, HighestMarkIndexRoundTrips) {
    const std::string top = Show::GetMarkByIndex(Show::kMaxMarkIndex);
    EXPECT_EQ(Show::MarkToIndex(top), Show::kMaxMarkIndex);
    EXPECT_EQ(Show::MarkToZeroCount(top), 3 * Show::kMaxMarkIndex);
    // K adds one to the highest index, so the product of the two marks has no mark of its own.
    EXPECT_THROW(Show::GetMarkMultiply(top, "K"), std::invalid_argument);
    // One more letter raises an index by 26, so 26 more raise it by 676. The text is still a
    // proper run of one letter, which means that the refusal comes from the index limit and not
    // from the spelling.
    EXPECT_THROW(Show::MarkToIndex(top + top.substr(0, 26)), std::invalid_argument);
}

// Up to three digits are shown as they are. Longer numbers keep their first four digits, with the
// point after one to three of them, and take the mark of index (length - 1) / 3. For 12345 the
// length is 5, so two digits stand before the point, the index is 4 / 3 = 1, and the result is
// 12.34K with the 5 dropped. 999999999999 shows as 999.9B because nothing is rounded up.
TEST(StringMathShowTest, DisplayForms) {
    const TextCase cases[] = {
        {"0", "0"},
        {"7", "7"},
        {"999", "999"},
        {"1000", "1.000K"},
        {"10000", "10.00K"},
        {"12345", "12.34K"},
        {"123456", "123.4K"},
        {"1234567", "1.234M"},
        {"1" + Zeros(15), "1.000aa"},
        {"1" + Zeros(17), "100.0aa"},
        {"999999999999", "999.9B"},
        {"1" + Zeros(93), "1.000aaa"},
        {"", ""},
        {"0001", "0.001K"},  // taken as it is: the input is expected normalised
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(Show::NumberToMarkString(c.in), c.expected) << c.in;
    }
    // The input must be plain digits. Text that already has a letter or a point is refused, so a
    // mark number has to be turned into its whole value first.
    EXPECT_THROW(Show::NumberToMarkString("12a"), std::invalid_argument);
    EXPECT_THROW(Show::NumberToMarkString("1.5"), std::invalid_argument);
}

// The value is the digits without the point, followed by the mark's zeros less the places after
// the point. 12.34K gives 1234 and 3 - 2 = 1 zero, so 12340. When there are more places than
// zeros, digits are cut from the end: 1.2345K gives 12345 less one digit, 1234. Leading zeros are
// dropped, and a text without digits counts as 0.
TEST(StringMathShowTest, ValuesOfMarkNumbers) {
    const TextCase cases[] = {
        {"1.5K", "1500"},
        {"12.34K", "1234" + Zeros(1)},
        {"100M", "1" + Zeros(8)},
        {"1.1aa", "11" + Zeros(14)},
        {"0.5", "0"},
        {"2.71828", "2"},
        {"1.2345K", "1234"},
        {"1.5", "1"},
        {"12", "12"},
        {"007.50K", "7500"},
        {"1.000K", "1000"},
        {".5K", "500"},
        {"5.K", "5000"},
        {"0", "0"},
        {"", "0"},
        {"K", "0"},
        {"3.000B", "3" + Zeros(9)},
        // The numeric part is every non-letter and the mark every non-digit, wherever they
        // stand, and every place after the first point counts.
        {"1K5", "15000"},
        {"K1.5", "1500"},
        {"1.5.5K", "155"},
        {"1.5.5", "0"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(Show::MarkToNumberString(c.in), c.expected) << c.in;
    }
    // The text is reduced to its whole value and then displayed again: 1500K is 1500000, shown as
    // 1.500M. Anything below one loses its fraction on the way and becomes 0.
    EXPECT_EQ(Show::MarkStringToRule("1500K"), "1.500M");
    EXPECT_EQ(Show::MarkStringToRule("0.0001"), "0");
    // These two only split the text, so the numeric part keeps its point and its fraction instead
    // of being cut to a whole number.
    EXPECT_EQ(Show::GetUnitMarkByMarkNumber("12.5aa"), "aa");
    EXPECT_EQ(Show::GetUnitMarkByMarkNumber("12.5"), "");
    EXPECT_EQ(Show::GetUnitNumberByMarkNumber("12.5aa"), "12.5");
    EXPECT_EQ(Show::GetUnitNumberByMarkNumber("2.5K"), "2.5");
    // More places after the point than digits to cut.
    EXPECT_THROW(Show::MarkToNumberString("1..."), std::invalid_argument);
    EXPECT_THROW(Show::MarkToNumberString(".."), std::invalid_argument);
}

TEST(StringMathShowTest, ArithmeticOnMarkNumbers) {
    EXPECT_EQ(Show::GetMarkStringAdd("999", "1"), "1.000K");
    EXPECT_EQ(Show::GetMarkStringAdd("1.5K", "2.5K"), "4.000K");
    EXPECT_EQ(Show::GetMarkStringAdd("1aa", "1"), "1.000aa");
    EXPECT_EQ(Show::GetMarkStringSub("1.000M", "1"), "999.9K");
    EXPECT_EQ(Show::GetMarkStringSub("5K", "5000"), "0");
    EXPECT_THROW(Show::GetMarkStringSub("1", "2"), std::domain_error);
    // 5aa is 5 followed by 15 zeros; dividing by 1 followed by 10 zeros leaves 500000.
    EXPECT_EQ(Show::GetMarkStringDivide("5aa", "10000000000"), "500.0K");
    EXPECT_EQ(Show::GetMarkStringDivide("1K", "3"), "333");
    EXPECT_THROW(Show::GetMarkStringDivide("1K", "0"), std::domain_error);
    EXPECT_THROW(Show::GetMarkStringDivide("1K", "0.5"), std::domain_error);  // 0.5 reads as 0
    EXPECT_EQ(Show::CompareTwoMarkString("1.5K", "1500"), 0);
    EXPECT_EQ(Show::CompareTwoMarkString("1.5K", "1499"), 1);
    EXPECT_EQ(Show::CompareTwoMarkString("999.9K", "1.000M"), -1);
    // 0.9 has the whole value 0, so the two are equal.
    EXPECT_EQ(Show::CompareTwoMarkString("0", "0.9"), 0);
    EXPECT_EQ(Show::CompareTwoMarkString("1.000aa", "1000T"), 0);
    // The fifth digit still counts here: 1.0001aa is 10001 followed by 11 zeros, just above the 1
    // followed by 15 zeros that 1000T stands for. A comparison of the display forms would call
    // them equal.
    EXPECT_EQ(Show::CompareTwoMarkString("1.0001aa", "1000T"), 1);
    EXPECT_EQ(Show::CompareTwoMarkString("0010K", "10000"), 0);
}

// Here the fractions of the operands count, unlike in the exact operations: 1.5K times 0.5 is 750,
// although 0.5 alone has the whole value 0. The numeric parts are multiplied as floats and the
// mark indexes added, and the fraction is cut last, so 2.5 times 3.3 is 8.25 and gives 8.
TEST(StringMathShowTest, MultipliesThroughFloats) {
    struct Case {
        const char* a;
        const char* b;
        const char* expected;
    };
    const Case cases[] = {
        {"1.5K", "2M", "3.000B"},
        {"2.5", "3.3", "8"},
        {"1.5K", "0.5", "750"},
        {"10", "0.9", "9"},
        {"10", "1.1", "11"},
        {"1.234K", "1", "1.234K"},
        {"1.234K", "1.000K", "1.234M"},
        {"5000", "5000", "25.00M"},  // past ten million: written out, not as 2.5e+07
        {"0.0001", "0.0001", "0"},   // below one ten-thousandth
        {"3.000aa", "2.000aa", "6.000ff"},
        {"123.4", "0.01", "1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Show::GetMarkStringMultiply(c.a, c.b), c.expected) << c.a << " * " << c.b;
    }
    // A numeric part that is not one proper number is refused, even though MarkToNumberString
    // reads "K" and "" as 0.
    EXPECT_THROW(Show::GetMarkStringMultiply("K", "5"), std::invalid_argument);
    EXPECT_THROW(Show::GetMarkStringMultiply("", "5"), std::invalid_argument);
    EXPECT_THROW(Show::GetMarkStringMultiply("1.2.3", "5"), std::invalid_argument);
    // Forty nines are beyond the largest float, about 3.4e38, so the operand itself is refused.
    // Thirty-eight nines still fit, but times 100 they do not, and that overflow of the product is
    // reported as a domain_error instead.
    EXPECT_THROW(Show::GetMarkStringMultiply(std::string(40, '9'), "1"), std::invalid_argument);
    EXPECT_THROW(Show::GetMarkStringMultiply(std::string(38, '9'), "100"), std::domain_error);
    // A value too small for a float counts as zero and is not an error.
    EXPECT_EQ(Show::GetMarkStringMultiply("0." + Zeros(60) + "1", "5"), "0");
}

// A float passed in here widens to double without loss, so printf formats the float's exact value.
// The buffer has ample room: the longest "%.8f" text of a float has 39 digits before the point.
std::string Printf(const char* format, double v) {
    char buf[512];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

// Fills a float with random bits, so tiny and huge magnitudes come up as often as ordinary ones.
// Infinities and NaN can come out too, and callers have to filter those they cannot compare.
float RandomFloat(std::mt19937& rng) {
    const std::uint32_t bits = rng();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Seven significant digits are kept, trailing zeros are dropped, and no exponent is written,
// however large or small the value. 12345678 becomes 12345680: the eighth digit rounds the seventh
// up and a zero holds its place.
TEST(StringMathShowTest, FloatTextIsSevenSignificantDigits) {
    const std::pair<float, const char*> cases[] = {
        {11.0f, "11"},
        {0.9f, "0.9"},
        {0.75f, "0.75"},
        {8.25f, "8.25"},
        {1.0f, "1"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {-2.5f, "-2.5"},
        {1234567.5f, "1234568"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {9999999.0f, "9999999"},
        {1e7f, "10000000"},
        {12345678.0f, "12345680"},
        {0.0001f, "0.0001"},
        {0.00001234f, "0.00001234"},
        {3e38f, "300000000000000000000000000000000000000"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(Show::FloatToText(value), text) << value;
    }
    EXPECT_EQ(Show::FloatToText(std::numeric_limits<float>::quiet_NaN()), "nan");
    EXPECT_EQ(Show::FloatToText(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(Show::FloatToText(-std::numeric_limits<float>::infinity()), "-inf");

    // Against printf over random bit patterns: identical to "%.7g" wherever that is plain,
    // and elsewhere the same seven digits written out.
    std::mt19937 rng(11);
    int inRange = 0;
    for (int i = 0; i < 100000; ++i) {
        const float f = RandomFloat(rng);
        if (!std::isfinite(f)) {
            continue;
        }
        const std::string text = Show::FloatToText(f);
        const double magnitude = std::fabs(static_cast<double>(f));
        // From 1e-4 up to 1e7 "%.7g" writes plain digits, so the texts can be compared directly.
        // Outside that range it switches to an exponent, except for zero.
        if (f == 0.0f || (magnitude >= 1e-4 && magnitude < 1e7)) {
            ++inRange;
            ASSERT_EQ(text, Printf("%.7g", f)) << f;
        } else {
            // Outside the plain range the text may hold only sign, digits and point. Reading both
            // texts back with strtod then shows that they carry the same seven digits, whichever
            // notation is used.
            ASSERT_EQ(text.find_first_not_of("-0123456789."), std::string::npos) << text;
            ASSERT_EQ(std::strtod(text.c_str(), nullptr),
                      std::strtod(Printf("%.6e", f).c_str(), nullptr))
                << text;
        }
    }
    // Floats of the usual magnitudes, where every game value lives.
    std::uniform_real_distribution<float> usual(0.0001f, 1e7f);
    for (int i = 0; i < 50000; ++i) {
        const float f = usual(rng);
        ASSERT_EQ(Show::FloatToText(f), Printf("%.7g", f)) << f;
    }
    // Makes sure that the direct comparison really ran. The plain range spans about 36 of the 256
    // float exponents, so roughly 14000 of the 100000 draws should land in it.
    EXPECT_GT(inRange, 1000);
}

TEST(StringMathShowTest, FixedEightDecimals) {
    EXPECT_EQ(Show::FloatToFixed8(0.25f), "0.25000000");
    // The decimals are those of the stored float, not of the fraction it was computed from: a
    // third is held as 0.33333334..., so the last place is 4.
    EXPECT_EQ(Show::FloatToFixed8(1.0f / 3.0f), "0.33333334");
    EXPECT_EQ(Show::FloatToFixed8(1.0f / 12.0f), "0.08333334");
    EXPECT_EQ(Show::FloatToFixed8(4.0f), "4.00000000");
    EXPECT_EQ(Show::FloatToFixed8(0.0f), "0.00000000");
    EXPECT_EQ(Show::FloatToFixed8(std::numeric_limits<float>::infinity()), "inf");
    std::mt19937 rng(12);
    for (int i = 0; i < 100000; ++i) {
        const float f = RandomFloat(rng);
        // NaN is left out because printf may write it with or without a sign. Infinities stay in,
        // since both sides spell them the same way.
        if (std::isnan(f)) {
            continue;
        }
        ASSERT_EQ(Show::FloatToFixed8(f), Printf("%.8f", f)) << f;
    }
}

// The product rule written out independently: read both numeric parts with strtof, multiply
// in float, print with "%.7g" (the game's products stay where that is plain), shift by the
// marks' zeros and cut.
std::string ExpectedProduct(const std::string& a, const std::string& b) {
    auto split = [](const std::string& m, std::string& numeric, int& index) {
        numeric.clear();
        std::string mark;
        // The conditional expression yields the string itself, not a copy, so push_back adds to
        // mark or numeric directly. The cast is needed because isalpha is undefined for negative
        // char values.
        for (const char c : m) {
            (std::isalpha(static_cast<unsigned char>(c)) ? mark : numeric).push_back(c);
        }
        index = Show::MarkToIndex(mark);
    };
    std::string na;
    std::string nb;
    int ia = 0;
    int ib = 0;
    split(a, na, ia);
    split(b, nb, ib);
    // The product has to stay in float. In double it would round differently, and the seventh
    // digit could differ from the result under test.
    const float p = std::strtof(na.c_str(), nullptr) * std::strtof(nb.c_str(), nullptr);
    const std::string text = Printf("%.7g", p);
    const std::size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string frac = point == std::string::npos ? "" : text.substr(point + 1);
    const std::size_t zeros = 3 * static_cast<std::size_t>(ia + ib);
    // The fraction is padded to at least as many places as the marks have zeros, and exactly that
    // many are then joined to the whole part. For 1.234K times 1.000K there are 6 zeros, so "234"
    // becomes "234000" and the value is 1234000.
    frac.resize(std::max(frac.size(), zeros), '0');
    std::string value = whole + frac.substr(0, zeros);
    // Drops leading zeros but leaves the last digit. In a text of zeros find_first_not_of returns
    // npos, and the minimum limits the erase to size - 1.
    value.erase(0, std::min(value.find_first_not_of('0'), value.size() - 1));
    if (value.size() <= 3) {
        return value;
    }
    // One to three digits go before the point. The value 1234000 has 7 digits, so one goes before
    // it, three follow, and the index (7 - 1) / 3 = 2 gives M.
    const std::size_t lead = value.size() % 3 == 0 ? 3 : value.size() % 3;
    std::string shown = value.substr(0, lead);
    if (lead < 4) {
        shown += "." + value.substr(lead, 4 - lead);
    }
    return shown + Show::GetMarkByIndex(static_cast<int>((value.size() - 1) / 3));
}

// Returns 1 to maxLength digits. The first digit is set again after the loop to 1 to 9, so the
// number has no leading zero, as NumberToMarkString expects.
std::string RandomDecimal(std::mt19937& rng, std::size_t maxLength) {
    std::string s(1 + rng() % maxLength, '0');
    for (char& c : s) {
        c = static_cast<char>('0' + rng() % 10);
    }
    s[0] = static_cast<char>('1' + rng() % 9);
    return s;
}

TEST(StringMathShowTest, ProductsOfDisplayFormsMatchTheFloatRule) {
    std::mt19937 rng(13);
    // ExpectedProduct relies on "%.7g" staying free of exponents. The numeric part of a lies
    // between 1 and 1000 and that of b between 0.01 and 1000, so the float product stays between
    // 0.01 and one million.
    for (int i = 0; i < 20000; ++i) {
        const std::string a = Show::NumberToMarkString(RandomDecimal(rng, 40));
        // The second factor is a multiplier near one or a short display form, as the
        // economy uses it; products stay below ten million in their own mark.
        const std::string b = rng() % 2 == 0 ? Printf("%.7g", 0.01 + (rng() % 100000) / 10000.0)
                                             : Show::NumberToMarkString(RandomDecimal(rng, 3));
        ASSERT_EQ(Show::GetMarkStringMultiply(a, b), ExpectedProduct(a, b)) << a << " * " << b;
    }
}

TEST(StringMathShowTest, DisplayFormsRoundTrip) {
    std::mt19937 rng(14);
    for (int i = 0; i < 5000; ++i) {
        const std::string n = RandomDecimal(rng, 300);
        const std::string shown = Show::NumberToMarkString(n);
        // A display form keeps four digits, so reading it back gives the number with zeros from
        // the fifth digit on: 12345 shows as 12.34K and returns as 12340. Numbers of up to four
        // digits come back unchanged.
        const std::size_t kept = std::min<std::size_t>(4, n.size());
        const std::string truncated = n.substr(0, kept) + Zeros(n.size() - kept);
        ASSERT_EQ(Show::MarkToNumberString(shown), truncated) << n;
        ASSERT_EQ(Show::MarkStringToRule(shown), shown);
        ASSERT_EQ(Show::MarkStringToRule(n), shown);
        ASSERT_EQ(Show::NumberToMarkString(truncated), shown);
        const int cmp = Show::CompareTwoMarkString(shown, n);
        // Cutting can only lower a value, so the display form compares equal or smaller, and the
        // opposite order must give the opposite sign.
        ASSERT_EQ(cmp, truncated == n ? 0 : -1) << shown << " vs " << n;
        ASSERT_EQ(Show::CompareTwoMarkString(n, shown), -cmp);
    }
}

// Builds untidy but valid input: a whole part of up to five digits, sometimes a fraction of one to
// six places, sometimes two leading zeros, and a mark of index 0 to 39.
std::string RandomMarkNumber(std::mt19937& rng) {
    std::string s = std::to_string(rng() % 100000);
    if (rng() % 2 == 0) {
        std::string frac = std::to_string(rng() % 1000000);
        s += "." + frac.substr(0, 1 + rng() % frac.size());
    }
    if (rng() % 4 == 0) {
        s.insert(0, "00");
    }
    return s + Show::GetMarkByIndex(static_cast<int>(rng() % 40));
}

TEST(StringMathShowTest, ExactOperationsMatchGmpOnTheValues) {
    std::mt19937 rng(15);
    for (int i = 0; i < 5000; ++i) {
        const std::string a = RandomMarkNumber(rng);
        const std::string b = RandomMarkNumber(rng);
        // GMP gets the whole values, so these comparisons cover the arithmetic and the display of
        // its result. The conversion to whole values is checked by its own table above.
        const std::string va = Show::MarkToNumberString(a);
        const std::string vb = Show::MarkToNumberString(b);
        GmpNumber x(va);
        GmpNumber y(vb);
        GmpNumber r;
        const int cmp = mpz_cmp(x.get(), y.get());
        // mpz_cmp promises only the sign of its result, so it is reduced to -1, 0 or 1 before the
        // comparison.
        ASSERT_EQ(Show::CompareTwoMarkString(a, b), (cmp > 0) - (cmp < 0)) << a << " vs " << b;
        mpz_add(r.get(), x.get(), y.get());
        ASSERT_EQ(Show::GetMarkStringAdd(a, b), Show::NumberToMarkString(r.ToString()));
        if (cmp >= 0) {
            mpz_sub(r.get(), x.get(), y.get());
            ASSERT_EQ(Show::GetMarkStringSub(a, b), Show::NumberToMarkString(r.ToString()));
        } else {
            ASSERT_THROW(Show::GetMarkStringSub(a, b), std::domain_error);
        }
        // An operand such as 0.7 without a mark has the value 0, and GMP aborts the program on a
        // division by zero.
        if (mpz_sgn(y.get()) != 0) {
            mpz_tdiv_q(r.get(), x.get(), y.get());
            ASSERT_EQ(Show::GetMarkStringDivide(a, b), Show::NumberToMarkString(r.ToString()));
        }
    }
}

// FloatToText rounds to seven digits in integer arithmetic where the value allows; the
// printf-style rounding of the exact value (std::to_chars, as "%.6e") is the yardstick, over a
// sweep of every float's bit patterns and around the ties of whole numbers.
std::string SevenDigitFloatText(float value) {
    if (value == 0.0f) {
        return std::signbit(value) ? "-0" : "0";
    }
    char buf[48];
    const auto end = std::to_chars(buf, buf + sizeof buf, std::fabs(static_cast<double>(value)),
                                   std::chars_format::scientific, 6)
                         .ptr;
    // With six places the scientific form has a fixed layout: one digit, the point, six digits,
    // then "e" and the signed exponent. The digits are therefore at positions 0 and 2 to 7, and
    // the exponent starts at 9.
    std::string digits = std::string(1, buf[0]) + std::string(buf + 2, 6);
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    // to_chars writes no terminating zero, so the end pointer must limit the text.
    const int exponent = std::stoi(std::string(buf + 9, end));
    std::string text = std::signbit(value) ? "-" : "";
    if (exponent >= 0) {
        // An exponent of 7 means 8 digits before the point. 12345678 leaves the digits 1234568, so
        // one zero is added: 12345680.
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        text += digits.size() <= whole ? digits + Zeros(whole - digits.size())
                                       : digits.substr(0, whole) + "." + digits.substr(whole);
    } else {
        // An exponent of -5 puts four zeros after the point, so the digits 1234 become 0.00001234.
        text += "0." + Zeros(static_cast<std::size_t>(-exponent - 1)) + digits;
    }
    return text;
}

TEST(StringMathShowTest, FloatTextRoundsAsPrintfDoes) {
    // 0x7F800000 is the bit pattern of infinity, so the sweep stays on finite values, starting
    // with zero. Negating v covers the other sign, including -0.
    for (std::uint64_t bits = 0; bits < 0x7F800000u; bits += 40009) {
        const float v = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        ASSERT_EQ(Show::FloatToText(v), SevenDigitFloatText(v)) << bits;
        ASSERT_EQ(Show::FloatToText(-v), SevenDigitFloatText(-v)) << bits;
    }
    // Whole numbers of eight and more digits, where the eighth digit is a 5 (ties).
    for (std::uint32_t n = 10000005; n < 10002000; n += 10) {
        // These n are below 2^24 and so exact as floats, and the 5 at the end is a true tie that
        // goes to the even digit: 10000005 becomes 10000000 and 10000015 becomes 10000020. Scaling
        // by a power of two keeps the float exact, and nextafter gives n - 1, just below the tie.
        for (float v :
             {static_cast<float>(n), static_cast<float>(n) * 1024.0f,
              static_cast<float>(n) / 4096.0f, std::nextafter(static_cast<float>(n), 0.0f)}) {
            ASSERT_EQ(Show::FloatToText(v), SevenDigitFloatText(v)) << v;
        }
    }
    EXPECT_EQ(Show::FloatToText(16777216.0f), "16777220");
    EXPECT_EQ(Show::FloatToText(0.1f), "0.1");
    EXPECT_EQ(Show::FloatToText(1e-30f), "0.000000000000000000000000000001");
}

// Sums and differences are worked out on the digits near the top, without writing out the
// marks' zeros: operands whose lengths lie a few places either side of the point where the
// smaller one stops mattering, with digits that carry and borrow (9s, 1 followed by zeros).
TEST(StringMathShowTest, SumsAndDifferencesAcrossEveryGapMatchGmp) {
    std::mt19937 rng(22);
    const std::string heads[] = {"1", "9", "10", "99", "100", "999", "1000", "9999", "5", "1234"};
    // Returns a number of exactly the given length with at most four digits ahead of its zeros.
    // The display form therefore loses nothing, and a number has the same value in either
    // spelling.
    auto pick = [&](std::size_t length) {
        std::string digits = heads[rng() % std::size(heads)];
        if (rng() % 3 == 0) {
            digits = std::to_string(1 + rng() % 9999);
        }
        digits.resize(std::min(digits.size(), length));
        return digits + Zeros(length - digits.size());
    };
    for (int i = 0; i < 20000; ++i) {
        const std::size_t la = 1 + rng() % 60;
        const std::size_t gap = rng() % 14;
        // When the gap would leave no digits, b gets a short length of its own. It can then be
        // longer than a, which also exercises the refused subtractions.
        const std::size_t lb = la > gap ? la - gap : 1 + rng() % 3;
        const std::string va = pick(la);
        const std::string vb = pick(lb);
        // Written as mark numbers of their own display form, or of a longer one.
        const std::string a = rng() % 2 == 0 ? Show::NumberToMarkString(va) : va;
        const std::string b = rng() % 2 == 0 ? Show::NumberToMarkString(vb) : vb;
        GmpNumber x(Show::MarkToNumberString(a));
        GmpNumber y(Show::MarkToNumberString(b));
        GmpNumber r;
        mpz_add(r.get(), x.get(), y.get());
        ASSERT_EQ(Show::GetMarkStringAdd(a, b), Show::NumberToMarkString(r.ToString()))
            << a << " + " << b;
        ASSERT_EQ(Show::GetMarkStringAdd(b, a), Show::NumberToMarkString(r.ToString()))
            << b << " + " << a;
        if (mpz_cmp(x.get(), y.get()) >= 0) {
            mpz_sub(r.get(), x.get(), y.get());
            ASSERT_EQ(Show::GetMarkStringSub(a, b), Show::NumberToMarkString(r.ToString()))
                << a << " - " << b;
        } else {
            ASSERT_THROW(Show::GetMarkStringSub(a, b), std::domain_error) << a << " - " << b;
        }
    }
    // At the highest marks the zeros are never written out, and the edges stay exact.
    EXPECT_EQ(Show::GetMarkStringSub("1.000zzzzz", "1"), "999.9yyyyy");
    // 999.9 and 0.1 of the same mark make 1000.0, which moves the result up to the next mark.
    EXPECT_EQ(Show::GetMarkStringAdd("999.9yyyyy", "0.1yyyyy"), "1.000zzzzz");
    EXPECT_EQ(Show::GetMarkStringSub("5zz", "5zz"), "0");
    EXPECT_EQ(Show::GetMarkStringAdd("0", "0"), "0");
    EXPECT_THROW(Show::GetMarkStringSub("0", "1aa"), std::domain_error);
}

}  // namespace

// The answer comes as a bool, without an exception even for broken text. It is stricter than
// MarkToNumberString: "" and "K" are read as 0 there but refused here, because a mark number needs
// digits. "1..." fails as well, having more places after the point than digits to cut.
TEST(StringMathShowIsMarkNumber, TellsPricesATableMayHoldFromTextsItMayNot) {
    for (const char* good : {"5", "1.5K", "100M", "2.5aa", "3.000zz", "0", "1.000aaa"}) {
        EXPECT_TRUE(StringMathShow::IsMarkNumber(good)) << good;
    }
    for (const char* bad : {"", "K", "ab", "1.5k", "1.5KK", "1 K", "-5", "1...", "x2"}) {
        EXPECT_FALSE(StringMathShow::IsMarkNumber(bad)) << bad;
    }
}
