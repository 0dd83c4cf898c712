#include "numbers/StringMathShow.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "numbers/DecimalDigits.h"
#include "numbers/StringMath.h"

namespace {

using Digits = DecimalDigits;

constexpr std::size_t kMaxMarkIndex = static_cast<std::size_t>(StringMathShow::kMaxMarkIndex);

// Letter marks are runs of one letter; this many letters still give an index ≤ the maximum.
constexpr std::size_t kMaxLetterRun = (kMaxMarkIndex - 5) / 26 + 2;

bool IsDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

[[noreturn]] void BadMark(std::string_view mark) {
    constexpr std::size_t kShown = 24;
    std::string shown(mark.substr(0, kShown));
    if (mark.size() > kShown) {
        shown += "...";
    }
    throw std::invalid_argument("not a mark: \"" + shown + "\"");
}

constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);

// Index of a mark whose letters are `count` copies of `letter` (count 0: no mark), or
// kNoIndex. The uppercase marks stand alone; lowercase letters come at least twice.
std::size_t IndexOfRun(char letter, std::size_t count) noexcept {
    if (count == 0) {
        return 0;
    }
    if (count == 1) {
        switch (letter) {
            case 'K':
                return 1;
            case 'M':
                return 2;
            case 'B':
                return 3;
            case 'T':
                return 4;
            default:
                return kNoIndex;
        }
    }
    if (letter < 'a' || letter > 'z' || count > kMaxLetterRun) {
        return kNoIndex;
    }
    const std::size_t index = 5 + (count - 2) * 26 + static_cast<std::size_t>(letter - 'a');
    return index > kMaxMarkIndex ? kNoIndex : index;
}

std::size_t IndexOfMark(std::string_view mark) {
    if (mark.empty()) {
        return 0;
    }
    const char letter = mark[0];
    for (const char c : mark) {
        if (c != letter) {
            BadMark(mark);
        }
    }
    const std::size_t index = IndexOfRun(letter, mark.size());
    if (index == kNoIndex) {
        BadMark(mark);
    }
    return index;
}

// The value of a mark number: digits × 10^zeros, where `digits` may carry leading zeros.
struct MarkValue {
    std::string digits;
    std::size_t zeros = 0;

    std::string_view Significant() const noexcept { return Digits::SkipZeros(digits); }
};

// Applies the mark's zero count to a numeric part made of digits and points: each place
// after the first point uses one of the mark's zeros while there are any, and is cut off
// once they are used up.
MarkValue ValueOf(std::string_view numeric, std::size_t zeroCount) {
    MarkValue value;
    value.digits.reserve(numeric.size());
    bool point = false;
    std::size_t afterPoint = 0;
    for (const char c : numeric) {
        if (c == '.') {
            afterPoint += point ? 1 : 0;
            point = true;
        } else {
            value.digits.push_back(c);
            afterPoint += point ? 1 : 0;
        }
    }
    if (!point || afterPoint <= zeroCount) {
        value.zeros = zeroCount - (point ? afterPoint : 0);
        return value;
    }
    const std::size_t cut = afterPoint - zeroCount;
    if (cut > value.digits.size()) {
        // More places after the point than digits to cut ("1..." without a mark).
        throw std::invalid_argument("malformed mark number: \"" + std::string(numeric) + "\"");
    }
    value.digits.resize(value.digits.size() - cut);
    return value;
}

// Splits a mark number into its numeric part (the text without letters) and its mark (the
// text without digits and points). A character of neither kind belongs to both and makes the
// mark foreign, as do letters that do not form one mark.
MarkValue ParseMarkNumber(std::string_view markNumber) {
    char letter = 0;
    std::size_t letters = 0;
    bool plain = true;  // digits and points only, nothing to filter out
    for (const char c : markNumber) {
        if (IsDigit(c) || c == '.') {
            continue;
        }
        if (!IsLetter(c) || (letters > 0 && c != letter)) {
            BadMark(StringMathShow::GetUnitMarkByMarkNumber(markNumber));
        }
        letter = c;
        ++letters;
        plain = false;
    }
    const std::size_t index = IndexOfRun(letter, letters);
    if (index == kNoIndex) {
        BadMark(StringMathShow::GetUnitMarkByMarkNumber(markNumber));
    }
    const std::size_t zeroCount = 3 * index;
    if (plain) {
        return ValueOf(markNumber, zeroCount);
    }
    return ValueOf(StringMathShow::GetUnitNumberByMarkNumber(markNumber), zeroCount);
}

