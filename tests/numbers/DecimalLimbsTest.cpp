/*
 * Checks arithmetic on arrays of base 10^8 limbs, least significant limb first, by turning the
 * results into digits and comparing them with GMP. `RandomLimbs` supplies the operands and
 * `Product` the expected products. `MultiplySmall` and `DivideSmall` overwrite their array, so the
 * GMP copy of an operand has to be made before the call.
 */
#include "numbers/DecimalLimbs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "GmpNumber.h"

namespace {

std::vector<std::uint32_t> RandomLimbs(std::mt19937_64& rng, std::size_t n) {
    std::vector<std::uint32_t> limbs(n);
    const bool nines = rng() % 4 == 0;  // all limbs at B − 1 stress every carry
    for (auto& l : limbs) {
        l = nines ? DecimalLimbs::kBase - 1
                  : static_cast<std::uint32_t>(rng() % DecimalLimbs::kBase);
    }
    // A nonzero top limb makes the number really n limbs long. `back()` needs n to be at least 1.
    limbs.back() = limbs.back() == 0 ? 1 : limbs.back();
    return limbs;
}

std::string Product(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    GmpNumber x(DecimalLimbs::ToDigits(a.data(), a.size()));
    GmpNumber y(DecimalLimbs::ToDigits(b.data(), b.size()));
    GmpNumber p;
    mpz_mul(p.get(), x.get(), y.get());
    return p.ToString();
}

TEST(DecimalLimbsTest, ConvertsDigitsBothWays) {
    EXPECT_EQ(DecimalLimbs::ToDigits(nullptr, 0), "0");
    const std::uint32_t zeros[3] = {0, 0, 0};
    EXPECT_EQ(DecimalLimbs::ToDigits(zeros, 3), "0");
    const std::string digits = "12345678901234567890123";
    std::uint32_t limbs[3];
    DecimalLimbs::FromDigits(digits, limbs);
    // The 23 digits are cut into eights from the right, 1234567 | 89012345 | 67890123, which
    // leaves the top limb one digit short.
    EXPECT_EQ(limbs[0], 67890123u);
    EXPECT_EQ(limbs[1], 89012345u);
    EXPECT_EQ(limbs[2], 1234567u);
    EXPECT_EQ(DecimalLimbs::ToDigits(limbs, 3), digits);
}

TEST(DecimalLimbsTest, SplitAndQuadraticProductsMatchGmp) {
    std::mt19937_64 rng(3);
    const std::size_t t = DecimalLimbs::kKaratsubaThreshold;
    // The sizes sit just below, at and just above the threshold and its double, where the choice
    // of method can change, and each is paired with every other for lopsided products.
    const std::size_t sizes[] = {1,     2,         t - 1,     t,   t + 1, 2 * t - 1,
                                 2 * t, 2 * t + 1, 3 * t + 7, 250, 517};
    for (const std::size_t na : sizes) {
        for (const std::size_t nb : sizes) {
            const auto a = RandomLimbs(rng, na);
            const auto b = RandomLimbs(rng, nb);
            const std::string expected = Product(a, b);
            // A product of na and nb limbs never needs more than na + nb. When it needs fewer,
            // `ToDigits` drops the zero limb at the top.
            std::vector<std::uint32_t> out(na + nb);
            DecimalLimbs::Multiply(a.data(), na, b.data(), nb, out.data());
            ASSERT_EQ(DecimalLimbs::ToDigits(out.data(), out.size()), expected) << na << "x" << nb;
            DecimalLimbs::MultiplySchoolbook(a.data(), na, b.data(), nb, out.data());
            ASSERT_EQ(DecimalLimbs::ToDigits(out.data(), out.size()), expected) << na << "x" << nb;
        }
    }
    // The quadratic method cuts columns longer than its accumulator holds.
    const auto a = RandomLimbs(rng, 1500);
    const auto b = RandomLimbs(rng, 1100);
    std::vector<std::uint32_t> out(a.size() + b.size());
    DecimalLimbs::MultiplySchoolbook(a.data(), a.size(), b.data(), b.size(), out.data());
    EXPECT_EQ(DecimalLimbs::ToDigits(out.data(), out.size()), Product(a, b));
}

TEST(DecimalLimbsTest, SmallFactorsAndDivisorsMatchGmp) {
    std::mt19937_64 rng(4);
    for (int round = 0; round < 2000; ++round) {
        auto a = RandomLimbs(rng, 1 + rng() % 40);
        // Even rounds draw factors wider than 32 bits. The largest, 1.8 × 10^11, times a full limb
        // is about 1.8 × 10^19, which still fits in 64 bits together with the carry.
        const std::uint64_t m = 1 + rng() % (round % 2 == 0 ? 180000000000ULL : 100);
        GmpNumber x(DecimalLimbs::ToDigits(a.data(), a.size()));
        mpz_mul_ui(x.get(), x.get(), m);
        const std::uint64_t spill = DecimalLimbs::MultiplySmall(a.data(), a.size(), m);
        // The full product is spill × B^n plus the limbs left in place.
        GmpNumber y(std::to_string(spill) + std::string(8 * a.size(), '0'));
        GmpNumber low(DecimalLimbs::ToDigits(a.data(), a.size()));
        mpz_add(y.get(), y.get(), low.get());
        ASSERT_EQ(mpz_cmp(x.get(), y.get()), 0) << m;

        // Adding 1 after the remainder gives 1 to 0xFFFFFFFF, so the divisor is never zero.
        const std::uint32_t d = 1 + static_cast<std::uint32_t>(rng() % 0xFFFFFFFFULL);
        // The dividend is what `MultiplySmall` left in the array, without the spill.
        GmpNumber q(DecimalLimbs::ToDigits(a.data(), a.size()));
        GmpNumber r;
        mpz_tdiv_qr_ui(q.get(), r.get(), q.get(), d);
        const std::uint64_t rem = DecimalLimbs::DivideSmall(a.data(), a.size(), d);
        ASSERT_EQ(DecimalLimbs::ToDigits(a.data(), a.size()), q.ToString()) << d;
        ASSERT_EQ(rem, mpz_get_ui(r.get())) << d;
    }
}

}  // namespace
