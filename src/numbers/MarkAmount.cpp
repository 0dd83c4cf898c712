#include "numbers/MarkAmount.h"

#include <algorithm>
#include <utility>

#include "numbers/StringMathShow.h"

namespace {

std::size_t DigitCount(std::uint64_t v) {
    std::size_t n = 0;
    for (; v != 0; v /= 10) {
        ++n;
    }
    return n;
}

std::uint64_t Pow10(std::size_t n) {
    std::uint64_t p = 1;
    while (n-- > 0) {
        p *= 10;
    }
    return p;
}

}  // namespace

MarkAmount::MarkAmount(std::uint64_t digits, std::size_t zeros) : digits_(digits), zeros_(zeros) {
    if (digits_ == 0) {
        zeros_ = 0;
    }
    while (digits_ != 0 && digits_ % 10 == 0) {
        digits_ /= 10;
        ++zeros_;
    }
}

bool MarkAmount::Read(std::string_view markNumber, MarkAmount& out) {
    std::size_t zeros = 0;
    std::string digits = StringMathShow::SignificantDigits(markNumber, zeros);
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++zeros;
    }
    if (digits.size() > 4) {
        return false;
    }
    std::uint64_t value = 0;
    for (const char c : digits) {
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    out = MarkAmount(value, zeros);
    return true;
}

std::string MarkAmount::Show() const {
    return StringMathShow::ShowDigits(std::to_string(digits_), zeros_);
}

std::size_t MarkAmount::Length() const {
    return digits_ == 0 ? 0 : DigitCount(digits_) + zeros_;
}

MarkAmount MarkAmount::Truncated(std::uint64_t digits, std::size_t zeros) {
    const std::size_t n = DigitCount(digits);
    if (n > 4) {
        digits /= Pow10(n - 4);
        zeros += n - 4;
    }
    return MarkAmount(digits, zeros);
}

int MarkAmount::Compare(const MarkAmount& a, const MarkAmount& b) {
    const std::size_t la = a.Length(), lb = b.Length();
    if (la != lb) {
        return la > lb ? 1 : -1;
    }
    if (la == 0) {
        return 0;
    }
    // Equal lengths: the zero counts differ by at most three places.
    const std::size_t base = std::min(a.zeros_, b.zeros_);
    const std::uint64_t x = a.digits_ * Pow10(a.zeros_ - base);
    const std::uint64_t y = b.digits_ * Pow10(b.zeros_ - base);
    return x == y ? 0 : (x > y ? 1 : -1);
}

// As the text operations, the result shows only its first four digits and its length. With the
// larger operand d x 10^z, a smaller one below 10^(z - 4) lies four places under d's last digit
// at least: the places after d read 0000 in a sum and 9999 in a difference whatever it is, so
// it stands in as 10^(z - 5). Then the zero counts lie within nine places of each other and the
// exact sum of the aligned digits fits a machine word.
MarkAmount MarkAmount::Plus(const MarkAmount& b) const {
    const MarkAmount* big = this;
    const MarkAmount* small = &b;
    if (small->Length() > big->Length()) {
        std::swap(big, small);
    }
    if (small->IsZero()) {
        return *big;
    }
    MarkAmount standIn;
    if (big->zeros_ >= 4 && small->Length() + 4 <= big->zeros_) {
        standIn = MarkAmount(1, big->zeros_ - 5);
        small = &standIn;
    }
    const std::size_t base = std::min(big->zeros_, small->zeros_);
    return Truncated(
        big->digits_ * Pow10(big->zeros_ - base) + small->digits_ * Pow10(small->zeros_ - base),
        base);
}

bool MarkAmount::Minus(const MarkAmount& b, MarkAmount& out) const {
    if (Compare(*this, b) < 0) {
        return false;
    }
    if (b.IsZero()) {
        out = *this;
        return true;
    }
    const MarkAmount* small = &b;
    MarkAmount standIn;
    if (zeros_ >= 4 && small->Length() + 4 <= zeros_) {
        standIn = MarkAmount(1, zeros_ - 5);
        small = &standIn;
    }
    const std::size_t base = std::min(zeros_, small->zeros_);
    out = Truncated(digits_ * Pow10(zeros_ - base) - small->digits_ * Pow10(small->zeros_ - base),
                    base);
    return true;
}
