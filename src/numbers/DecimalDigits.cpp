#include "numbers/DecimalDigits.h"

#include <stdexcept>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// A byte outside "0" to "9" sets its top bit in at least one of the three terms. Carries and
// borrows between bytes only start at an invalid byte and only reach bytes above it, so the
// least significant invalid byte is always seen, and an all-digit word sets nothing.
constexpr std::uint64_t kHigh = 0x8080808080808080ULL;

std::uint64_t BadBits(std::uint64_t w) noexcept {
    return (w | (w + 0x4646464646464646ULL) | (w - 0x3030303030303030ULL)) & kHigh;
}

}  // namespace

bool DecimalDigits::AllDigits(std::string_view text) noexcept {
    const char* p = text.data();
    std::size_t n = text.size();
#if defined(__SSE2__)
    if (n >= 16) {
        const __m128i zero = _mm_set1_epi8('0');
        const __m128i nine = _mm_set1_epi8(9);
        __m128i bad = _mm_setzero_si128();
        for (; n >= 32; p += 32, n -= 32) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
            // Unsigned saturation leaves exactly the bytes above "9" (or below "0") non-zero.
            bad = _mm_or_si128(bad, _mm_subs_epu8(_mm_sub_epi8(a, zero), nine));
            bad = _mm_or_si128(bad, _mm_subs_epu8(_mm_sub_epi8(b, zero), nine));
        }
        for (; n >= 16; p += 16, n -= 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            bad = _mm_or_si128(bad, _mm_subs_epu8(_mm_sub_epi8(a, zero), nine));
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(bad, _mm_setzero_si128())) != 0xFFFF) {
            return false;
        }
    }
#endif
    std::uint64_t bad = 0;
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        bad |= BadBits(w);
    }
    if (n > 0) {
        std::uint64_t w = 0x3030303030303030ULL;
        std::memcpy(&w, p, n);
        bad |= BadBits(w);
    }
    return bad == 0;
}

void DecimalDigits::RequireDigits(std::string_view text, const char* operation) {
    if (!AllDigits(text)) {
        throw std::invalid_argument(std::string(operation) + ": not a decimal string");
    }
}

void DecimalDigits::RequireNonEmptyDigits(std::string_view text, const char* operation) {
    if (text.empty()) {
        throw std::invalid_argument(std::string(operation) + ": empty operand");
    }
    RequireDigits(text, operation);
}
