#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// An amount in display form (at most four significant digits and a mark: every price and
// every shown balance) held as those digits and a count of zeros, for runs of sums,
// differences and comparisons that would otherwise read and write mark texts each time (the
// "最大" purchase does a hundred in a row). The results are exactly those of the text
// operations: Plus and Minus give StringMathShow::GetMarkStringAdd and GetMarkStringSub,
// Compare gives CompareTwoMarkString, and Show the display text. At the high marks a text is
// hundreds of letters and the number written out thousands of digits; here it is two words.
class MarkAmount {
public:
    MarkAmount() = default;  // zero

    // Reads a mark number; false (and `out` untouched) for one with more than four
    // significant digits, which is not in display form. Errors as MarkToNumberString.
    static bool Read(std::string_view markNumber, MarkAmount& out);

    // The display text ("1.234K"), as StringMathShow writes it.
    std::string Show() const;
    bool IsZero() const { return digits_ == 0; }

    // The exact sum and difference shown in display form (as the text operations truncate).
    // Minus gives false when `b` is larger (the text operation throws std::domain_error).
    MarkAmount Plus(const MarkAmount& b) const;
    bool Minus(const MarkAmount& b, MarkAmount& out) const;
    // -1, 0 or 1 as a is below, equal to or above b.
    static int Compare(const MarkAmount& a, const MarkAmount& b);

private:
    MarkAmount(std::uint64_t digits, std::size_t zeros);
    // The number of digits written out (0 for zero).
    std::size_t Length() const;
    // Keeps the first four digits of an exact value of digits x 10^zeros.
    static MarkAmount Truncated(std::uint64_t digits, std::size_t zeros);

    std::uint64_t digits_ = 0;  // below 10^4, no trailing zeros (they are counted in zeros_)
    std::size_t zeros_ = 0;
};
