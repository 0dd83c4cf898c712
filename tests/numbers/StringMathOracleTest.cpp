// The decimal-string operations against GMP on seeded random operands of 1 to 1000+ digits.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "GmpNumber.h"
#include "numbers/StringMath.h"

namespace {

// Operand shapes that stress different paths: uniform digits, carry and borrow chains
// (only 0 and 9), powers of ten and runs of nines, with optional leading zeros.
class OperandMaker {
public:
    // Every random choice goes through this one generator, so the operands depend on the seed and
    // on the order of the calls. Adding or removing a call changes all later operands.
    explicit OperandMaker(std::uint64_t seed) : rng_(seed) {}

    // Half of the draws use the full range, a quarter stay within 20 digits and a quarter within
    // 120. The result is at least 1, which `Digits` relies on, and `longest` must not be zero.
    std::size_t Length(std::size_t longest) {
        // Mostly short and medium lengths, a fair share up to `longest`.
        switch (Pick(4)) {
            case 0:
                return 1 + Pick(20);
            case 1:
                return 1 + Pick(120);
            default:
                return 1 + Pick(longest);
        }
    }

    // Returns exactly `length` digits without a leading zero, so "0" is possible only for length
    // 1. The length must be at least 1 because s[0] is read.
    std::string Digits(std::size_t length) {
        std::string s(length, '0');
        switch (Pick(6)) {
            case 0:  // carry and borrow chains
                for (char& c : s) {
                    c = Pick(4) == 0 ? '0' : '9';
                }
                break;
            case 1:  // 10^k or 10^k − 1
                if (Pick(2) == 0) {
                    s[0] = '1';
                } else {
                    s.assign(length, '9');
                }
                break;
            default:
                for (char& c : s) {
                    c = static_cast<char>('0' + Pick(10));
                }
                break;
        }
        // A leading zero from the shapes above would make the number shorter than asked for, so it
        // is replaced by a digit from 1 to 9.
        if (s[0] == '0' && length > 1) {
            s[0] = static_cast<char>('1' + Pick(9));
        }
        return s;
    }

    // One text in five gets one to three zeros in front, which changes its length but not its
    // value.
    std::string WithLeadingZeros(std::string s) {
        if (Pick(5) == 0) {
            s.insert(0, 1 + Pick(3), '0');
        }
        return s;
    }