std::string ToDecimal(const MarkValue& value) {
    const std::string_view significant = value.Significant();
    if (significant.empty()) {
        return "0";
    }
    std::string text;
    text.reserve(significant.size() + value.zeros);
    text.append(significant);
    text.append(value.zeros, '0');
    return text;
}

// Display form of the number written `digits` followed by `zeros` zeros (digits non-empty).
std::string DisplayOf(std::string_view digits, std::size_t zeros, std::string_view mark) {
    const std::size_t n = digits.size() + zeros;
    char head[4];
    const std::size_t take = n < 4 ? n : 4;
    for (std::size_t i = 0; i < take; ++i) {
        head[i] = i < digits.size() ? digits[i] : '0';
    }
    const std::size_t lead = n % 3 == 0 ? 3 : n % 3;
    std::string text;
    text.reserve(take + 1 + mark.size());
    if (lead < take) {
        text.append(head, lead);
        text.push_back('.');
        text.append(head + lead, take - lead);
    } else {
        text.append(head, take);
    }
    text.append(mark);
    return text;
}

std::size_t MarkIndexOfDigits(std::size_t digits) {
    const std::size_t index = digits == 0 ? 0 : (digits - 1) / 3;
    if (index > kMaxMarkIndex) {
        throw std::invalid_argument("number too long for mark notation");
    }
    return index;
}

std::string DisplayOf(const MarkValue& value) {
    const std::string_view significant = value.Significant();
    if (significant.empty()) {
        return "0";
    }
    const std::size_t n = significant.size() + value.zeros;
    const std::size_t index = MarkIndexOfDigits(n);
    return DisplayOf(significant, value.zeros,
                     StringMathShow::GetMarkByIndex(static_cast<int>(index)));
}

int CompareValues(const MarkValue& a, const MarkValue& b) noexcept {
    const std::string_view da = a.Significant();
    const std::string_view db = b.Significant();
    const std::size_t la = da.empty() ? 0 : da.size() + a.zeros;
    const std::size_t lb = db.empty() ? 0 : db.size() + b.zeros;
    if (la != lb) {
        return la > lb ? 1 : -1;
    }
    const std::size_t common = da.size() < db.size() ? da.size() : db.size();
    const int c = std::memcmp(da.data(), db.data(), common);
    if (c != 0) {
        return c > 0 ? 1 : -1;
    }
    // Past the shorter digit run the other number has zeros.
    if (da.substr(common).find_first_not_of('0') != std::string_view::npos) {
        return 1;
    }
    if (db.substr(common).find_first_not_of('0') != std::string_view::npos) {
        return -1;
    }
    return 0;
}

// Reads a numeric part (digits with at most one point, at least one digit) as a float,
// correctly rounded. A value beyond the float range is an error; one below it reads as 0.
float NumericPartToFloat(std::string_view numeric) {
    std::size_t digits = 0;
    std::size_t points = 0;
    bool wholeNonZero = false;
    for (const char c : numeric) {
        if (c == '.') {
            ++points;
        } else if (IsDigit(c)) {
            ++digits;
            wholeNonZero = wholeNonZero || (points == 0 && c != '0');
        } else {
            digits = 0;
            break;
        }
    }
    if (digits == 0 || points > 1) {
        throw std::invalid_argument("not a number: \"" + std::string(numeric) + "\"");
    }
    float value = 0;
    const auto [end, ec] = std::from_chars(numeric.data(), numeric.data() + numeric.size(), value,
                                           std::chars_format::fixed);
    if (ec == std::errc::result_out_of_range && !wholeNonZero) {
        return 0.0f;
    }
    if (ec != std::errc() || end != numeric.data() + numeric.size()) {
        throw std::invalid_argument("number beyond the float range: \"" +
                                    std::string(numeric.substr(0, 24)) + "\"");
    }
    return value;
}

