/*
 * Does whole-number arithmetic on non-negative decimal strings, digit by digit, with no limit but
 * memory. The operations build on each other: multiplication forms shifted partial products and
 * sums them by addition, division finds quotient digits by multiplying, comparing and subtracting,
 * and combinations divide products of factorials. Nothing is kept between calls. Leading zeros are
 * removed from results, so zero comes out as "0".
 */
#include "LiteralStringMath.h"

#include <stdexcept>

namespace {

int ToDigit(char c) {
    if (c < '0' || c > '9') {
        throw std::invalid_argument("not a digit");
    }
    return c - '0';
}

std::vector<char> ToList(const std::string& s) {
    return std::vector<char>(s.begin(), s.end());
}

// Rejects only the empty string; other characters are caught by ToDigit when a digit is converted.
void RequireDigits(const std::string& s) {
    if (s.empty()) {
        throw std::invalid_argument("empty operand");
    }
}

}  // namespace

int LiteralStringMath::CompareTwoStringNum(const std::string& num1, const std::string& num2) {
    RequireDigits(num1);
    RequireDigits(num2);
    std::vector<char> a = ToList(num1);
    std::vector<char> b = ToList(num2);
    // Leading zeros must go before lengths are compared, since afterwards the longer number is the
    // larger. "007" against "12" becomes "7" against "12" and gives -1. The last digit is kept, so
    // "000" becomes "0".
    while (a.size() >= 2 && a.front() == '0') {
        a.erase(a.begin());
    }
    while (b.size() >= 2 && b.front() == '0') {
        b.erase(b.begin());
    }
    if (a.size() > b.size()) {
        return 1;
    }
    if (a.size() < b.size()) {
        return -1;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return a[i] > b[i] ? 1 : -1;
        }
    }
    return 0;
}

// Adds all the numbers column by column from the right; shorter ones drop out once their digits
// are used up. An empty list, or one of empty strings only, gives "0".
std::string LiteralStringMath::GetStringAdd(const std::vector<std::string>& num) {
    std::vector<std::vector<char>> addends;
    std::size_t longest = 0;
    for (const std::string& n : num) {
        addends.push_back(ToList(n));
        longest = std::max(longest, n.size());
    }
    // Parts written least significant first; the last may be a whole multi-digit carry.
    std::vector<std::string> parts;
    // The carry may exceed one digit when many numbers are added: twelve times "9" is 108, so the
    // column writes 8 and carries 10.
    long long carry = 0;
    for (std::size_t column = 1; column <= longest; ++column) {
        long long sum = 0;
        bool more = false;
        for (const std::vector<char>& a : addends) {
            if (a.size() >= column) {
                sum += ToDigit(a[a.size() - column]);
            }
            if (a.size() > column) {
                more = true;
            }
        }
        const long long total = sum + carry;
        parts.push_back(std::string(1, static_cast<char>('0' + total % 10)));
        carry = total / 10;
        // No column is left to absorb the carry, so it is written whole. In the example above "10"
        // goes in front of "8", giving "108".
        if (!more && total >= 10) {
            parts.push_back(std::to_string(carry));
        }
        if (!more) {
            break;
        }
    }
    std::vector<char> joined;
    for (std::size_t i = parts.size(); i-- > 0;) {
        joined.insert(joined.end(), parts[i].begin(), parts[i].end());
    }
    while (joined.size() >= 2 && joined.front() == '0') {
        joined.erase(joined.begin());
    }
    if (joined.empty()) {
        return "0";
    }
    return std::string(joined.begin(), joined.end());
}

std::string LiteralStringMath::GetStringAdd(const std::string& num1, const std::string& num2) {
    return GetStringAdd(std::vector<std::string>{num1, num2});
}

// Returns nullopt rather than a negative result. The length test comes first and also keeps the
// padding width below from wrapping round.
std::optional<std::string> LiteralStringMath::GetStringSub(const std::string& num1,
                                                           const std::string& num2) {
    RequireDigits(num1);
    RequireDigits(num2);
    if (num1.size() < num2.size() || CompareTwoStringNum(num1, num2) < 0) {
        return std::nullopt;
    }
    std::string padded = std::string(num1.size() - num2.size(), '0') + num2;
    std::vector<char> digits;  // least significant first
    int borrow = 0;
    for (std::size_t i = num1.size(); i-- > 0;) {
        const int m = ToDigit(num1[i]);
        const int s = ToDigit(padded[i]);
        // Borrows ten from the next column when the digit is too small. For 1000 - 1 the columns
        // give 9, 9, 9 and 0 from the right, and the final trim leaves "999".
        if (m - borrow < s) {
            digits.push_back(static_cast<char>('0' + (m - borrow - s + 10)));
            borrow = 1;
        } else {
            digits.push_back(static_cast<char>('0' + (m - borrow - s)));
            borrow = 0;
        }
    }
    while (digits.size() >= 2 && digits.back() == '0') {
        digits.pop_back();
    }
    return std::string(digits.rbegin(), digits.rend());
}

