#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Word-at-a-time helpers on ASCII decimal digits, shared by the decimal-string arithmetic
// and the mark notation. Eight digits travel as one 64-bit word; nothing here allocates.
class DecimalDigits {
public:
    static_assert(std::endian::native == std::endian::little, "digit words assume little endian");

    // True when every character is one of "0" to "9" (the empty text qualifies).
    static bool AllDigits(std::string_view text) noexcept;

    // Throws std::invalid_argument naming `operation` unless every character is a digit.
    static void RequireDigits(std::string_view text, const char* operation);

    // Throws std::invalid_argument naming `operation` unless `text` is non-empty digits.
    static void RequireNonEmptyDigits(std::string_view text, const char* operation);

    // `text` without its leading "0" characters; all zeros (or empty) gives the empty view.
    static std::string_view SkipZeros(std::string_view text) noexcept {
        std::size_t i = 0;
        while (i < text.size() && text[i] == '0') {
            ++i;
        }
        return text.substr(i);
    }

    // Value of the eight digits at p (p[0] most significant); p must hold eight digits.
    static std::uint32_t Parse8(const char* p) noexcept {
        std::uint64_t v;
        std::memcpy(&v, p, 8);
        v -= 0x3030303030303030ULL;
        v = (v * 10) + (v >> 8);
        v = (((v & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
             (((v >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >>
            32;
        return static_cast<std::uint32_t>(v);
    }

    // Value of the n (0 to 8) digits at p.
    static std::uint32_t ParseN(const char* p, std::size_t n) noexcept {
        char buf[8] = {'0', '0', '0', '0', '0', '0', '0', '0'};
        std::memcpy(buf + (8 - n), p, n);
        return Parse8(buf);
    }

    // Writes v (below 10^8) as exactly eight digits, leading zeros included.
    static void Write8(char* p, std::uint32_t v) noexcept {
        const std::uint64_t merged = (v / 10000) | (static_cast<std::uint64_t>(v % 10000) << 32);
        const std::uint64_t top = ((merged * 10486ULL) >> 20) & ((0x7FULL << 32) | 0x7FULL);
        const std::uint64_t bottom = merged - 100ULL * top;
        const std::uint64_t hundreds = (bottom << 16) + top;
        std::uint64_t tens = (hundreds * 103ULL) >> 10;
        tens &= (0xFULL << 48) | (0xFULL << 32) | (0xFULL << 16) | 0xFULL;
        tens += (hundreds - 10ULL * tens) << 8;
        tens += 0x3030303030303030ULL;
        std::memcpy(p, &tens, 8);
    }

    // Number of decimal digits of v (1 for 0).
    static std::size_t DigitCount(std::uint64_t v) noexcept {
        std::size_t n = 1;
        while (v >= 10) {
            v /= 10;
            ++n;
        }
        return n;
    }

    // Writes v without leading zeros ending just before `end`; returns the digits written.
    static std::size_t WriteBackward(char* end, std::uint64_t v) noexcept {
        char* p = end;
        do {
            *--p = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v != 0);
        return static_cast<std::size_t>(end - p);
    }

    // The eight digits ending at `end` as a word whose lowest byte is the least significant
    // digit, each byte 0 to 9; with `count` below 8 only that many digits are read and the
    // rest of the word is zero.
    static std::uint64_t LoadWord(const char* end, std::size_t count) noexcept {
        std::uint64_t v = 0x3030303030303030ULL;
        std::memcpy(reinterpret_cast<char*>(&v) + (8 - count), end - count, count);
        return __builtin_bswap64(v) - 0x3030303030303030ULL;
    }

    // Stores the `count` lowest digit bytes of a word as characters ending at `end`.
    static void StoreWord(char* end, std::uint64_t word, std::size_t count) noexcept {
        const std::uint64_t chars = __builtin_bswap64(word + 0x3030303030303030ULL);
        std::memcpy(end - count, reinterpret_cast<const char*>(&chars) + (8 - count), count);
    }

    // Adds two digit words and a carry column by column; returns the sum word and sets
    // `carry` to the carry out of the most significant byte.
    static std::uint64_t AddWords(std::uint64_t x, std::uint64_t y, unsigned& carry) noexcept {
        // Biasing every byte by 246 makes a column sum of ten or more overflow into the next
        // byte, so the ordinary integer carry ripples exactly like the decimal one.
        const std::uint64_t biased = x + 0xF6F6F6F6F6F6F6F6ULL;
        std::uint64_t sum;
        const bool c1 = __builtin_add_overflow(biased, y, &sum);
        const bool c2 = __builtin_add_overflow(sum, static_cast<std::uint64_t>(carry), &sum);
        carry = static_cast<unsigned>(c1 || c2);
        // Bytes that did not overflow still carry the bias.
        const std::uint64_t kept = (sum >> 7) & 0x0101010101010101ULL;
        return sum - kept * 0xF6;
    }

    // Subtracts digit words and a borrow column by column; sets `borrow` to the borrow out.
    static std::uint64_t SubWords(std::uint64_t x, std::uint64_t y, unsigned& borrow) noexcept {
        std::uint64_t diff;
        const bool b1 = __builtin_sub_overflow(x, y, &diff);
        const bool b2 = __builtin_sub_overflow(diff, static_cast<std::uint64_t>(borrow), &diff);
        borrow = static_cast<unsigned>(b1 || b2);
        // A column that borrowed wrapped to 246..255; ten more than its digit is 256 away.
        const std::uint64_t wrapped = (diff >> 7) & 0x0101010101010101ULL;
        return diff - wrapped * 0xF6;
    }
};
