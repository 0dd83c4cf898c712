#pragma once

#include <optional>
#include <string>
#include <vector>

// The decimal-string operations written exactly as the game's digit loops describe them:
// lists of characters, one digit converted at a time, partial products summed by the list
// addition, quotient digits found by trial multiplication. Not used by the game; it is the
// yardstick the fast versions are measured and cross-checked against.
class LiteralStringMath {
public:
    static int CompareTwoStringNum(const std::string& num1, const std::string& num2);
    static std::string GetStringAdd(const std::vector<std::string>& num);
    static std::string GetStringAdd(const std::string& num1, const std::string& num2);
    static std::optional<std::string> GetStringSub(const std::string& num1,
                                                   const std::string& num2);
    static std::string GetStringMultiply(const std::string& num1, const std::string& num2);
    static std::string GetStringMultiply(std::vector<std::string>& nums, bool isRecursion);
    static std::string GetStringDivide(const std::string& divisor, const std::string& dividend);
    static std::string GetListToString(std::vector<char>& cNum);
    static std::string GetFactorial(int num);
    static std::string GetCombination(int total, int num);
};
