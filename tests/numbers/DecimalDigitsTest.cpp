/*
 * Checks the digit primitives against slow models that handle one digit at a time: `snprintf`,
 * plain remainders and column sums done by hand. In text the most significant digit comes first,
 * while the words given to `AddWords` and `SubWords` hold one digit value per byte with the least
 * significant in the lowest byte. Carry and borrow travel through a reference that is both input
 * and output. Random operands come from fixed seeds, so a failing case turns up again on the next
 * run.
 */
#include "numbers/DecimalDigits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace {

TEST(DecimalDigitsTest, ParsesAndWritesEightDigitWords) {
    std::mt19937 rng(1);
    std::vector<std::uint32_t> values{0, 1, 9, 10, 99, 100, 12345678, 87654321, 99999999, 10000000};
    for (int i = 0; i < 20000; ++i) {
        // The remainder keeps every value below 10^8, the most that eight digits can hold.
        values.push_back(rng() % 100000000);
    }
    for (const std::uint32_t v : values) {
        // The ninth byte stays zero and ends the string that `ASSERT_STREQ` reads.
        char buf[9] = {};
        DecimalDigits::Write8(buf, v);
        char expected[16];
        std::snprintf(expected, sizeof expected, "%08u", v);
        ASSERT_STREQ(buf, expected);
        ASSERT_EQ(DecimalDigits::Parse8(buf), v);
        for (std::size_t n = 0; n <= 8; ++n) {
            // The last n digits of the text are v modulo 10^n: for 12345678 and n = 3 the call
            // starts at buf + 5, reads "678" and must return 678.
            ASSERT_EQ(
                DecimalDigits::ParseN(buf + 8 - n, n), n == 0 ? 0u : v % [n] {
                    std::uint32_t p = 1;
                    for (std::size_t k = 0; k < n; ++k) {
                        p *= 10;
                    }
                    return p;
                }());
        }
    }
}

TEST(DecimalDigitsTest, FindsEveryNonDigitAtEveryPosition) {
    for (std::size_t length = 1; length <= 40; ++length) {
        for (std::size_t pos = 0; pos < length; ++pos) {
            std::string s(length, '7');
            // The counter is an int because an eight-bit one would wrap before reaching 256.
            for (int byte = 0; byte < 256; ++byte) {
                s[pos] = static_cast<char>(byte);
                const bool digit = byte >= '0' && byte <= '9';
                // All other characters are '7', so the answer depends on the byte at `pos` alone.
                ASSERT_EQ(DecimalDigits::AllDigits(s), digit)
                    << "byte " << byte << " at " << pos << " of " << length;
            }
        }
    }
    // An empty text holds no offending byte and so counts as all digits.
    EXPECT_TRUE(DecimalDigits::AllDigits(""));
    EXPECT_TRUE(DecimalDigits::AllDigits(std::string(1000, '0') + std::string(999, '9')));
}

TEST(DecimalDigitsTest, ComparesEqualLengthsAtEveryPosition) {
    for (std::size_t n = 1; n <= 70; ++n) {
        const std::string base(n, '5');
        // Starts false, so the first assertion proves that the call itself sets the flag to true.
        bool valid = false;
        ASSERT_EQ(DecimalDigits::CompareEqualLength(base.data(), base.data(), n, valid), 0);
        ASSERT_TRUE(valid);
        for (std::size_t pos = 0; pos < n; ++pos) {
            std::string lower = base;
            std::string upper = base;
            lower[pos] = '4';
            upper[pos] = '9';
            // With n = 3 and pos = 0 the texts become "459" and "950", and the first digit still
            // decides. At the last position this is skipped, since it would overwrite the deciding
            // digit.
            if (pos + 1 < n) {
                lower[n - 1] = '9';  // a later larger digit must not decide
                upper[n - 1] = '0';
            }
            ASSERT_EQ(DecimalDigits::CompareEqualLength(lower.data(), upper.data(), n, valid), -1)
                << n << " " << pos;
            ASSERT_TRUE(valid);
            ASSERT_EQ(DecimalDigits::CompareEqualLength(upper.data(), lower.data(), n, valid), 1)
                << n << " " << pos;
            // '/' and ':' are the direct neighbours of '0' and '9', '\x80' has the high bit set,
            // and '\0' must not end the scan because the length is passed explicitly.
            for (const char bad : {'/', ':', 'a', '\x80', '\0'}) {
                std::string broken = base;
                broken[pos] = bad;
                DecimalDigits::CompareEqualLength(broken.data(), base.data(), n, valid);
                ASSERT_FALSE(valid) << n << " " << pos;
                DecimalDigits::CompareEqualLength(base.data(), broken.data(), n, valid);
                ASSERT_FALSE(valid) << n << " " << pos;
            }
        }
    }
}

