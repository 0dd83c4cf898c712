#include "numbers/DecimalLimbs.h"

#include <algorithm>
#include <cstring>

#include "numbers/DecimalDigits.h"

namespace {

using u32 = std::uint32_t;
using u64 = std::uint64_t;
constexpr u32 kBase = DecimalLimbs::kBase;

// A quadratic column sum holds at most this many products of two limbs (each below 10^16)
// before the 64-bit accumulator could overflow; longer operands are cut into blocks.
constexpr std::size_t kColumnBlock = 1024;

// One limb of a sum or difference without branches: the carry (or borrow) is data, so
// random limbs cost no mispredictions.
inline u32 AddStep(u32 x, u32 y, u32& carry) noexcept {
    const u32 s = x + y + carry;
    carry = static_cast<u32>(s >= kBase);
    return s - carry * kBase;
}

inline u32 SubStep(u32 x, u32 y, u32& borrow) noexcept {
    const std::int64_t d = static_cast<std::int64_t>(x) - y - borrow;
    borrow = static_cast<u32>(d < 0);
    return static_cast<u32>(d + static_cast<std::int64_t>(borrow) * kBase);
}

// r[0 .. na) = a + b for na ≥ nb; returns the carry out (0 or 1).
u32 AddLimbs(const u32* a, std::size_t na, const u32* b, std::size_t nb, u32* r) noexcept {
    u32 carry = 0;
    std::size_t i = 0;
    for (; i < nb; ++i) {
        r[i] = AddStep(a[i], b[i], carry);
    }
    for (; i < na; ++i) {
        r[i] = AddStep(a[i], 0, carry);
    }
    return carry;
}

// a[0 .. na) += b[0 .. nb) for na ≥ nb; a carry out of the top limb is dropped (callers
// add only what fits).
void AddInPlace(u32* a, std::size_t na, const u32* b, std::size_t nb) noexcept {
    u32 carry = 0;
    std::size_t i = 0;
    for (; i < nb; ++i) {
        a[i] = AddStep(a[i], b[i], carry);
    }
    for (; carry != 0 && i < na; ++i) {
        a[i] = AddStep(a[i], 0, carry);
    }
}

// a[0 .. na) −= b[0 .. nb) for a ≥ b. Limbs of b beyond na must be zero.
void SubInPlace(u32* a, std::size_t na, const u32* b, std::size_t nb) noexcept {
    nb = std::min(nb, na);
    u32 borrow = 0;
    std::size_t i = 0;
    for (; i < nb; ++i) {
        a[i] = SubStep(a[i], b[i], borrow);
    }
    for (; borrow != 0 && i < na; ++i) {
        a[i] = SubStep(a[i], 0, borrow);
    }
}

std::size_t Trimmed(const u32* a, std::size_t n) noexcept {
    while (n > 0 && a[n - 1] == 0) {
        --n;
    }
    return n;
}

// Column-wise product for na ≥ nb, 1 ≤ nb ≤ kColumnBlock: out[0 .. na + nb).
void Columns(const u32* a, std::size_t na, const u32* b, std::size_t nb, u32* out) noexcept {
    u64 carry = 0;
    const std::size_t last = na + nb - 1;
    for (std::size_t k = 0; k < last; ++k) {
        const std::size_t lo = k >= nb ? k - nb + 1 : 0;
        const std::size_t hi = k < na ? k : na - 1;
        u64 acc = carry;
        const u32* bk = b + k;
        for (std::size_t i = lo; i <= hi; ++i) {
            acc += static_cast<u64>(a[i]) * bk[-static_cast<std::ptrdiff_t>(i)];
        }
        out[k] = static_cast<u32>(acc % kBase);
        carry = acc / kBase;
    }
    out[last] = static_cast<u32>(carry);
}

void Schoolbook(const u32* a, std::size_t na, const u32* b, std::size_t nb, u32* out) {
    if (na < nb) {
        std::swap(a, b);
        std::swap(na, nb);
    }
    if (nb <= kColumnBlock) {
        Columns(a, na, b, nb, out);
        return;
    }
    std::fill(out, out + na + nb, 0u);
    std::vector<u32> part(na + kColumnBlock);
    for (std::size_t off = 0; off < nb; off += kColumnBlock) {
        const std::size_t len = std::min(kColumnBlock, nb - off);
        Columns(a, na, b + off, len, part.data());
        AddInPlace(out + off, na + nb - off, part.data(), na + len);
    }
}

// out[0 .. na + nb) = a × b by Karatsuba splits down to the column method. `scratch` holds
// at least 6 × (na + nb) + 64 limbs.
void Karatsuba(const u32* a, std::size_t na, const u32* b, std::size_t nb, u32* out, u32* scratch) {
    if (na < nb) {
        std::swap(a, b);
        std::swap(na, nb);
    }
    if (nb < DecimalLimbs::kKaratsubaThreshold) {
        Columns(a, na, b, nb, out);
        return;
    }
    if (na >= 2 * nb) {
        // Lopsided: multiply b by nb-limb slices of a and add the slices in place.
        std::fill(out, out + na + nb, 0u);
        u32* part = scratch;
        for (std::size_t off = 0; off < na; off += nb) {
            const std::size_t len = std::min(nb, na - off);
            Karatsuba(a + off, len, b, nb, part, scratch + 2 * nb);
            AddInPlace(out + off, na + nb - off, part, len + nb);
        }
        return;
    }
    // a = a1·B^m + a0, b = b1·B^m + b0 with b1 non-empty since nb > na / 2 ≥ m.
    const std::size_t m = na / 2;
    const u32* a0 = a;
    const u32* a1 = a + m;
    const std::size_t la1 = na - m;
    const u32* b0 = b;
    const u32* b1 = b + m;
    const std::size_t lb1 = nb - m;

    Karatsuba(a0, m, b0, m, out, scratch);
    Karatsuba(a1, la1, b1, lb1, out + 2 * m, scratch);

    const std::size_t lsa = la1 + 1;
    const std::size_t lsb = std::max(m, lb1) + 1;
    u32* sa = scratch;
    u32* sb = sa + lsa;
    u32* z1 = sb + lsb;
    const std::size_t lz1 = lsa + lsb;
    sa[la1] = AddLimbs(a1, la1, a0, m, sa);
    if (lb1 >= m) {
        sb[lb1] = AddLimbs(b1, lb1, b0, m, sb);
    } else {
        sb[m] = AddLimbs(b0, m, b1, lb1, sb);
    }
    Karatsuba(sa, lsa, sb, lsb, z1, z1 + lz1);
    // z1 = (a0 + a1)(b0 + b1) − a0·b0 − a1·b1 = a0·b1 + a1·b0, which is not negative.
    SubInPlace(z1, lz1, out, 2 * m);
    SubInPlace(z1, lz1, out + 2 * m, la1 + lb1);
    const std::size_t used = Trimmed(z1, lz1);
    AddInPlace(out + m, na + nb - m, z1, std::min(used, na + nb - m));
}

}  // namespace

