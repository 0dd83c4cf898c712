#include "numbers/DecimalDigits.h"

#include <stdexcept>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

bool DecimalDigits::AllDigitsLong(std::string_view text) noexcept {
    const char* p = text.data();
    const std::size_t n = text.size();
    // The last partial block is read as a whole block ending at the last character,
    // overlapping bytes already checked, so no byte-wise tail is needed.
#if defined(__SSE2__)
    if (n >= 16) {
        const __m128i zero = _mm_set1_epi8('0');
        const __m128i nine = _mm_set1_epi8(9);
        // Unsigned saturation leaves exactly the bytes above "9" (or below "0") non-zero.
        const auto bad = [&](const char* q) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
            return _mm_subs_epu8(_mm_sub_epi8(v, zero), nine);
        };
        __m128i acc = bad(p + n - 16);
        std::size_t i = 0;
        for (; i + 32 <= n; i += 32) {
            acc = _mm_or_si128(acc, _mm_or_si128(bad(p + i), bad(p + i + 16)));
        }
        if (i + 16 <= n) {
            acc = _mm_or_si128(acc, bad(p + i));
        }
        return _mm_movemask_epi8(_mm_cmpeq_epi8(acc, _mm_setzero_si128())) == 0xFFFF;
    }
#endif
    std::uint64_t acc = 0;
    std::uint64_t w;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::memcpy(&w, p + i, 8);
        acc |= DecimalDigits::BadBits(w);
    }
    std::memcpy(&w, p + n - 8, 8);
    return (acc | DecimalDigits::BadBits(w)) == 0;
}

int DecimalDigits::CompareEqualLengthLong(const char* a, const char* b, std::size_t n,
                                          bool& valid) noexcept {
    // One pass checks both texts for non-digits; the library's memcmp then orders them at
    // full width (faster than stopping at every block of a fused compare).
#if defined(__SSE2__)
    const __m128i zero = _mm_set1_epi8('0');
    const __m128i nine = _mm_set1_epi8(9);
    const auto bad = [&](const char* q) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        return _mm_subs_epu8(_mm_sub_epi8(v, zero), nine);
    };
    __m128i acc = _mm_or_si128(bad(a + n - 16), bad(b + n - 16));
    for (std::size_t i = 0; i + 16 <= n; i += 16) {
        acc = _mm_or_si128(acc, _mm_or_si128(bad(a + i), bad(b + i)));
    }
    valid = _mm_movemask_epi8(_mm_cmpeq_epi8(acc, _mm_setzero_si128())) == 0xFFFF;
#else
    valid = AllDigitsLong(std::string_view(a, n)) && AllDigitsLong(std::string_view(b, n));
#endif
    const int c = std::memcmp(a, b, n);
    return c > 0 ? 1 : (c < 0 ? -1 : 0);
}

void DecimalDigits::ThrowInvalid(const char* operation, bool empty) {
    throw std::invalid_argument(std::string(operation) +
                                (empty ? ": empty operand" : ": not a decimal string"));
}
