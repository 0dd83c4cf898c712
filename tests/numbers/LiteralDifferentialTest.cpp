// The fast operations against the literal digit loops (the benchmark's reference) on short
// operands, leading zeros and empty texts included, so every quirk of the loops is kept.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "../../bench/numbers/LiteralStringMath.cpp"
#include "numbers/StringMath.h"

namespace {

// Shapes 1 and 2 use only the digits 0 and 9 to provoke long carries and borrows, and shape 4 puts
// one to three zeros in front. Shape 0 is the empty text when allowed and otherwise joins the 0
// and 9 group. Even without shape 4 the first digit may be 0.
std::string RandomOperand(std::mt19937& rng, bool allowEmpty) {
    const unsigned shape = rng() % 10;
    if (allowEmpty && shape == 0) {
        return std::string();
    }
    std::string s(1 + rng() % 30, '0');
    for (char& c : s) {
        c = static_cast<char>('0' + (shape < 3 ? (rng() % 2) * 9 : rng() % 10));
    }
    if (shape == 4) {
        s.insert(0, 1 + rng() % 3, '0');
    }
    return s;
}

TEST(LiteralDifferentialTest, TwoOperandOperationsAgree) {
    std::mt19937 rng(8);
    for (int round = 0; round < 800; ++round) {
        const std::string a = RandomOperand(rng, true);
        const std::string b = RandomOperand(rng, true);
        ASSERT_EQ(StringMath::GetStringAdd(a, b), LiteralStringMath::GetStringAdd(a, b))
            << a << " + " << b;
        ASSERT_EQ(StringMath::GetStringMultiply(a, b), LiteralStringMath::GetStringMultiply(a, b))
            << a << " * " << b;
        // Empty texts are compared for addition and multiplication only; the operations below get
        // operands with at least one digit.
        if (a.empty() || b.empty()) {
            continue;
        }
        ASSERT_EQ(StringMath::CompareTwoStringNum(a, b),
                  LiteralStringMath::CompareTwoStringNum(a, b))
            << a << " vs " << b;
        ASSERT_EQ(StringMath::GetStringSub(a, b), LiteralStringMath::GetStringSub(a, b))
            << a << " - " << b;
        // Zero can be written as "000", so the divisor is compared by value and not with the text
        // "0".
        if (LiteralStringMath::CompareTwoStringNum(b, "0") != 0) {
            ASSERT_EQ(StringMath::GetStringDivide(a, b), LiteralStringMath::GetStringDivide(a, b))
                << a << " / " << b;
        }
    }
}

TEST(LiteralDifferentialTest, ListOperationsAgree) {
    std::mt19937 rng(9);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::string> nums;
        const unsigned count = rng() % 10;
        for (unsigned i = 0; i < count; ++i) {
            nums.push_back(RandomOperand(rng, true));
        }
        ASSERT_EQ(StringMath::GetStringAdd(nums), LiteralStringMath::GetStringAdd(nums));
        const bool isRecursion = rng() % 2 == 0;
        // The list product changes the vector it is given, so each implementation gets its own
        // copy, and what remains in the two copies is compared as well. `nums` itself stays intact
        // for the next check.
        std::vector<std::string> ours = nums;
        std::vector<std::string> theirs = nums;
        ASSERT_EQ(StringMath::GetStringMultiply(ours, isRecursion),
                  LiteralStringMath::GetStringMultiply(theirs, isRecursion));
        ASSERT_EQ(ours, theirs);

        const std::string first = nums.empty() ? std::string() : nums[0];
        std::vector<char> digits(first.begin(), first.end());
        std::vector<char> literalDigits = digits;
        ASSERT_EQ(StringMath::GetListToString(digits),
                  LiteralStringMath::GetListToString(literalDigits));
        // The digit list is passed as a mutable vector too, so its state after the call must
        // agree, not only the returned text.
        ASSERT_EQ(digits, literalDigits);
    }
}

TEST(LiteralDifferentialTest, FactorialAndCombinationAgree) {
    // Starts below zero so that the results for negative arguments are compared as well.
    for (int n = -2; n <= 30; ++n) {
        ASSERT_EQ(StringMath::GetFactorial(n), LiteralStringMath::GetFactorial(n)) << n;
    }
    // The grid includes negative arguments and k greater than t, where both versions must still
    // give the same text.
    for (int t = -3; t <= 14; ++t) {
        for (int k = -3; k <= 16; ++k) {
            ASSERT_EQ(StringMath::GetCombination(t, k), LiteralStringMath::GetCombination(t, k))
                << t << " choose " << k;
        }
    }
}

}  // namespace
