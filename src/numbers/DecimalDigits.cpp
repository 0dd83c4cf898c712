#include "numbers/DecimalDigits.h"

#include <stdexcept>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VELMORA_AVX2_PATH 1
#endif

namespace {

#if defined(VELMORA_AVX2_PATH)
// Long texts are checked 32 bytes at a time where the processor has AVX2 (chosen at run
// time, so the build still runs on any x86-64).
constexpr std::size_t kWideFrom = 128;

bool HasAvx2() noexcept {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

__attribute__((target("avx2"))) __m256i Bad32(const char* q) noexcept {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q));
    return _mm256_subs_epu8(_mm256_sub_epi8(v, _mm256_set1_epi8('0')), _mm256_set1_epi8(9));
}

__attribute__((target("avx2"))) bool AllDigitsWide(const char* p, std::size_t n) noexcept {
    __m256i acc = Bad32(p + n - 32);
    for (std::size_t i = 0; i + 32 <= n; i += 32) {
        acc = _mm256_or_si256(acc, Bad32(p + i));
    }
    return _mm256_testz_si256(acc, acc) != 0;
}

// Both texts checked in one pass; `equal` tells whether they are byte for byte the same.
__attribute__((target("avx2"))) bool BothDigitsWide(const char* a, const char* b, std::size_t n,
                                                    bool& equal) noexcept {
    __m256i bad = _mm256_or_si256(Bad32(a + n - 32), Bad32(b + n - 32));
    __m256i diff =
        _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + n - 32)),
                         _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + n - 32)));
    for (std::size_t i = 0; i + 32 <= n; i += 32) {
        const __m256i va = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
        const __m256i vb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
        const __m256i zero = _mm256_set1_epi8('0');
        const __m256i nine = _mm256_set1_epi8(9);
        bad = _mm256_or_si256(bad, _mm256_subs_epu8(_mm256_sub_epi8(va, zero), nine));
        bad = _mm256_or_si256(bad, _mm256_subs_epu8(_mm256_sub_epi8(vb, zero), nine));
        diff = _mm256_or_si256(diff, _mm256_xor_si256(va, vb));
    }
    equal = _mm256_testz_si256(diff, diff) != 0;
    return _mm256_testz_si256(bad, bad) != 0;
}
#endif

}  // namespace

bool DecimalDigits::AllDigitsLong(std::string_view text) noexcept {
    const char* p = text.data();
    const std::size_t n = text.size();
#if defined(VELMORA_AVX2_PATH)
    if (n >= kWideFrom && HasAvx2()) {
        return AllDigitsWide(p, n);
    }
#endif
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
#if defined(VELMORA_AVX2_PATH)
    if (n >= kWideFrom && HasAvx2()) {
        bool equal = false;
        valid = BothDigitsWide(a, b, n, equal);
        if (equal) {
            return 0;
        }
        const int c = std::memcmp(a, b, n);
        return c > 0 ? 1 : -1;
    }
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_set1_epi8('0');
    const __m128i nine = _mm_set1_epi8(9);
    __m128i badA = _mm_subs_epu8(
        _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + n - 16)), zero), nine);
    __m128i badB = _mm_subs_epu8(
        _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b + n - 16)), zero), nine);
    __m128i diff = _mm_setzero_si128();
    for (std::size_t i = 0; i + 16 <= n; i += 16) {
        const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        badA = _mm_or_si128(badA, _mm_subs_epu8(_mm_sub_epi8(va, zero), nine));
        badB = _mm_or_si128(badB, _mm_subs_epu8(_mm_sub_epi8(vb, zero), nine));
        diff = _mm_or_si128(diff, _mm_xor_si128(va, vb));
    }
    valid =
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(badA, badB), _mm_setzero_si128())) == 0xFFFF;
    // Equal texts (the common case for a price that is exactly affordable) end here.
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(diff, _mm_setzero_si128())) == 0xFFFF &&
        std::memcmp(a + n - 16, b + n - 16, 16) == 0) {
        return 0;
    }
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
