/*
 * Fixes the results of arithmetic on non-negative whole numbers of any length, held as decimal
 * digit strings. Results come without leading zeros. An empty string counts as zero when adding
 * and multiplying, but is refused when subtracting, dividing and comparing. Anything but digits
 * raises invalid_argument, division by zero raises domain_error, and a difference below zero gives
 * no value. Two of the functions change the vector passed to them, so the tests also check what is
 * left in it.
 */
#include "numbers/StringMath.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct BinaryCase {
    const char* a;
    const char* b;
    const char* expected;
};

TEST(StringMathTest, AddsTwoNumbers) {
    const BinaryCase cases[] = {
        {"999", "1", "1000"},
        {"0", "0", "0"},
        {"007", "3", "10"},
        {"", "5", "5"},
        {"", "", "0"},
        {"000", "000", "0"},
        {"99999999", "1", "100000000"},                    // carry across a whole word
        {"99999999999999999", "1", "100000000000000000"},  // and out of a short top word
        {"123456789012345678901234567890", "987654321098765432109876543210",
         "1111111110111111111011111111100"},
        {"5", "99999999999999999999999", "100000000000000000000004"},
        {"100000000000000000000000", "1", "100000000000000000000001"},
        {"00000000000000000000001", "0000000009", "10"},
    };
    // Both orders are tried because the operands often differ in length, and the carry then has to
    // run on into whichever one is longer.
    for (const BinaryCase& c : cases) {
        EXPECT_EQ(StringMath::GetStringAdd(c.a, c.b), c.expected) << c.a << " + " << c.b;
        EXPECT_EQ(StringMath::GetStringAdd(c.b, c.a), c.expected) << c.b << " + " << c.a;
    }
}

// Entries may differ in length, be empty or have leading zeros, and an empty list adds up to 0. A
// thousand times twenty nines is 10^23 - 1000, which means that the carry out of a column can be
// far larger than 1.
TEST(StringMathTest, AddsAListInOnePass) {
    EXPECT_EQ(StringMath::GetStringAdd(std::vector<std::string>(12, "9")), "108");
    EXPECT_EQ(StringMath::GetStringAdd(std::vector<std::string>{}), "0");
    EXPECT_EQ(StringMath::GetStringAdd(std::vector<std::string>{"", "", ""}), "0");
    EXPECT_EQ(StringMath::GetStringAdd(std::vector<std::string>{"0042"}), "42");
    EXPECT_EQ(StringMath::GetStringAdd(std::vector<std::string>{"1", "22", "333", "", "0004444"}),
              "4800");
    EXPECT_EQ(StringMath::GetStringAdd(std::vector<std::string>(1000, "99999999999999999999")),
              "99999999999999999999000");
}

// A result below zero is an empty optional, not an exception, so callers must test it before use.
// The minuend may have leading zeros, as in 0012 less 011.
TEST(StringMathTest, SubtractsOrGivesNoValue) {
    struct Case {
        const char* a;
        const char* b;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"1000", "1", "999"},
        {"5", "5", "0"},
        {"100", "99", "1"},
        {"100", "99", "1"},
        {"100000000000000000000", "1", "99999999999999999999"},
        {"007", "3", "4"},
        {"0012", "011", "1"},
        {"99", "100", std::nullopt},
        {"10", "11", std::nullopt},
        {"5", "7", std::nullopt},
        {"123456789123456789", "123456789123456790", std::nullopt},
        // The subtrahend is expected without leading zeros: a longer one gives no value.
        {"12", "011", std::nullopt},
        {"0", "00", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringMath::GetStringSub(c.a, c.b), c.expected) << c.a << " - " << c.b;
    }
}

TEST(StringMathTest, Multiplies) {
    const BinaryCase cases[] = {
        {"0", "123", "0"},
        {"25", "25", "625"},
        {"12", "", "0"},
        {"", "12", "0"},
        {"0001", "0000", "0"},
        {"1", "98765432109876543210", "98765432109876543210"},
        {"99999999", "99999999", "9999999800000001"},
        {"9999999999", "99999999999999999999", "999999999899999999990000000001"},  // short path
        {"99999999999", "99999999999", "9999999999800000000001"},  // just past the short path
        {"123456789012345678901234567890", "987654321098765432109876543210",
         "121932631137021795226185032733622923332237463801111263526900"},
    };
    // The expected text is the same for both orders, so neither the choice of path by length nor
    // an empty or zero operand may depend on which side it is on.
    for (const BinaryCase& c : cases) {
        EXPECT_EQ(StringMath::GetStringMultiply(c.a, c.b), c.expected) << c.a << " * " << c.b;
        EXPECT_EQ(StringMath::GetStringMultiply(c.b, c.a), c.expected) << c.b << " * " << c.a;
    }
}