// One partial product per digit of num2. For 34 × 12 they are "68" and "340", which add up to
// "408".
std::string LiteralStringMath::GetStringMultiply(const std::string& num1, const std::string& num2) {
    std::vector<std::string> partials;
    for (std::size_t j = num2.size(); j-- > 0;) {
        const int d2 = ToDigit(num2[j]);
        // Starts with one zero for each digit of num2 to the right of this one, which shifts the
        // partial product to its place.
        std::vector<char> digits(num2.size() - 1 - j, '0');  // least significant first
        int carry = 0;
        for (std::size_t i = num1.size(); i-- > 0;) {
            // At most 9 × 9 + 8 = 89, so the carry stays a single digit.
            const int value = carry + ToDigit(num1[i]) * d2;
            if (value < 10) {
                digits.push_back(static_cast<char>('0' + value));
                carry = 0;
            } else {
                digits.push_back(static_cast<char>('0' + value % 10));
                carry = value / 10;
            }
        }
        std::string partial = carry > 0 ? std::to_string(carry) : std::string();
        partial.append(digits.rbegin(), digits.rend());
        partials.push_back(partial);
    }
    return GetStringAdd(partials);
}

// Multiplies the whole list from the back and empties the caller's vector on the way. Call it with
// isRecursion false: true discards the first element before multiplying. {"2", "3", "4"} becomes 2
// × (3 × (4 × 1)) = "24".
std::string LiteralStringMath::GetStringMultiply(std::vector<std::string>& nums, bool isRecursion) {
    if (isRecursion && !nums.empty()) {
        nums.erase(nums.begin());
    }
    if (nums.empty()) {
        return "1";
    }
    // Must be a copy, because the recursive call erases this element.
    const std::string first = nums.front();
    return GetStringMultiply(first, GetStringMultiply(nums, true));
}

// Trims the caller's list in place, which GetStringDivide relies on to keep its running remainder
// free of leading zeros.
std::string LiteralStringMath::GetListToString(std::vector<char>& cNum) {
    if (cNum.empty()) {
        return "0";
    }
    while (cNum.size() >= 2 && cNum.front() == '0') {
        cNum.erase(cNum.begin());
    }
    return std::string(cNum.begin(), cNum.end());
}

// Long division rounding down, where divisor is the number being divided and dividend the one it
// is divided by. 1234 by 12 takes 12 for digit 1, then 34 for digit 2, giving "0102" and so "102";
// the remainder 10 is dropped.
std::string LiteralStringMath::GetStringDivide(const std::string& divisor,
                                               const std::string& dividend) {
    RequireDigits(divisor);
    RequireDigits(dividend);
    if (CompareTwoStringNum(dividend, "0") == 0) {
        throw std::domain_error("division by zero");  // the trial loop would never end
    }
    std::vector<char> remainder;
    std::vector<char> quotient;
    std::size_t next = 0;
    while (next < divisor.size()) {
        while (CompareTwoStringNum(GetListToString(remainder), dividend) < 0 &&
               next < divisor.size()) {
            remainder.push_back(divisor[next++]);
            // Every digit brought down gets a quotient place; the last one is overwritten once the
            // trial digit is known.
            quotient.push_back('0');
        }
        int q = 0;
        // Stops at 9 at the latest, because the remainder was below the number divided by before
        // its last digit was brought down.
        while (CompareTwoStringNum(GetStringMultiply(dividend, std::to_string(q + 1)),
                                   GetListToString(remainder)) <= 0) {
            ++q;
        }
        quotient.back() = static_cast<char>('0' + q);
        // Dereferencing is sound here, since the trial loop chose q so that the product does not
        // exceed the remainder.
        const std::string rest =
            *GetStringSub(GetListToString(remainder),
                          GetStringMultiply(dividend, std::string(1, quotient.back())));
        remainder = ToList(rest);
    }
    return GetListToString(quotient);
}

// Recurses once per factor, so the depth equals num; zero and negative values give "1".
std::string LiteralStringMath::GetFactorial(int num) {
    if (num <= 0) {
        return "1";
    }
    return GetStringMultiply(std::to_string(num), GetFactorial(num - 1));
}

// For 5 over 2 this is 120 / (2 × 6) = "10".
std::string LiteralStringMath::GetCombination(int total, int num) {
    return GetStringDivide(GetFactorial(total),
                           GetStringMultiply(GetFactorial(num), GetFactorial(total - num)));
}