void DecimalLimbs::FromDigits(std::string_view digits, std::uint32_t* out) noexcept {
    const char* p = digits.data();
    std::size_t end = digits.size();
    std::size_t k = 0;
    for (; end >= kDigitsPerLimb; end -= kDigitsPerLimb, ++k) {
        out[k] = DecimalDigits::Parse8(p + end - kDigitsPerLimb);
    }
    if (end > 0) {
        out[k] = DecimalDigits::ParseN(p, end, digits.size());
    }
}

std::string DecimalLimbs::ToDigits(const std::uint32_t* limbs, std::size_t n) {
    n = Trimmed(limbs, n);
    if (n == 0) {
        return "0";
    }
    const u32 top = limbs[n - 1];
    const std::size_t topDigits = DecimalDigits::DigitCount(top);
    std::string text(topDigits + kDigitsPerLimb * (n - 1), '0');
    char* p = text.data();
    DecimalDigits::WriteBackward(p + topDigits, top);
    p += topDigits;
    for (std::size_t k = n - 1; k-- > 0; p += kDigitsPerLimb) {
        DecimalDigits::Write8(p, limbs[k]);
    }
    return text;
}

void DecimalLimbs::Multiply(const std::uint32_t* a, std::size_t na, const std::uint32_t* b,
                            std::size_t nb, std::uint32_t* out) {
    if (std::min(na, nb) < kKaratsubaThreshold) {
        Schoolbook(a, na, b, nb, out);
        return;
    }
    std::vector<u32> scratch(6 * (na + nb) + 64);
    Karatsuba(a, na, b, nb, out, scratch.data());
}