// The vector is taken by reference and is empty after a successful call, so it has to be filled
// again for each case. With true as the second argument the first element is left out: 2, 3, 4
// gives 3 * 4 = 12 instead of 24.
TEST(StringMathTest, MultipliesAListAndEmptiesIt) {
    std::vector<std::string> nums{"2", "3", "4"};
    EXPECT_EQ(StringMath::GetStringMultiply(nums, false), "24");
    EXPECT_TRUE(nums.empty());

    nums = {"2", "3", "4"};
    EXPECT_EQ(StringMath::GetStringMultiply(nums, true), "12");
    EXPECT_TRUE(nums.empty());

    // With nothing to multiply the result is 1, the neutral value of a product. The same holds for
    // a single element that is left out.
    nums = {};
    EXPECT_EQ(StringMath::GetStringMultiply(nums, false), "1");
    EXPECT_EQ(StringMath::GetStringMultiply(nums, true), "1");

    nums = {"7"};
    EXPECT_EQ(StringMath::GetStringMultiply(nums, true), "1");

    nums = {"x", "5", ""};  // the left-out first element is never read
    EXPECT_EQ(StringMath::GetStringMultiply(nums, true), "0");
}

// The remainder is dropped: 100 / 7 gives 14, and a divisor larger than the dividend gives 0.
// Leading zeros are accepted on both sides.
TEST(StringMathTest, DividesRoundingDown) {
    const BinaryCase cases[] = {
        {"100", "7", "14"},
        {"5", "7", "0"},
        {"0100", "7", "14"},
        {"1000000000", "100000000", "10"},
        {"0", "5", "0"},
        {"7", "7", "1"},
        {"123456789012345678901234567890", "10000000000", "12345678901234567890"},
        {"123456789012345678901234567890", "1", "123456789012345678901234567890"},
        {"123456789012345678901234567890", "0010000000000", "12345678901234567890"},
        {"99999999999999999999", "99999999", "1000000010000"},
        {"123456789012345678901234567890", "123456789012", "1000000000002799999"},
        {"1000000000000000000000000000000", "999999999999999999", "1000000000000"},
    };
    for (const BinaryCase& c : cases) {
        EXPECT_EQ(StringMath::GetStringDivide(c.a, c.b), c.expected) << c.a << " / " << c.b;
    }
}

// Values are compared, not texts: 99 is below 0100 and 0 equals 000. The result is exactly -1, 0
// or 1, so swapping the operands must negate it.
TEST(StringMathTest, Compares) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"007", "7", 0},   {"10", "9", 1},     {"123", "124", -1},
        {"0", "000", 0},   {"1", "0", 1},      {"0", "1", -1},
        {"00010", "9", 1}, {"99", "0100", -1}, {"12345678901234567890", "12345678901234567891", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringMath::CompareTwoStringNum(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(StringMath::CompareTwoStringNum(c.b, c.a), -c.expected) << c.b << " vs " << c.a;
    }
}

// The call also trims the caller's vector. The last digit is kept, so a list of zeros shrinks to a
// single one, while an empty list gives "0" and stays empty.
TEST(StringMathTest, ListToStringDropsLeadingZerosFromTheList) {
    std::vector<char> digits{'0', '0', '4', '2'};
    EXPECT_EQ(StringMath::GetListToString(digits), "42");
    EXPECT_EQ(digits, (std::vector<char>{'4', '2'}));

    digits = {'0', '0', '0'};
    EXPECT_EQ(StringMath::GetListToString(digits), "0");
    EXPECT_EQ(digits, (std::vector<char>{'0'}));

    digits = {};
    EXPECT_EQ(StringMath::GetListToString(digits), "0");
    EXPECT_TRUE(digits.empty());

    // The digits have to be checked before anything is erased; otherwise the leading zero would be
    // gone by the time the exception is thrown.
    digits = {'0', 'x'};
    EXPECT_THROW(StringMath::GetListToString(digits), std::invalid_argument);
    EXPECT_EQ(digits, (std::vector<char>{'0', 'x'}));  // left as it was
}

