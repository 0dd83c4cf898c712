#include "numbers/StringMath.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "numbers/DecimalDigits.h"
#include "numbers/DecimalLimbs.h"

namespace {

using u32 = std::uint32_t;
using u64 = std::uint64_t;
using Digits = DecimalDigits;
using Limbs = DecimalLimbs;

constexpr u64 kWordBase = 100000000;  // eight digits

// Products by a number of at most this many digits stream eight digits at a time.
constexpr std::size_t kShortFactorDigits = 10;

std::string TrimmedCopy(std::string_view digits) {
    if (digits.empty()) {
        return "0";
    }
    return std::string(digits);
}

// Index of the first significant digit of out[0 .. size) (the last one if all are zero).
std::size_t FirstSignificant(const char* out, std::size_t size) noexcept {
    std::size_t i = 0;
    while (i + 1 < size && out[i] == '0') {
        ++i;
    }
    return i;
}

// Results up to this many digits are written on the stack and copied out once; longer ones
// go straight into the string.
constexpr std::size_t kStackDigits = 192;

// Runs write(out) on `capacity` characters and returns out[write(out) .. capacity).
template <typename Write>
std::string WriteDigits(std::size_t capacity, Write write) {
    if (capacity <= kStackDigits) {
        char buf[kStackDigits];
        const std::size_t begin = write(buf);
        return std::string(buf + begin, capacity - begin);
    }
    std::string text(capacity, '0');
    const std::size_t begin = write(text.data());
    text.erase(0, begin);
    return text;
}

// out[0 .. na + 1) = a + b for validated operands without leading zeros, na ≥ nb ≥ 1;
// returns where the sum starts.
std::size_t AddInto(std::string_view a, std::string_view b, char* out) noexcept {
    const std::size_t na = a.size();
    const std::size_t nb = b.size();
    char* end = out + na + 1;
    const char* ba = a.data();
    const char* bb = b.data();
    const char* ea = ba + na;
    const char* eb = bb + nb;
    unsigned carry = 0;
    std::size_t i = 0;
    for (; i + 8 <= nb; i += 8) {
        const u64 s = Digits::AddWords(Digits::LoadWord(ba, ea - i, 8),
                                       Digits::LoadWord(bb, eb - i, 8), carry);
        Digits::StoreWord(end - i, s, 8);
    }
    // The rest of a, the last few digits of b included, until the carry dies out.
    while (i < na) {
        if (carry == 0 && i >= nb) {
            std::memcpy(out + 1, ba, na - i);
            break;
        }
        const std::size_t ka = std::min<std::size_t>(8, na - i);
        const std::size_t kb = i < nb ? std::min<std::size_t>(8, nb - i) : 0;
        const u64 s = Digits::AddWords(Digits::LoadWord(ba, ea - i, ka),
                                       Digits::LoadWord(bb, eb - i, kb), carry);
        if (ka < 8) {
            // The carry out of a short word lands in the first padding byte.
            carry = static_cast<unsigned>((s >> (8 * ka)) & 0xFF);
        }
        Digits::StoreWord(end - i, s, ka);
        i += ka;
    }
    out[0] = '1';
    return carry != 0 ? 0 : 1;
}

// a + b for validated operands without leading zeros (either may be empty).
std::string AddDigits(std::string_view a, std::string_view b) {
    if (a.size() < b.size()) {
        std::swap(a, b);
    }
    if (b.empty()) {
        return TrimmedCopy(a);
    }
    return WriteDigits(a.size() + 1, [&](char* out) { return AddInto(a, b, out); });
}

// out[0 .. na) = a − b for validated operands without leading zeros and a ≥ b; returns where
// the difference starts.
std::size_t SubInto(std::string_view a, std::string_view b, char* out) noexcept {
    const std::size_t na = a.size();
    const std::size_t nb = b.size();
    char* end = out + na;
    const char* ba = a.data();
    const char* bb = b.data();
    const char* ea = ba + na;
    const char* eb = bb + nb;
    unsigned borrow = 0;
    std::size_t i = 0;
    for (; i + 8 <= nb; i += 8) {
        const u64 s = Digits::SubWords(Digits::LoadWord(ba, ea - i, 8),
                                       Digits::LoadWord(bb, eb - i, 8), borrow);
        Digits::StoreWord(end - i, s, 8);
    }
    while (i < na) {
        if (borrow == 0 && i >= nb) {
            std::memcpy(out, ba, na - i);
            break;
        }
        const std::size_t ka = std::min<std::size_t>(8, na - i);
        const std::size_t kb = i < nb ? std::min<std::size_t>(8, nb - i) : 0;
        const u64 s = Digits::SubWords(Digits::LoadWord(ba, ea - i, ka),
                                       Digits::LoadWord(bb, eb - i, kb), borrow);
        Digits::StoreWord(end - i, s, ka);
        i += ka;
    }
    return FirstSignificant(out, na);
}

// a − b for validated operands without leading zeros and a ≥ b.
std::string SubDigits(std::string_view a, std::string_view b) {
    if (a.empty()) {
        return "0";
    }
    return WriteDigits(a.size(), [&](char* out) { return SubInto(a, b, out); });
}

int CompareDigits(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) {
        return a.size() > b.size() ? 1 : -1;
    }
    const int c = std::memcmp(a.data(), b.data(), a.size());
    return c > 0 ? 1 : (c < 0 ? -1 : 0);
}

