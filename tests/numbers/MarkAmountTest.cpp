/*
 * Runs the same pairs of display texts through `MarkAmount` and through the text operations of
 * `StringMathShow`, and requires identical results for sum, difference, order and shown form. Each
 * text must first pass `Read`, which fills the amount used by the later calls. `Minus` tells by
 * its return value whether the difference exists, and only then is its output looked at.
 */
#include "numbers/MarkAmount.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "numbers/StringMathShow.h"

namespace {

using Show = StringMathShow;

// Display-form amounts of every length up to the high marks, with heads that carry and borrow.
std::string RandomShown(std::mt19937& rng) {
    static const char* heads[] = {"1", "9", "10", "99", "100", "999", "1000", "9999", "5", "1234"};
    std::string digits = rng() % 3 == 0 ? std::to_string(1 + rng() % 9999) : heads[rng() % 10];
    // Never shorter than the head, since the unsigned subtraction below would wrap around.
    const std::size_t length = std::max(digits.size(), static_cast<std::size_t>(rng() % 700));
    if (rng() % 20 == 0) {
        return "0";
    }
    return Show::ShowDigits(digits, length - digits.size());
}

// The text operations (checked against GMP in StringMathShowTest) are the yardstick.
TEST(MarkAmountTest, SumsDifferencesAndOrderAreThoseOfTheTexts) {
    std::mt19937 rng(2201);
    for (int i = 0; i < 20000; ++i) {
        const std::string a = RandomShown(rng);
        // Mostly near a in length, so that every gap around the four places is met.
        std::string b = RandomShown(rng);
        if (rng() % 2 == 0 && a != "0") {
            std::size_t zeros = 0;
            // Splits the text into its leading digits and a count of trailing zeros; their sum is
            // the length of the full number.
            const std::string d = Show::SignificantDigits(a, zeros);
            const std::size_t length = d.size() + zeros;
            const std::size_t gap = rng() % 12;
            // Falls back to one digit when the gap would use up the whole length.
            const std::size_t lb = length > gap ? length - gap : 1;
            // Cutting the head to `lb` digits keeps the zero count from wrapping: with length 6
            // and gap 4, "1234" is cut to "12" and gets no zeros.
            const std::string head = std::to_string(1 + rng() % 9999).substr(0, lb);
            b = Show::ShowDigits(head, lb - head.size());
        }
        SCOPED_TRACE(a + " and " + b);
        MarkAmount x, y;
        ASSERT_TRUE(MarkAmount::Read(a, x));
        ASSERT_TRUE(MarkAmount::Read(b, y));
        ASSERT_EQ(x.Show(), a);
        ASSERT_EQ(MarkAmount::Compare(x, y), Show::CompareTwoMarkString(a, b));
        ASSERT_EQ(x.Plus(y).Show(), Show::GetMarkStringAdd(a, b));
        // Both orders must give the same text, whichever operand is the larger.
        ASSERT_EQ(y.Plus(x).Show(), Show::GetMarkStringAdd(a, b));
        MarkAmount d;
        if (Show::CompareTwoMarkString(a, b) >= 0) {
            ASSERT_TRUE(x.Minus(y, d));
            ASSERT_EQ(d.Show(), Show::GetMarkStringSub(a, b));
        } else {
            // A negative difference is refused, and the swapped call must then succeed.
            ASSERT_FALSE(x.Minus(y, d));
            ASSERT_TRUE(y.Minus(x, d));
            ASSERT_EQ(d.Show(), Show::GetMarkStringSub(b, a));
        }
    }
}

TEST(MarkAmountTest, ReadsDisplayFormsAndRefusesLongerNumbers) {
    struct Case {
        const char* text;
        bool read;
        const char* shown;
    };
    // 12345 is refused because it has five significant digits, while 10000 has only one. Fractions
    // of a unit are cut off, not rounded: 0.5 reads as 0, and 1.23456K, which is 1234.56, keeps
    // 1234.
    for (const Case& c :
         {Case{"0", true, "0"}, Case{"1.5K", true, "1.500K"}, Case{"1.000aa", true, "1.000aa"},
          Case{"12345", false, ""}, Case{"10000", true, "10.00K"}, Case{"0.5", true, "0"},
          Case{"999.9zz", true, "999.9zz"}, Case{"1.23456K", true, "1.234K"}}) {
        MarkAmount amount;
        ASSERT_EQ(MarkAmount::Read(c.text, amount), c.read) << c.text;
        if (c.read) {
            EXPECT_EQ(amount.Show(), c.shown) << c.text;
        }
    }
    MarkAmount amount;
    // An unknown mark such as a lone lower-case k throws, whereas a number with too many digits
    // only returns false.
    EXPECT_THROW(MarkAmount::Read("1.5k", amount), std::invalid_argument);
}

}  // namespace