// A factorial of zero or of a negative number is 1. Combinations behave as total! / (num! * (total
// - num)!), rounded down.
TEST(StringMathTest, FactorialAndCombination) {
    EXPECT_EQ(StringMath::GetFactorial(0), "1");
    EXPECT_EQ(StringMath::GetFactorial(-5), "1");
    EXPECT_EQ(StringMath::GetFactorial(1), "1");
    EXPECT_EQ(StringMath::GetFactorial(6), "720");
    EXPECT_EQ(StringMath::GetFactorial(25), "15511210043330985984000000");
    EXPECT_EQ(StringMath::GetCombination(5, 2), "10");
    EXPECT_EQ(StringMath::GetCombination(0, 0), "1");
    EXPECT_EQ(StringMath::GetCombination(52, 5), "2598960");
    EXPECT_EQ(StringMath::GetCombination(100, 50), "100891344545564193334812497256");
    // Outside 0 ≤ num ≤ total the factorials of negative numbers read as 1.
    EXPECT_EQ(StringMath::GetCombination(5, 7), "0");
    // Here 5! is divided by 1 * 6!, so 120 / 720 rounds down to 0. For total 0 and num 1 both
    // factorials below the line are 1, which gives 1.
    EXPECT_EQ(StringMath::GetCombination(5, -1), "0");
    EXPECT_EQ(StringMath::GetCombination(0, 1), "1");
    EXPECT_EQ(StringMath::GetCombination(-3, -5), "0");
    EXPECT_EQ(StringMath::GetCombination(-3, -4), "1");
}

TEST(StringMathTest, RejectsNonDigitsAndEmptyOperands) {
    // The byte 0xff is negative where char is signed, so it must not slip through a digit test.
    // The last entry has its bad character after 17 digits, which shows that long numbers are
    // checked to their end.
    const char* bad[] = {"12a", "-1", " 1", "1.5", "+3", "1 000", "\xff", "12345678901234567x"};
    for (const char* b : bad) {
        EXPECT_THROW(StringMath::GetStringAdd(b, "1"), std::invalid_argument) << b;
        EXPECT_THROW(StringMath::GetStringAdd("1", b), std::invalid_argument) << b;
        EXPECT_THROW(StringMath::GetStringSub(b, "1"), std::invalid_argument) << b;
        // Some of these texts are longer than "100", so a check by length alone would report no
        // value. The digits must be checked first.
        EXPECT_THROW(StringMath::GetStringSub("100", b), std::invalid_argument) << b;
        EXPECT_THROW(StringMath::GetStringMultiply(b, "2"), std::invalid_argument) << b;
        // An empty operand makes the product zero, but the other one still has to be checked.
        EXPECT_THROW(StringMath::GetStringMultiply("", b), std::invalid_argument) << b;
        EXPECT_THROW(StringMath::GetStringDivide(b, "2"), std::invalid_argument) << b;
        EXPECT_THROW(StringMath::GetStringDivide("2", b), std::invalid_argument) << b;
        EXPECT_THROW(StringMath::CompareTwoStringNum(b, "2"), std::invalid_argument) << b;
        EXPECT_THROW(StringMath::CompareTwoStringNum("2", b), std::invalid_argument) << b;
    }
    EXPECT_THROW(StringMath::GetStringAdd(std::vector<std::string>{"1", "2", "x"}),
                 std::invalid_argument);
    // Empty operands are refused here, in contrast to addition and multiplication, where they
    // count as zero.
    EXPECT_THROW(StringMath::GetStringSub("", "1"), std::invalid_argument);
    EXPECT_THROW(StringMath::GetStringSub("1", ""), std::invalid_argument);
    EXPECT_THROW(StringMath::CompareTwoStringNum("", "0"), std::invalid_argument);
    EXPECT_THROW(StringMath::GetStringDivide("", "1"), std::invalid_argument);
    EXPECT_THROW(StringMath::GetStringDivide("1", ""), std::invalid_argument);

    // The bad entry is in the middle, so the whole list must be checked before the first element
    // is taken out; otherwise the caller would be left with part of it.
    std::vector<std::string> nums{"2", "y", "3"};
    EXPECT_THROW(StringMath::GetStringMultiply(nums, false), std::invalid_argument);
    EXPECT_EQ(nums.size(), 3u);  // nothing consumed
}

// A divisor of several zeros is zero too, and a zero dividend does not change the outcome.
// domain_error and invalid_argument do not derive from each other, so callers can tell division by
// zero from malformed text.
TEST(StringMathTest, DivisionByZeroIsADomainError) {
    EXPECT_THROW(StringMath::GetStringDivide("100", "0"), std::domain_error);
    EXPECT_THROW(StringMath::GetStringDivide("0", "000"), std::domain_error);
}

}  // namespace
