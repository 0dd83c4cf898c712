#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Exact arithmetic on decimal strings: every coin and seed amount of the farm is a text of
// digits ("0" to "9", most significant first) because amounts outgrow any machine integer.
//
// Operands may carry leading zeros (read as the same number); every result is normalised
// (no leading zeros, zero is "0"). A character that is not a digit, or an empty operand where
// digits are needed, throws std::invalid_argument; division by zero throws std::domain_error.
// Nothing is written or changed when an operation throws.
//
// Internally the numbers travel as eight-digit words and base 10^8 limbs, so the results are
// those of schoolbook digit loops at a small fraction of their cost.
class StringMath {
public:
    StringMath() = delete;

    // num1 + num2. An empty text reads as zero.
    static std::string GetStringAdd(std::string_view num1, std::string_view num2);

    // The sum of every element ("0" for an empty list). Empty elements read as zero.
    static std::string GetStringAdd(const std::vector<std::string>& num);

    // num1 − num2, or no value when that would be negative. Both need at least one digit.
    // The subtrahend is expected without leading zeros: a num2 with more characters than
    // num1 gives no value whatever its digits.
    static std::optional<std::string> GetStringSub(std::string_view num1, std::string_view num2);

    // num1 × num2. An empty text reads as zero.
    static std::string GetStringMultiply(std::string_view num1, std::string_view num2);

    // The product of the list's elements ("1" when there are none). With isRecursion true the
    // first element is left out. The list is empty afterwards (unchanged if this throws).
    static std::string GetStringMultiply(std::vector<std::string>& nums, bool isRecursion);

    // floor(divisor ÷ dividend): `divisor` is the number that is divided and `dividend` the
    // number it is divided by, so GetStringDivide("100", "7") is "14". Both need digits; a
    // zero `dividend` throws std::domain_error.
    static std::string GetStringDivide(std::string_view divisor, std::string_view dividend);

    // 1 if num1 > num2, −1 if num1 < num2, 0 if equal. Both need at least one digit.
    static int CompareTwoStringNum(std::string_view num1, std::string_view num2);

    // The digit list as a normalised decimal string; an empty list gives "0". Leading "0"
    // elements are removed from the caller's list itself (keeping at least one).
    static std::string GetListToString(std::vector<char>& cNum);

    // num! ("1" for num ≤ 0).
    static std::string GetFactorial(int num);

    // total! ÷ (num! × (total − num)!), rounded down, with n! = 1 for n ≤ 0: the number of
    // ways to choose num of total when 0 ≤ num ≤ total.
    static std::string GetCombination(int total, int num);
};
