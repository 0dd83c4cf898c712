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

// Removes leading zeros in place, keeping at least one digit.
void Normalise(std::string& text) {
    std::size_t zeros = 0;
    while (zeros + 1 < text.size() && text[zeros] == '0') {
        ++zeros;
    }
    if (zeros > 0) {
        text.erase(0, zeros);
    }
}

// a + b for validated operands without leading zeros (either may be empty).
std::string AddDigits(std::string_view a, std::string_view b) {
    if (a.size() < b.size()) {
        std::swap(a, b);
    }
    if (b.empty()) {
        return TrimmedCopy(a);
    }
    const std::size_t na = a.size();
    const std::size_t nb = b.size();
    std::string sum(na + 1, '0');
    char* out = sum.data() + na + 1;
    const char* ea = a.data() + na;
    const char* eb = b.data() + nb;
    unsigned carry = 0;
    std::size_t i = 0;
    for (; i + 8 <= nb; i += 8) {
        const u64 s =
            Digits::AddWords(Digits::LoadWord(ea - i, 8), Digits::LoadWord(eb - i, 8), carry);
        Digits::StoreWord(out - i, s, 8);
    }
    // The rest of a, the last few digits of b included, until the carry dies out.
    while (i < na) {
        if (carry == 0 && i >= nb) {
            std::memcpy(sum.data() + 1, a.data(), na - i);
            i = na;
            break;
        }
        const std::size_t ka = std::min<std::size_t>(8, na - i);
        const std::size_t kb = i < nb ? std::min<std::size_t>(8, nb - i) : 0;
        u64 s = Digits::AddWords(Digits::LoadWord(ea - i, ka), Digits::LoadWord(eb - i, kb), carry);
        if (ka < 8) {
            // The carry out of a short word lands in the first padding byte.
            carry = static_cast<unsigned>((s >> (8 * ka)) & 0xFF);
        }
        Digits::StoreWord(out - i, s, ka);
        i += ka;
    }
    if (carry != 0) {
        sum[0] = '1';
    } else {
        sum.erase(0, 1);
    }
    return sum;
}

// a − b for validated operands without leading zeros and a ≥ b.
std::string SubDigits(std::string_view a, std::string_view b) {
    const std::size_t na = a.size();
    const std::size_t nb = b.size();
    if (na == 0) {
        return "0";
    }
    std::string diff(na, '0');
    char* out = diff.data() + na;
    const char* ea = a.data() + na;
    const char* eb = b.data() + nb;
    unsigned borrow = 0;
    std::size_t i = 0;
    for (; i + 8 <= nb; i += 8) {
        const u64 s =
            Digits::SubWords(Digits::LoadWord(ea - i, 8), Digits::LoadWord(eb - i, 8), borrow);
        Digits::StoreWord(out - i, s, 8);
    }
    while (i < na) {
        if (borrow == 0 && i >= nb) {
            std::memcpy(diff.data(), a.data(), na - i);
            break;
        }
        const std::size_t ka = std::min<std::size_t>(8, na - i);
        const std::size_t kb = i < nb ? std::min<std::size_t>(8, nb - i) : 0;
        const u64 s =
            Digits::SubWords(Digits::LoadWord(ea - i, ka), Digits::LoadWord(eb - i, kb), borrow);
        Digits::StoreWord(out - i, s, ka);
        i += ka;
    }
    Normalise(diff);
    return diff;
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

// a × k for a without leading zeros and 2 ≤ k < 10^10, streaming eight digits at a time.
std::string MultiplyShort(std::string_view a, u64 k) {
    const std::size_t na = a.size();
    const std::size_t full = na / 8;
    const std::size_t rest = na % 8;
    std::string product(full * 8 + 24, '0');
    char* out = product.data() + product.size();
    const char* ea = a.data() + na;
    u64 carry = 0;
    for (std::size_t c = 0; c < full; ++c) {
        const u64 v = Digits::Parse8(ea - 8 * (c + 1)) * k + carry;
        carry = v / kWordBase;
        out -= 8;
        Digits::Write8(out, static_cast<u32>(v % kWordBase));
    }
    const u64 top = (rest > 0 ? Digits::ParseN(a.data(), rest) : 0) * k + carry;
    Digits::Write8(out - 8, static_cast<u32>(top % kWordBase));
    Digits::Write8(out - 16, static_cast<u32>((top / kWordBase) % kWordBase));
    Digits::Write8(out - 24, static_cast<u32>(top / (kWordBase * kWordBase)));
    Normalise(product);
    return product;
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

// floor(a / d) for a without leading zeros and 1 ≤ d < 10^8, eight digits at a time.
std::string DivideShort(std::string_view a, u32 d) {
    const std::size_t na = a.size();
    const std::size_t head = na % 8 == 0 ? 8 : na % 8;
    std::string quotient(head + (na - head), '0');
    char* out = quotient.data();
    u64 rem = 0;
    std::size_t pos = 0;
    std::size_t take = head;
    // The first word is written with leading zeros into an eight-digit slot before the text.
    char first[8];
    {
        const u64 v = Digits::ParseN(a.data(), take);
        Digits::Write8(first, static_cast<u32>(v / d));
        rem = v % d;
        std::memcpy(out, first + (8 - take), take);
        pos = take;
    }
    for (; pos < na; pos += 8) {
        const u64 v = rem * kWordBase + Digits::Parse8(a.data() + pos);
        Digits::Write8(out + pos, static_cast<u32>(v / d));
        rem = v % d;
    }
    Normalise(quotient);
    return quotient;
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
            columns[k] += Digits::ParseN(d.data(), end);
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
    Digits::RequireNonEmptyDigits(num1, "CompareTwoStringNum");
    Digits::RequireNonEmptyDigits(num2, "CompareTwoStringNum");
    return CompareDigits(Digits::SkipZeros(num1), Digits::SkipZeros(num2));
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