    // Returns 0 to n - 1; n must not be zero because it is the divisor of the remainder.
    std::size_t Pick(std::size_t n) { return static_cast<std::size_t>(rng_() % n); }

private:
    std::mt19937_64 rng_;
};

// Takes the GMP function itself, such as `mpz_add` or `mpz_tdiv_q`, and returns its result as
// plain digits without leading zeros, the form the string operations must match.
std::string Expected(void (*op)(mpz_ptr, mpz_srcptr, mpz_srcptr), const std::string& a,
                     const std::string& b) {
    GmpNumber x(a);
    GmpNumber y(b);
    GmpNumber r;
    op(r.get(), x.get(), y.get());
    return r.ToString();
}

TEST(StringMathOracleTest, AddSubtractMultiplyCompareMatchGmp) {
    OperandMaker make(20240611);
    for (int round = 0; round < 3000; ++round) {
        const std::string a = make.WithLeadingZeros(make.Digits(make.Length(1200)));
        const std::string bPlain = make.Digits(make.Length(1200));
        const std::string b = make.WithLeadingZeros(bPlain);
        GmpNumber x(a);
        GmpNumber y(b);
        const int cmp = mpz_cmp(x.get(), y.get());

        ASSERT_EQ(StringMath::GetStringAdd(a, b), Expected(mpz_add, a, b)) << a << " + " << b;
        ASSERT_EQ(StringMath::GetStringMultiply(a, b), Expected(mpz_mul, a, b)) << a << " * " << b;
        // `mpz_cmp` promises only the sign of its result, so it is reduced to -1, 0 or 1 before
        // the comparison.
        ASSERT_EQ(StringMath::CompareTwoStringNum(a, b), (cmp > 0) - (cmp < 0)) << a << " vs " << b;

        const std::optional<std::string> diff = StringMath::GetStringSub(a, bPlain);
        // `bPlain` has no leading zeros, so an `a` with fewer characters is also smaller in value,
        // and both conditions stand for a negative difference, which has no result.
        if (a.size() < bPlain.size() || cmp < 0) {
            ASSERT_FALSE(diff.has_value()) << a << " - " << bPlain;
        } else {
            ASSERT_TRUE(diff.has_value()) << a << " - " << bPlain;
            ASSERT_EQ(*diff, Expected(mpz_sub, a, bPlain)) << a << " - " << bPlain;
        }
        // (a + b) − b is a again, normalised.
        const std::string sum = StringMath::GetStringAdd(a, b);
        // The fallback text makes a missing result fail the comparison instead of reading an empty
        // optional. Adding "0" through GMP strips the leading zeros from `a`, so "007" is expected
        // back as "7".
        ASSERT_EQ(StringMath::GetStringSub(sum, bPlain).value_or("none"),
                  Expected(mpz_add, a, "0"));
    }
}

TEST(StringMathOracleTest, ShortFactorsMatchGmp) {
    OperandMaker make(77);
    for (int round = 0; round < 2000; ++round) {
        const std::string a = make.WithLeadingZeros(make.Digits(make.Length(1500)));
        // One to eleven digits reach past a single eight-digit limb, and the factor is tried on
        // both sides of the product.
        const std::string k = make.WithLeadingZeros(make.Digits(1 + make.Pick(11)));
        ASSERT_EQ(StringMath::GetStringMultiply(a, k), Expected(mpz_mul, a, k)) << a << " * " << k;
        ASSERT_EQ(StringMath::GetStringMultiply(k, a), Expected(mpz_mul, a, k)) << k << " * " << a;
    }
}

TEST(StringMathOracleTest, LargeProductsMatchGmp) {
    // Past the split threshold (320 digits), balanced and lopsided.
    OperandMaker make(4242);
    for (int round = 0; round < 60; ++round) {
        const std::string a = make.Digits(300 + make.Pick(4000));
        const std::string b =
            make.Digits(round % 3 == 0 ? 10 + make.Pick(800) : 300 + make.Pick(4000));
        ASSERT_EQ(StringMath::GetStringMultiply(a, b), Expected(mpz_mul, a, b))
            << a.size() << " x " << b.size() << " digits";
    }
}

TEST(StringMathOracleTest, DivisionMatchesGmp) {
    OperandMaker make(99);
    for (int round = 0; round < 3000; ++round) {
        const std::string a = make.WithLeadingZeros(make.Digits(make.Length(1200)));
        std::string b;
        switch (make.Pick(4)) {
            case 0:
                b = make.Digits(1 + make.Pick(8));  // fits one word
                break;
            case 1:
                b = "1" + std::string(make.Pick(30), '0');  // powers of ten
                break;
            default:
                // The divisor may be up to five digits longer than the dividend, which covers
                // quotients of zero.
                b = make.Digits(make.Length(a.size() + 5));
                break;
        }
        // Must come before the padding: at this point zero can only be the text "0", while "000"
        // would pass the test and reach the division as a zero divisor.
        if (b == "0") {
            b = "3";
        }
        b = make.WithLeadingZeros(b);
        ASSERT_EQ(StringMath::GetStringDivide(a, b), Expected(mpz_tdiv_q, a, b)) << a << " / " << b;
    }
}

TEST(StringMathOracleTest, DivisionCorrectsAnOverestimatedQuotientLimb) {
    // Chosen so that the two-limb estimate of the quotient limb is one too large and the
    // divisor must be added back: u = (B − 1)·(B/2)·B², v = (B/2)·B² + B − 1, B = 10^8.
    const std::string u = "49999999500000000000000000000000";
    const std::string v = "500000000000000099999999";
    EXPECT_EQ(StringMath::GetStringDivide(u, v), "99999998");
    EXPECT_EQ(StringMath::GetStringDivide(u, v), Expected(mpz_tdiv_q, u, v));
    // The same step in the middle of longer numbers.
    const std::string u2 = "7" + u + "12345678";
    const std::string v2 = v + "00000000";
    EXPECT_EQ(StringMath::GetStringDivide(u2, v2), Expected(mpz_tdiv_q, u2, v2));
}

TEST(StringMathOracleTest, ListOperationsMatchGmp) {
    OperandMaker make(5);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> nums;
        const std::size_t count = make.Pick(25);
        GmpNumber sum;
        GmpNumber product;
        // An empty list has the product 1, while `sum` already starts at the zero set by
        // `mpz_init`.
        mpz_set_ui(product.get(), 1);
        for (std::size_t i = 0; i < count; ++i) {
            nums.push_back(make.Pick(10) == 0
                               ? std::string()
                               : make.WithLeadingZeros(make.Digits(make.Length(200))));
            // An empty text counts as zero here, so it leaves the sum alone and turns the whole
            // product into zero.
            GmpNumber x(nums.back());
            mpz_add(sum.get(), sum.get(), x.get());
            mpz_mul(product.get(), product.get(), x.get());
        }
        // The sum is taken first because the list product leaves `nums` empty, as the last
        // assertion checks.
        ASSERT_EQ(StringMath::GetStringAdd(nums), sum.ToString());
        ASSERT_EQ(StringMath::GetStringMultiply(nums, false), product.ToString());
        ASSERT_TRUE(nums.empty());
    }
}

TEST(StringMathOracleTest, FactorialAndCombinationMatchGmp) {
    // Each n up to 40 is tried, then steps of 37 reach 373 without computing every large
    // factorial.
    for (int n = -3; n <= 400; n += (n < 40 ? 1 : 37)) {
        GmpNumber f;
        // Negative n is mapped to 0, whose factorial is 1; the cast alone would turn it into a
        // huge unsigned number.
        mpz_fac_ui(f.get(), n < 0 ? 0 : static_cast<unsigned long>(n));
        ASSERT_EQ(StringMath::GetFactorial(n), f.ToString()) << n;
    }
    // total! / (num! (total − num)!) with n! = 1 for n ≤ 0, over a grid that leaves the usual
    // range on both sides.
    auto fac = [](GmpNumber& out, long n) { mpz_fac_ui(out.get(), n < 0 ? 0 : n); };
    for (int t = -6; t <= 45; ++t) {
        for (int k = -6; k <= 50; ++k) {
            GmpNumber ft, fk, fr, den, q;
            fac(ft, t);
            fac(fk, k);
            fac(fr, static_cast<long>(t) - k);
            mpz_mul(den.get(), fk.get(), fr.get());
            // The division truncates, so arguments outside the usual range still have a defined
            // answer: for t = 3 and k = 5 it is 6 / (120 × 1), which gives 0.
            mpz_tdiv_q(q.get(), ft.get(), den.get());
            ASSERT_EQ(StringMath::GetCombination(t, k), q.ToString()) << t << " choose " << k;
        }
    }
    GmpNumber big;
    // One large case inside the usual range, where the GMP binomial can be used directly.
    mpz_bin_uiui(big.get(), 3000, 1234);
    EXPECT_EQ(StringMath::GetCombination(3000, 1234), big.ToString());
}

}  // namespace