// Splits a mark number for the float product: its numeric part and its mark index.
struct FloatOperand {
    float value;
    std::size_t index;
};

FloatOperand ReadFloatOperand(std::string_view markNumber) {
    const std::string numeric = StringMathShow::GetUnitNumberByMarkNumber(markNumber);
    const float value = NumericPartToFloat(numeric);
    return {value, IndexOfMark(StringMathShow::GetUnitMarkByMarkNumber(markNumber))};
}

// Seven significant digits of a finite non-zero magnitude, as "%.6e" gives them: the digits
// (trailing zeros dropped) and the decimal exponent of the first one.
struct SevenDigits {
    char digits[7];
    std::size_t count;
    int exponent;
};

SevenDigits RoundToSeven(double magnitude) {
    char buf[32];
    const auto result =
        std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 6);
    // buf holds d.dddddde±X…
    SevenDigits out{};
    out.digits[0] = buf[0];
    std::memcpy(out.digits + 1, buf + 2, 6);
    out.count = 7;
    while (out.count > 1 && out.digits[out.count - 1] == '0') {
        --out.count;
    }
    int exponent = 0;
    std::from_chars(buf + 10, result.ptr, exponent);
    out.exponent = buf[9] == '-' ? -exponent : exponent;
    return out;
}

}  // namespace

const std::array<std::string, 26>& StringMathShow::markUnitList() {
    static const std::array<std::string, 26> list = [] {
        std::array<std::string, 26> letters;
        for (std::size_t i = 0; i < letters.size(); ++i) {
            letters[i] = std::string(1, static_cast<char>('a' + i));
        }
        return letters;
    }();
    return list;
}

std::string StringMathShow::CombinMarkByIndex(int k) {
    const std::string& letter = markUnitList()[static_cast<std::size_t>(k % 26)];
    return std::string(static_cast<std::size_t>(k / 26 + 2), letter[0]);
}

std::string StringMathShow::GetMarkByDigits(std::size_t digits) {
    return GetMarkByIndex(static_cast<int>(MarkIndexOfDigits(digits)));
}

std::string StringMathShow::GetMarkByIndex(int index) {
    static constexpr std::string_view kNamed[] = {"", "K", "M", "B", "T"};
    if (index < 0 || index > kMaxMarkIndex) {
        throw std::invalid_argument("mark index out of range: " + std::to_string(index));
    }
    if (index < 5) {
        return std::string(kNamed[index]);
    }
    return CombinMarkByIndex(index - 5);
}

std::string StringMathShow::NumberToMarkString(std::string_view number) {
    Digits::RequireDigits(number, "NumberToMarkString");
    if (number.empty()) {
        return std::string();
    }
    return DisplayOf(number, 0, GetMarkByDigits(number.size()));
}

int StringMathShow::MarkToIndex(std::string_view mark) {
    return static_cast<int>(IndexOfMark(mark));
}

int StringMathShow::MarkToZeroCount(std::string_view mark) {
    return static_cast<int>(3 * IndexOfMark(mark));
}

std::string StringMathShow::MarkToNumber(std::string_view mark) {
    std::string factor(1 + 3 * IndexOfMark(mark), '0');
    factor[0] = '1';
    return factor;
}

