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
    static bool AllDigits(std::string_view text) noexcept {
        const char* p = text.data();
        const std::size_t n = text.size();
        if (n > 16) {
            return AllDigitsLong(text);
        }
        // Two overlapping loads cover any length from 8 to 16, and from 4 to 8.
        if (n >= 8) {
            std::uint64_t head;
            std::uint64_t tail;
            std::memcpy(&head, p, 8);
            std::memcpy(&tail, p + n - 8, 8);
            return (BadBits(head) | BadBits(tail)) == 0;
        }
        if (n >= 4) {
            std::uint32_t head;
            std::uint32_t tail;
            std::memcpy(&head, p, 4);
            std::memcpy(&tail, p + n - 4, 4);
            return BadBits(head | (static_cast<std::uint64_t>(tail) << 32)) == 0;
        }
        bool ok = true;
        for (std::size_t i = 0; i < n; ++i) {
            ok = ok && static_cast<unsigned char>(p[i] - '0') <= 9;
        }
        return ok;
    }

    // A byte outside "0" to "9" sets its top bit in at least one of the three terms. Carries
    // and borrows between bytes only start at an invalid byte and only reach bytes above it,
    // so the least significant invalid byte is always seen, and an all-digit word sets nothing.
    static std::uint64_t BadBits(std::uint64_t w) noexcept {
        return (w | (w + 0x4646464646464646ULL) | (w - 0x3030303030303030ULL)) &
               0x8080808080808080ULL;
    }

    // Throws std::invalid_argument naming `operation` unless every character is a digit.
    static void RequireDigits(std::string_view text, const char* operation) {
        if (!AllDigits(text)) [[unlikely]] {
            ThrowInvalid(operation, false);
        }
    }

    // Throws std::invalid_argument naming `operation` unless `text` is non-empty digits.
    static void RequireNonEmptyDigits(std::string_view text, const char* operation) {
        if (text.empty() || !AllDigits(text)) [[unlikely]] {
            ThrowInvalid(operation, text.empty());
        }
    }

    [[noreturn]] static void ThrowInvalid(const char* operation, bool empty);

    // AllDigits for texts longer than 16 characters.
    static bool AllDigitsLong(std::string_view text) noexcept;

    // For two texts of equal length n: 1, 0 or −1 as their bytes order them, found in the pass
    // that checks both for non-digits; `valid` is false (and the order meaningless) if either
    // holds a non-digit.
    static int CompareEqualLength(const char* a, const char* b, std::size_t n,
                                  bool& valid) noexcept {
        if (n >= 8 && n <= 16) {
            // Two overlapping words per text cover it; the second compares only if the first
            // is equal, so the overlap never decides.
            std::uint64_t ha, ta, hb, tb;
            std::memcpy(&ha, a, 8);
            std::memcpy(&ta, a + n - 8, 8);
            std::memcpy(&hb, b, 8);
            std::memcpy(&tb, b + n - 8, 8);
            valid = (BadBits(ha) | BadBits(ta) | BadBits(hb) | BadBits(tb)) == 0;
            if (ha != hb) {
                return __builtin_bswap64(ha) > __builtin_bswap64(hb) ? 1 : -1;
            }
            if (ta != tb) {
                return __builtin_bswap64(ta) > __builtin_bswap64(tb) ? 1 : -1;
            }
            return 0;
        }
        if (n >= 4 && n < 8) {
            std::uint32_t ha, ta, hb, tb;
            std::memcpy(&ha, a, 4);
            std::memcpy(&ta, a + n - 4, 4);
            std::memcpy(&hb, b, 4);
            std::memcpy(&tb, b + n - 4, 4);
            valid = (BadBits(ha | (static_cast<std::uint64_t>(ta) << 32)) |
                     BadBits(hb | (static_cast<std::uint64_t>(tb) << 32))) == 0;
            if (ha != hb) {
                return __builtin_bswap32(ha) > __builtin_bswap32(hb) ? 1 : -1;
            }
            if (ta != tb) {
                return __builtin_bswap32(ta) > __builtin_bswap32(tb) ? 1 : -1;
            }
            return 0;
        }
        if (n < 8) {
            valid = AllDigits(std::string_view(a, n)) && AllDigits(std::string_view(b, n));
            for (std::size_t i = 0; i < n; ++i) {
                if (a[i] != b[i]) {
                    return static_cast<unsigned char>(a[i]) > static_cast<unsigned char>(b[i]) ? 1
                                                                                               : -1;
                }
            }
            return 0;
        }
        return CompareEqualLengthLong(a, b, n, valid);
    }

    // CompareEqualLength for texts longer than 16 characters.
    static int CompareEqualLengthLong(const char* a, const char* b, std::size_t n,
                                      bool& valid) noexcept;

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
        return Parse8Word(v);
    }

    // Value of eight digit characters loaded as one word (the first character lowest).
    static std::uint32_t Parse8Word(std::uint64_t v) noexcept {
        v -= 0x3030303030303030ULL;
        v = (v * 10) + (v >> 8);
        v = (((v & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
             (((v >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >>
            32;
        return static_cast<std::uint32_t>(v);
    }

    // Value of the n (0 to 8) digits at p. With `readable` ≥ 8 (bytes from p on that may be
    // read) it is one load; otherwise the digits are read one by one.
    static std::uint32_t ParseN(const char* p, std::size_t n, std::size_t readable = 0) noexcept {
        if (n == 0) {
            return 0;
        }
        if (readable >= 8) {
            std::uint64_t v;
            std::memcpy(&v, p, 8);
            // Keep the first n characters as the last n of eight, "0" in front of them.
            const unsigned shift = static_cast<unsigned>(8 * (8 - n));
            v = shift == 0 ? v : (v << shift) | (0x3030303030303030ULL >> (64 - shift));
            return Parse8Word(v);
        }
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < n; ++i) {
            v = v * 10 + static_cast<std::uint32_t>(p[i] - '0');
        }
        return v;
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

    // The `count` (≤ 8) digits ending at `end` as a word whose lowest byte is the least
    // significant digit, each byte 0 to 9, the bytes above `count` zero. `begin` is the start
    // of the text: when eight bytes are readable the word is one load.
    static std::uint64_t LoadWord(const char* begin, const char* end, std::size_t count) noexcept {
        if (end - begin >= 8) {
            std::uint64_t v;
            std::memcpy(&v, end - 8, 8);
            v = __builtin_bswap64(v) - 0x3030303030303030ULL;
            return count >= 8 ? v : v & ((1ULL << (8 * count)) - 1);
        }
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < count; ++i) {
            v |= static_cast<std::uint64_t>(
                     static_cast<unsigned char>(end[-1 - static_cast<std::ptrdiff_t>(i)] - '0'))
                 << (8 * i);
        }
        return v;
    }

    // Stores the `count` (≤ 8) lowest digit bytes of a word as characters ending at `end`.
    static void StoreWord(char* end, std::uint64_t word, std::size_t count) noexcept {
        if (count == 8) {
            const std::uint64_t chars = __builtin_bswap64(word + 0x3030303030303030ULL);
            std::memcpy(end - 8, &chars, 8);
            return;
        }
        for (std::size_t i = 0; i < count; ++i) {
            end[-1 - static_cast<std::ptrdiff_t>(i)] =
                static_cast<char>('0' + ((word >> (8 * i)) & 0xFF));
        }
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
