#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Arithmetic on non-negative integers held as base 10^8 limbs, least significant first.
// A limb is exactly eight decimal digits, so converting from and to decimal strings is a
// linear pass with no division; this is what makes the decimal-string operations cheap.
class DecimalLimbs {
public:
    static constexpr std::uint32_t kBase = 100000000;
    static constexpr std::size_t kDigitsPerLimb = 8;

    // Limb storage that lives on the stack for numbers up to about two thousand digits.
    class Buffer {
    public:
        explicit Buffer(std::size_t size) : size_(size) {
            // Not cleared: every user writes each limb before reading it.
            if (size > inline_.size()) {
                heap_.resize(size);
            }
        }
        Buffer(const Buffer&) = delete;
        Buffer& operator=(const Buffer&) = delete;
        std::uint32_t* data() noexcept { return heap_.empty() ? inline_.data() : heap_.data(); }
        std::size_t size() const noexcept { return size_; }

    private:
        std::size_t size_;
        std::array<std::uint32_t, 256> inline_;
        std::vector<std::uint32_t> heap_;
    };

    static std::size_t LimbCount(std::size_t digitCount) noexcept { return (digitCount + 7) / 8; }

    // Fills out[0 .. LimbCount(digits.size())) from digit characters (validated by the caller).
    static void FromDigits(std::string_view digits, std::uint32_t* out) noexcept;

    // The decimal string of limbs[0 .. n), without leading zeros; "0" when all are zero.
    static std::string ToDigits(const std::uint32_t* limbs, std::size_t n);

    // out[0 .. na + nb) = a × b. out must not overlap the operands.
    static void Multiply(const std::uint32_t* a, std::size_t na, const std::uint32_t* b,
                         std::size_t nb, std::uint32_t* out);

    // The same product by the plain quadratic method only (kept for measuring the split).
    static void MultiplySchoolbook(const std::uint32_t* a, std::size_t na, const std::uint32_t* b,
                                   std::size_t nb, std::uint32_t* out);

    // a[0 .. n) ×= m in place (m below 1.8 × 10^11); returns what spills over the top limb.
    static std::uint64_t MultiplySmall(std::uint32_t* a, std::size_t n, std::uint64_t m) noexcept;

    // a[0 .. n) /= d in place (d from 1 to 2^32 − 1); returns the remainder.
    static std::uint64_t DivideSmall(std::uint32_t* a, std::size_t n, std::uint32_t d) noexcept;

    // q[0 .. nu − nv + 1) = floor(u / v) for v[nv − 1] ≠ 0, 2 ≤ nv ≤ nu.
    static void Divide(const std::uint32_t* u, std::size_t nu, const std::uint32_t* v,
                       std::size_t nv, std::uint32_t* q);

    // Below this many limbs in the shorter operand a product is done by the quadratic method.
    static constexpr std::size_t kKaratsubaThreshold = 40;
};