void DecimalLimbs::MultiplySchoolbook(const std::uint32_t* a, std::size_t na,
                                      const std::uint32_t* b, std::size_t nb, std::uint32_t* out) {
    Schoolbook(a, na, b, nb, out);
}

std::uint64_t DecimalLimbs::MultiplySmall(std::uint32_t* a, std::size_t n,
                                          std::uint64_t m) noexcept {
    u64 carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const u64 v = a[i] * m + carry;
        a[i] = static_cast<u32>(v % kBase);
        carry = v / kBase;
    }
    return carry;
}

std::uint64_t DecimalLimbs::DivideSmall(std::uint32_t* a, std::size_t n, std::uint32_t d) noexcept {
    u64 rem = 0;
    for (std::size_t i = n; i-- > 0;) {
        const u64 v = rem * kBase + a[i];
        a[i] = static_cast<u32>(v / d);
        rem = v % d;
    }
    return rem;
}

void DecimalLimbs::Divide(const std::uint32_t* u, std::size_t nu, const std::uint32_t* v,
                          std::size_t nv, std::uint32_t* q) {
    // Long division on limbs with the divisor scaled so its top limb is at least B / 2,
    // which keeps every estimated quotient limb at most two above the true one.
    const u32 scale = kBase / (v[nv - 1] + 1);
    Buffer unBuf(nu + 1);
    Buffer vnBuf(nv);
    u32* un = unBuf.data();
    u32* vn = vnBuf.data();
    std::copy(u, u + nu, un);
    un[nu] = static_cast<u32>(MultiplySmall(un, nu, scale));
    std::copy(v, v + nv, vn);
    MultiplySmall(vn, nv, scale);
    const u64 vTop = vn[nv - 1];
    const u64 vNext = vn[nv - 2];

    for (std::size_t j = nu - nv + 1; j-- > 0;) {
        const u64 num = static_cast<u64>(un[j + nv]) * kBase + un[j + nv - 1];
        u64 qhat = num / vTop;
        u64 rhat = num % vTop;
        while (qhat >= kBase || qhat * vNext > rhat * kBase + un[j + nv - 2]) {
            --qhat;
            rhat += vTop;
            if (rhat >= kBase) {
                break;
            }
        }
        std::int64_t borrow = 0;
        u64 carry = 0;
        for (std::size_t i = 0; i < nv; ++i) {
            const u64 p = qhat * vn[i] + carry;
            carry = p / kBase;
            std::int64_t t = static_cast<std::int64_t>(un[i + j]) -
                             static_cast<std::int64_t>(p % kBase) - borrow;
            borrow = t < 0 ? 1 : 0;
            un[i + j] = static_cast<u32>(t + borrow * static_cast<std::int64_t>(kBase));
        }
        const std::int64_t top =
            static_cast<std::int64_t>(un[j + nv]) - static_cast<std::int64_t>(carry) - borrow;
        if (top < 0) {
            // The estimate was one too large: add the divisor back once.
            --qhat;
            u32 c = 0;
            for (std::size_t i = 0; i < nv; ++i) {
                const u32 s = un[i + j] + vn[i] + c;
                c = s >= kBase ? 1 : 0;
                un[i + j] = c != 0 ? s - kBase : s;
            }
            un[j + nv] = static_cast<u32>((top + static_cast<std::int64_t>(kBase) + c) % kBase);
        } else {
            un[j + nv] = static_cast<u32>(top);
        }
        q[j] = static_cast<u32>(qhat);
    }
}