bool StringMathShow::IsMarkNumber(std::string_view markNumber) {
    try {
        MarkToIndex(GetUnitMarkByMarkNumber(markNumber));
        if (GetUnitNumberByMarkNumber(markNumber).empty()) {
            return false;
        }
        MarkToNumberString(markNumber);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string StringMathShow::MarkToNumberString(std::string_view markNumber) {
    return ToDecimal(ParseMarkNumber(markNumber));
}

std::string StringMathShow::MarkStringToRule(std::string_view markNumber) {
    return DisplayOf(ParseMarkNumber(markNumber));
}

std::string StringMathShow::GetUnitMarkByMarkNumber(std::string_view markNumber) {
    std::string mark;
    for (const char c : markNumber) {
        if (!IsDigit(c) && c != '.') {
            mark.push_back(c);
        }
    }
    return mark;
}

std::string StringMathShow::GetUnitNumberByMarkNumber(std::string_view markNumber) {
    std::string numeric;
    numeric.reserve(markNumber.size());
    for (const char c : markNumber) {
        if (!IsLetter(c)) {
            numeric.push_back(c);
        }
    }
    return numeric;
}

std::string StringMathShow::GetMarkMultiply(std::string_view mark1, std::string_view mark2) {
    const std::size_t index = IndexOfMark(mark1) + IndexOfMark(mark2);
    if (index > kMaxMarkIndex) {
        throw std::invalid_argument("combined mark beyond the highest mark index");
    }
    return GetMarkByIndex(static_cast<int>(index));
}

std::string StringMathShow::GetMarkStringAdd(std::string_view markNum1, std::string_view markNum2) {
    return NumberToMarkString(
        StringMath::GetStringAdd(MarkToNumberString(markNum1), MarkToNumberString(markNum2)));
}

std::string StringMathShow::GetMarkStringSub(std::string_view markNum1, std::string_view markNum2) {
    const std::optional<std::string> difference =
        StringMath::GetStringSub(MarkToNumberString(markNum1), MarkToNumberString(markNum2));
    if (!difference) {
        throw std::domain_error("GetMarkStringSub: the result would be negative");
    }
    return NumberToMarkString(*difference);
}

std::string StringMathShow::GetMarkStringDivide(std::string_view markNum1,
                                                std::string_view markNum2) {
    return NumberToMarkString(
        StringMath::GetStringDivide(MarkToNumberString(markNum1), MarkToNumberString(markNum2)));
}

std::string StringMathShow::GetMarkStringMultiply(std::string_view markNum1,
                                                  std::string_view markNum2) {
    const FloatOperand a = ReadFloatOperand(markNum1);
    const FloatOperand b = ReadFloatOperand(markNum2);
    const float product = a.value * b.value;
    if (!std::isfinite(product)) {
        throw std::domain_error("GetMarkStringMultiply: product beyond the float range");
    }
    const std::size_t index = a.index + b.index;
    if (index > kMaxMarkIndex) {
        throw std::invalid_argument("combined mark beyond the highest mark index");
    }
    // The float text followed by the combined mark, read back as a mark number.
    return DisplayOf(ValueOf(FloatToText(product), 3 * index));
}

int StringMathShow::CompareTwoMarkString(std::string_view markNum1, std::string_view markNum2) {
    return CompareValues(ParseMarkNumber(markNum1), ParseMarkNumber(markNum2));
}

std::string StringMathShow::FloatToText(float value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value > 0 ? "inf" : "-inf";
    }
    std::string text;
    if (std::signbit(value)) {
        text.push_back('-');
    }
    if (value == 0.0f) {
        text.push_back('0');
        return text;
    }
    const SevenDigits seven = RoundToSeven(std::fabs(static_cast<double>(value)));
    const std::string_view digits(seven.digits, seven.count);
    if (seven.exponent >= 0) {
        const std::size_t whole = static_cast<std::size_t>(seven.exponent) + 1;
        if (digits.size() <= whole) {
            text.append(digits);
            text.append(whole - digits.size(), '0');
        } else {
            text.append(digits.substr(0, whole));
            text.push_back('.');
            text.append(digits.substr(whole));
        }
    } else {
        text.append("0.");
        text.append(static_cast<std::size_t>(-seven.exponent - 1), '0');
        text.append(digits);
    }
    return text;
}

std::string StringMathShow::FloatToFixed8(float value) {
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value),
                                      std::chars_format::fixed, 8);
    return std::string(buf, result.ptr);
}