TEST(DecimalDigitsTest, WordAdditionAndSubtractionFollowTheColumns) {
    std::mt19937_64 rng(2);
    for (int i = 0; i < 20000; ++i) {
        std::uint8_t x[8];
        std::uint8_t y[8];
        std::uint64_t wx = 0;
        std::uint64_t wy = 0;
        for (int b = 0; b < 8; ++b) {
            // Favour 9s and 0s so carries and borrows ripple through whole words.
            const auto digit = [&] {
                const unsigned r = rng() % 4;
                return static_cast<std::uint8_t>(r == 0 ? 9 : r == 1 ? 0 : rng() % 10);
            };
            x[b] = digit();
            y[b] = digit();
            // The cast comes before the shift because a promoted int could not be shifted by up to
            // 56 bits.
            wx |= static_cast<std::uint64_t>(x[b]) << (8 * b);
            wy |= static_cast<std::uint64_t>(y[b]) << (8 * b);
        }
        const unsigned carryIn = static_cast<unsigned>(rng() % 2);
        unsigned carry = carryIn;
        const std::uint64_t sum = DecimalDigits::AddWords(wx, wy, carry);
        unsigned expectCarry = carryIn;
        for (int b = 0; b < 8; ++b) {
            // At most 9 + 9 + 1 = 19, so the carry into the next column is never more than 1.
            const unsigned s = x[b] + y[b] + expectCarry;
            ASSERT_EQ((sum >> (8 * b)) & 0xFF, s % 10);
            expectCarry = s / 10;
        }
        ASSERT_EQ(carry, expectCarry);

        unsigned borrow = carryIn;
        const std::uint64_t diff = DecimalDigits::SubWords(wx, wy, borrow);
        unsigned expectBorrow = carryIn;
        for (int b = 0; b < 8; ++b) {
            // Ranges from -10 to 9, so adding 10 before the remainder keeps it non-negative: 3 - 5
            // gives -2, which leaves digit 8 and borrows 1.
            const int d = x[b] - y[b] - static_cast<int>(expectBorrow);
            ASSERT_EQ((diff >> (8 * b)) & 0xFF, static_cast<unsigned>((d + 10) % 10));
            expectBorrow = d < 0 ? 1 : 0;
        }
        ASSERT_EQ(borrow, expectBorrow);
    }
}

TEST(DecimalDigitsTest, LoadsAndStoresShortWords) {
    const std::string text = "1234567890";
    for (std::size_t length = 1; length <= text.size(); ++length) {
        // A text of `length` characters: short ones cannot be read eight bytes at a time.
        const std::string t = text.substr(text.size() - length);
        for (std::size_t n = 0; n <= std::min<std::size_t>(8, length); ++n) {
            const char* end = t.data() + t.size();
            // Takes the n digits that end at `end`, whereas `ParseN` below takes the first n: for
            // "67890" and n = 3 the word covers 890 and `ParseN` returns 678.
            const std::uint64_t w = DecimalDigits::LoadWord(t.data(), end, n);
            // n == 8 is tested first because shifting a 64-bit value by 64 is undefined.
            EXPECT_TRUE(n == 8 || (w >> (8 * n)) == 0);  // padding reads as zero
            char out[10] = "xxxxxxxxx";
            // `StoreWord` is given the end of its target and writes backwards from there, so n = 3
            // fills out[6] to out[8] and the six characters before them must stay 'x'.
            DecimalDigits::StoreWord(out + 9, w, n);
            EXPECT_EQ(std::string(out + 9 - n, n), t.substr(t.size() - n)) << length << " " << n;
            EXPECT_EQ(std::string(out, 9 - n), std::string(9 - n, 'x'));  // nothing else written
            EXPECT_EQ(DecimalDigits::ParseN(t.data(), n, t.size()),
                      DecimalDigits::ParseN(t.data(), n));
            // `std::stoul` throws on an empty string, so n = 0 is answered without it.
            EXPECT_EQ(DecimalDigits::ParseN(t.data(), n),
                      n == 0 ? 0u : static_cast<std::uint32_t>(std::stoul(t.substr(0, n))));
        }
    }
}

}  // namespace