u64 SmallValue(std::string_view digits) noexcept {
    u64 v = 0;
    for (const char c : digits) {
        v = v * 10 + static_cast<u64>(c - '0');
    }
    return v;
}

// out[0 .. 8 × (na div 8) + 24) = a × k for a without leading zeros and 2 ≤ k < 10^10,
// streaming eight digits at a time; returns where the product starts.
std::size_t MultiplyShortInto(std::string_view a, u64 k, char* out) noexcept {
    const std::size_t na = a.size();
    const std::size_t full = na / 8;
    const std::size_t rest = na % 8;
    char* w = out + full * 8 + 24;
    const char* ea = a.data() + na;
    u64 carry = 0;
    for (std::size_t c = 0; c < full; ++c) {
        const u64 v = Digits::Parse8(ea - 8 * (c + 1)) * k + carry;
        carry = v / kWordBase;
        w -= 8;
        Digits::Write8(w, static_cast<u32>(v % kWordBase));
    }
    const u64 top = (rest > 0 ? Digits::ParseN(a.data(), rest, na) : 0) * k + carry;
    Digits::Write8(w - 8, static_cast<u32>(top % kWordBase));
    Digits::Write8(w - 16, static_cast<u32>((top / kWordBase) % kWordBase));
    Digits::Write8(w - 24, static_cast<u32>(top / (kWordBase * kWordBase)));
    return FirstSignificant(out, full * 8 + 24);
}

std::string MultiplyShort(std::string_view a, u64 k) {
    return WriteDigits(a.size() / 8 * 8 + 24,
                       [&](char* out) { return MultiplyShortInto(a, k, out); });
}

std::string MultiplyDigits(std::string_view a, std::string_view b) {
    if (a.empty() || b.empty()) {
        return "0";
    }
    if (a.size() < b.size()) {
        std::swap(a, b);
    }
    if (b.size() <= kShortFactorDigits) {
        const u64 k = SmallValue(b);
        return k == 1 ? std::string(a) : MultiplyShort(a, k);
    }
    const std::size_t na = Limbs::LimbCount(a.size());
    const std::size_t nb = Limbs::LimbCount(b.size());
    Limbs::Buffer buf(2 * (na + nb));
    u32* la = buf.data();
    u32* lb = la + na;
    u32* lp = lb + nb;
    Limbs::FromDigits(a, la);
    Limbs::FromDigits(b, lb);
    Limbs::Multiply(la, na, lb, nb, lp);
    return Limbs::ToDigits(lp, na + nb);
}

bool IsPowerOfTen(std::string_view digits) noexcept {
    return !digits.empty() && digits[0] == '1' &&
           digits.find_first_not_of('0', 1) == std::string_view::npos;
}

// out[0 .. na) = floor(a / d) for a without leading zeros and 1 ≤ d < 10^8, eight digits at
// a time from the most significant end; returns where the quotient starts.
std::size_t DivideShortInto(std::string_view a, u32 d, char* out) noexcept {
    const std::size_t na = a.size();
    const std::size_t head = na % 8 == 0 ? 8 : na % 8;
    // The first word goes through an eight-digit slot because it may be shorter.
    const u64 first = Digits::ParseN(a.data(), head, na);
    char slot[8];
    Digits::Write8(slot, static_cast<u32>(first / d));
    std::memcpy(out, slot + (8 - head), head);
    u64 rem = first % d;
    for (std::size_t pos = head; pos < na; pos += 8) {
        const u64 v = rem * kWordBase + Digits::Parse8(a.data() + pos);
        Digits::Write8(out + pos, static_cast<u32>(v / d));
        rem = v % d;
    }
    return FirstSignificant(out, na);
}

