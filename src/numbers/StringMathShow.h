#pragma once

#include <array>
#include <climits>
#include <cstddef>
#include <string>
#include <string_view>

// Mark notation: amounts shown as at most four significant digits and a unit mark (1.234K,
// 56.78M, 3.000aa), and arithmetic directly on such mark numbers.
//
// Mark index i stands for 10^(3i): 0 is no mark, 1 "K", 2 "M", 3 "B", 4 "T", then aa, bb …
// zz (5 … 30), aaa … zzz (31 … 56), aaaa … without end. Marks are case-sensitive.
// A mark number is a numeric part (digits with at most one ".") followed by its mark; its
// value is the numeric part times the mark's factor, with decimals the mark cannot hold cut
// off. The display form truncates, never rounds, and keeps trailing zeros (1.000K).
//
// Errors: a mark that is not in the sequence (a lower-case k, ab, a stray "-" or space)
// throws std::invalid_argument, as does a non-digit in a decimal string and a numeric part
// that cannot be read. A subtraction whose result would be negative and a division by zero
// throw std::domain_error.
class StringMathShow {
public:
    StringMathShow() = delete;

    // The highest mark index handled: its zero count, 3 × index, still fits an int.
    static constexpr int kMaxMarkIndex = INT_MAX / 3;

    // The 26 one-letter texts "a" … "z" that the letter marks are made of.
    static const std::array<std::string, 26>& markUnitList();

    // The mark text of `index` (0 … kMaxMarkIndex; otherwise std::invalid_argument).
    static std::string GetMarkByIndex(int index);

    // The display form of a decimal string: 1234 → "1.234K", 10000 → "10.00K". The input is
    // taken as it is (expected without leading zeros); the empty text gives the empty text.
    static std::string NumberToMarkString(std::string_view number);

    // The index of a mark text ("" → 0, "T" → 4, "aaa" → 31), read from its letters.
    static int MarkToIndex(std::string_view mark);

    // 3 × MarkToIndex(mark): the number of zeros the mark stands for.
    static int MarkToZeroCount(std::string_view mark);

    // The mark's factor as a decimal string: "1" followed by MarkToZeroCount(mark) zeros.
    static std::string MarkToNumber(std::string_view mark);

    // The value of a mark number as a decimal string, truncated to an integer: "1.5K" →
    // "1500", "1.2345K" → "1234", "0.5" → "0". The numeric part is the text without its
    // letters and the mark is the text without its digits and points, wherever they stand.
    static std::string MarkToNumberString(std::string_view markNumber);

    // Whether a text from a table can stand as a price: a mark of the sequence, a numeric
    // part with digits, and a value MarkToNumberString can read ("1.5K", "5"; not "ab", "K").
    static bool IsMarkNumber(std::string_view markNumber);

    // The same value in display form: "1500K" → "1.500M".
    static std::string MarkStringToRule(std::string_view markNumber);

    // The text without its digits and points (the mark of a mark number).
    static std::string GetUnitMarkByMarkNumber(std::string_view markNumber);

    // The text without its letters a–z and A–Z (the numeric part of a mark number).
    static std::string GetUnitNumberByMarkNumber(std::string_view markNumber);

    // The mark whose index is the sum of both indices: "K" and "M" give "B".
    static std::string GetMarkMultiply(std::string_view mark1, std::string_view mark2);

    // The value of a mark number as its significant digits with the count of zeros after
    // them ("1.5K" gives "15" and 2, "0.5" gives "" and 0: zero); errors as
    // MarkToNumberString. With ShowDigits, for code that reads amounts once and works on them.
    static std::string SignificantDigits(std::string_view markNumber, std::size_t& zeros);
    // The display form of the number written `digits` followed by `zeros` zeros ("0" when the
    // digits are empty or all zero); std::invalid_argument beyond the highest mark.
    static std::string ShowDigits(std::string_view digits, std::size_t zeros);

    // Sum, difference, integer quotient (first operand first) through exact decimal strings,
    // each in display form.
    static std::string GetMarkStringAdd(std::string_view markNum1, std::string_view markNum2);
    static std::string GetMarkStringSub(std::string_view markNum1, std::string_view markNum2);
    static std::string GetMarkStringDivide(std::string_view markNum1, std::string_view markNum2);

    // The product in display form, computed on the numeric parts as 32-bit floats: each is
    // read as a float, the two are multiplied in float, the product is written with
    // FloatToText and the marks' indices are added. "1.5K" × "2M" → "3.000B", "2.5" × "3.3"
    // → "8". A numeric part without digits, or one beyond the float range, throws
    // std::invalid_argument; a product that overflows the float range std::domain_error.
    static std::string GetMarkStringMultiply(std::string_view markNum1, std::string_view markNum2);

    // 1, 0 or −1 as the values of the two mark numbers compare ("1.5K" equals "1500").
    static int CompareTwoMarkString(std::string_view markNum1, std::string_view markNum2);

    // The game's float text, used wherever a float becomes (part of) a mark number: the
    // float's exact value rounded to seven significant digits (ties to even), trailing zeros
    // after the point and a bare point dropped: 11, 0.9, 0.75, 8.25, 1.050124. Within
    // 10^-4 ≤ |value| < 10^7 this is exactly printf's "%.7g". Outside that range, where
    // "%.7g" would switch to an exponent that no mark number can carry, the same seven digits
    // are written out in plain positions (12345678 → "12345680", 0.00001234 → "0.00001234").
    // Negative values start with "-" (−0 gives "-0"); NaN and infinities give "nan", "inf"
    // and "-inf", which no mark-number operation accepts.
    static std::string FloatToText(float value);

    // Fixed point with exactly eight decimals, the float's exact value rounded (ties to
    // even), as printf's "%.8f": 0.25 → "0.25000000", 1 / 3 → "0.33333334". Used for a
    // field's periods per second. NaN and infinities give "nan", "inf", "-inf".
    static std::string FloatToFixed8(float value);

private:
    // The letter mark of index k + 5: letter k mod 26, written k div 26 + 2 times.
    static std::string CombinMarkByIndex(int k);

    // The mark of a number with `digits` digits: index (digits − 1) div 3, none for 0.
    static std::string GetMarkByDigits(std::size_t digits);
};