std::string DivideShort(std::string_view a, u32 d) {
    return WriteDigits(a.size(), [&](char* out) { return DivideShortInto(a, d, out); });
}

std::string DivideDigits(std::string_view a, std::string_view b) {
    if (CompareDigits(a, b) < 0) {
        return "0";
    }
    if (IsPowerOfTen(b)) {
        return std::string(a.substr(0, a.size() - (b.size() - 1)));
    }
    if (b.size() <= 8) {
        return DivideShort(a, static_cast<u32>(SmallValue(b)));
    }
    const std::size_t na = Limbs::LimbCount(a.size());
    const std::size_t nb = Limbs::LimbCount(b.size());
    Limbs::Buffer buf(na + nb + (na - nb + 1));
    u32* la = buf.data();
    u32* lb = la + na;
    u32* lq = lb + nb;
    Limbs::FromDigits(a, la);
    Limbs::FromDigits(b, lb);
    Limbs::Divide(la, na, lb, nb, lq);
    return Limbs::ToDigits(lq, na - nb + 1);
}

// The largest run of factors starting at `from` (≤ to) whose product stays below 10^10, so
// one pass over the limbs multiplies by all of them.
u64 FactorRun(u64& from, u64 to) noexcept {
    constexpr u64 kLimit = 10000000000ULL;
    u64 m = 1;
    while (from <= to && from < kLimit / m) {
        m *= from;
        ++from;
    }
    return m;
}

void MultiplyInto(std::vector<u32>& limbs, u64 m) {
    u64 spill = Limbs::MultiplySmall(limbs.data(), limbs.size(), m);
    while (spill != 0) {
        limbs.push_back(static_cast<u32>(spill % kWordBase));
        spill /= kWordBase;
    }
}

std::string LimbsToDigits(const std::vector<u32>& limbs) {
    return Limbs::ToDigits(limbs.data(), limbs.size());
}

}  // namespace

std::string StringMath::GetStringAdd(std::string_view num1, std::string_view num2) {
    Digits::RequireDigits(num1, "GetStringAdd");
    Digits::RequireDigits(num2, "GetStringAdd");
    return AddDigits(Digits::SkipZeros(num1), Digits::SkipZeros(num2));
}

std::string StringMath::GetStringAdd(const std::vector<std::string>& num) {
    std::size_t longest = 0;
    for (const std::string& n : num) {
        Digits::RequireDigits(n, "GetStringAdd");
        longest = std::max(longest, Digits::SkipZeros(n).size());
    }
    if (num.size() <= 2) {
        return AddDigits(num.empty() ? std::string_view() : Digits::SkipZeros(num[0]),
                         num.size() < 2 ? std::string_view() : Digits::SkipZeros(num[1]));
    }
    // One pass per addend into 64-bit columns, which hold 1.8 × 10^11 addends before they
    // could overflow; the carries are settled once at the end.
    std::vector<u64> columns(Limbs::LimbCount(longest) + 1, 0);
    for (const std::string& n : num) {
        const std::string_view d = Digits::SkipZeros(n);
        std::size_t end = d.size();
        std::size_t k = 0;
        for (; end >= 8; end -= 8, ++k) {
            columns[k] += Digits::Parse8(d.data() + end - 8);
        }
        if (end > 0) {
            columns[k] += Digits::ParseN(d.data(), end, d.size());
        }
    }
    std::vector<u32> limbs;
    limbs.reserve(columns.size() + 2);
    u64 carry = 0;
    for (const u64 c : columns) {
        const u64 v = c + carry;
        limbs.push_back(static_cast<u32>(v % kWordBase));
        carry = v / kWordBase;
    }
    while (carry != 0) {
        limbs.push_back(static_cast<u32>(carry % kWordBase));
        carry /= kWordBase;
    }
    return LimbsToDigits(limbs);
}

std::optional<std::string> StringMath::GetStringSub(std::string_view num1, std::string_view num2) {
    Digits::RequireNonEmptyDigits(num1, "GetStringSub");
    Digits::RequireNonEmptyDigits(num2, "GetStringSub");
    if (num1.size() < num2.size()) {
        return std::nullopt;
    }
    const std::string_view a = Digits::SkipZeros(num1);
    const std::string_view b = Digits::SkipZeros(num2);
    if (CompareDigits(a, b) < 0) {
        return std::nullopt;
    }
    return SubDigits(a, b);
}

std::string StringMath::GetStringMultiply(std::string_view num1, std::string_view num2) {
    Digits::RequireDigits(num1, "GetStringMultiply");
    Digits::RequireDigits(num2, "GetStringMultiply");
    return MultiplyDigits(Digits::SkipZeros(num1), Digits::SkipZeros(num2));
}

std::string StringMath::GetStringMultiply(std::vector<std::string>& nums, bool isRecursion) {
    const std::size_t first = isRecursion && !nums.empty() ? 1 : 0;
    for (std::size_t i = first; i < nums.size(); ++i) {
        Digits::RequireDigits(nums[i], "GetStringMultiply");
    }
    std::string product = "1";
    for (std::size_t i = first; i < nums.size(); ++i) {
        product = MultiplyDigits(Digits::SkipZeros(product), Digits::SkipZeros(nums[i]));
    }
    nums.clear();
    return product;
}

std::string StringMath::GetStringDivide(std::string_view divisor, std::string_view dividend) {
    Digits::RequireNonEmptyDigits(divisor, "GetStringDivide");
    Digits::RequireNonEmptyDigits(dividend, "GetStringDivide");
    const std::string_view b = Digits::SkipZeros(dividend);
    if (b.empty()) {
        throw std::domain_error("GetStringDivide: division by zero");
    }
    return DivideDigits(Digits::SkipZeros(divisor), b);
}

int StringMath::CompareTwoStringNum(std::string_view num1, std::string_view num2) {
    if (num1.empty() || num2.empty()) {
        Digits::ThrowInvalid("CompareTwoStringNum", true);
    }
    // Leading zeros are digits, so skipping them first leaves the check complete.
    const std::string_view a = Digits::SkipZeros(num1);
    const std::string_view b = Digits::SkipZeros(num2);
    if (a.size() != b.size()) {
        Digits::RequireDigits(a, "CompareTwoStringNum");
        Digits::RequireDigits(b, "CompareTwoStringNum");
        return a.size() > b.size() ? 1 : -1;
    }
    bool valid = false;
    const int order = Digits::CompareEqualLength(a.data(), b.data(), a.size(), valid);
    if (!valid) {
        Digits::ThrowInvalid("CompareTwoStringNum", false);
    }
    return order;
}

std::string StringMath::GetListToString(std::vector<char>& cNum) {
    if (cNum.empty()) {
        return "0";
    }
    Digits::RequireDigits(std::string_view(cNum.data(), cNum.size()), "GetListToString");
    std::size_t zeros = 0;
    while (zeros + 1 < cNum.size() && cNum[zeros] == '0') {
        ++zeros;
    }
    cNum.erase(cNum.begin(), cNum.begin() + static_cast<std::ptrdiff_t>(zeros));
    return std::string(cNum.begin(), cNum.end());
}

std::string StringMath::GetFactorial(int num) {
    std::vector<u32> limbs{1};
    u64 next = 2;
    const u64 last = num > 1 ? static_cast<u64>(num) : 1;
    while (next <= last) {
        MultiplyInto(limbs, FactorRun(next, last));
    }
    return LimbsToDigits(limbs);
}

std::string StringMath::GetCombination(int total, int num) {
    // With n! = 1 for n ≤ 1, the quotient outside 0 ≤ num ≤ total is 1 when every factorial
    // involved is 1 and 0 otherwise (the denominator then outgrows the numerator).
    const std::int64_t t = total;
    const std::int64_t n = num;
    if (n < 0) {
        return t - n <= 1 ? "1" : "0";
    }
    if (n > t) {
        return n <= 1 ? "1" : "0";
    }
    // C(t, k) = Π (t − k + i) / i for i = 1 … k; every partial product is itself a binomial
    // coefficient times i!, so each division is exact.
    const std::int64_t k = std::min(n, t - n);
    std::vector<u32> limbs{1};
    for (std::int64_t i = 1; i <= k; ++i) {
        MultiplyInto(limbs, static_cast<u64>(t - k + i));
        Limbs::DivideSmall(limbs.data(), limbs.size(), static_cast<u32>(i));
        while (limbs.size() > 1 && limbs.back() == 0) {
            limbs.pop_back();
        }
    }
    return LimbsToDigits(limbs);
}
