#include "numbers/StringMathShow.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <utility>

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
// The usual shape of a mark number: digits and points, then one letter repeated (or none). Gives
// its numeric part and its letter run; false for any other text, which the careful reading below
// takes apart (and reports). At the high marks the run is hundreds of letters long, read here in
// one pass that the compiler makes wide.
bool SplitPlain(std::string_view s, std::string_view& numeric, char& letter,
                std::size_t& count) noexcept {
    std::size_t i = 0;
    while (i < s.size() && (IsDigit(s[i]) || s[i] == '.')) {
        ++i;
    }
    numeric = s.substr(0, i);
    count = s.size() - i;
    letter = count > 0 ? s[i] : 0;
    if (count > 0 && !IsLetter(letter)) {
        return false;
    }
    // Eight letters a word, four words a step.
    const std::uint64_t run = 0x0101010101010101ULL * static_cast<unsigned char>(letter);
    const char* p = s.data() + i;
    const char* const end = s.data() + s.size();
    std::uint64_t differ = 0;
    for (; end - p >= 32; p += 32) {
        std::uint64_t w[4];
        std::memcpy(w, p, sizeof w);
        differ |= (w[0] ^ run) | (w[1] ^ run) | (w[2] ^ run) | (w[3] ^ run);
    }
    for (; end - p >= 8; p += 8) {
        std::uint64_t w;
        std::memcpy(&w, p, sizeof w);
        differ |= w ^ run;
    }
    for (; p < end; ++p) {
        differ |= static_cast<unsigned char>(*p ^ letter);
    }
    return differ == 0;
}

MarkValue ParseMarkNumber(std::string_view markNumber) {
    {
        std::string_view numeric;
        char run = 0;
        std::size_t runLength = 0;
        if (SplitPlain(markNumber, numeric, run, runLength)) {
            const std::size_t index = IndexOfRun(run, runLength);
            if (index != kNoIndex) {
                return ValueOf(numeric, 3 * index);
            }
        }
    }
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
    std::string_view plain;
    char letter = 0;
    std::size_t count = 0;
    if (SplitPlain(markNumber, plain, letter, count)) {
        const std::size_t index = IndexOfRun(letter, count);
        if (index != kNoIndex) {
            return {NumericPartToFloat(plain), index};
        }
    }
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

// RoundToSeven of a float's magnitude in integer arithmetic, for the floats whose exact value
// fits 128 bits once scaled (those from about 5e-20 to 1e37: every price and factor); false for
// the rest. The float is m x 2^e exactly; its seven digits are m x 2^e x 10^k for the k that
// puts the value in [10^6, 10^7), rounded half to even as to_chars rounds.
bool RoundFloatToSeven(float magnitude, SevenDigits& out) {
    __extension__ typedef unsigned __int128 U;
    int e2 = 0;
    const float fraction = std::frexp(magnitude, &e2);  // magnitude = fraction x 2^e2
    const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 24));
    int e = e2 - 24;  // magnitude = m x 2^e, m below 2^24
    if (m == 0 || e > 100 || e < -64) {
        return false;
    }
    static constexpr auto kPow10 = [] {
        std::array<U, 39> p{};
        p[0] = 1;
        for (std::size_t i = 1; i < p.size(); ++i) {
            p[i] = p[i - 1] * 10;
        }
        return p;
    }();
    U q = 0;
    int exponent = 0;  // decimal exponent of q's first digit in the value
    bool roundUp = false;
    if (e >= 0) {
        const U n = static_cast<U>(m) << e;
        int digits = 1;
        while (digits < 39 && n >= kPow10[static_cast<std::size_t>(digits)]) {
            ++digits;
        }
        exponent = digits - 1;
        if (digits <= 7) {
            q = n * kPow10[static_cast<std::size_t>(7 - digits)];
        } else {
            const U unit = kPow10[static_cast<std::size_t>(digits - 7)];
            q = n / unit;
            const U r = n % unit;
            const U half = unit / 2;
            roundUp = r > half || (r == half && (q & 1) != 0);
        }
    } else {
        const int s = -e;
        // The value's decimal exponent, then k = 6 - exponent scales it into seven digits.
        // From the binary exponent: the value lies in [2^(e2 - 1), 2^e2), so this is the
        // decimal exponent or one below it (the loop corrects it).
        exponent = static_cast<int>(std::floor(static_cast<double>(e2 - 1) * 0.30102999566398120));
        for (int attempt = 0; attempt < 3; ++attempt) {
            const int k = 6 - exponent;
            if (k < 0 || k > 38) {
                return false;
            }
            const U scaled = static_cast<U>(m) * kPow10[static_cast<std::size_t>(k)];
            if (k > 0 && scaled / kPow10[static_cast<std::size_t>(k)] != m) {
                return false;  // beyond 128 bits
            }
            q = scaled >> s;
            if (q >= kPow10[7]) {
                ++exponent;
                continue;
            }
            if (q < kPow10[6]) {
                --exponent;
                continue;
            }
            const U r = scaled & ((static_cast<U>(1) << s) - 1);
            const U half = static_cast<U>(1) << (s - 1);
            roundUp = r > half || (r == half && (q & 1) != 0);
            break;
        }
        if (q < kPow10[6] || q >= kPow10[7]) {
            return false;
        }
    }
    if (roundUp && ++q == kPow10[7]) {
        q = kPow10[6];
        ++exponent;
    }
    auto v = static_cast<std::uint64_t>(q);
    for (int i = 6; i >= 0; --i) {
        out.digits[i] = static_cast<char>('0' + v % 10);
        v /= 10;
    }
    out.count = 7;
    while (out.count > 1 && out.digits[out.count - 1] == '0') {
        --out.count;
    }
    out.exponent = exponent;
    return true;
}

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

// The display form of a + b, or of a - b (an error when b > a), as if both were written out in
// full, added or subtracted exactly and the result shown: but without writing out the zeros of
// the marks, which at the higher marks are thousands of digits.
//
// Only the first four digits and the length of the exact result are shown. Let the larger
// operand be d x 10^z (d its significant digits) and the smaller one below 10^(z - 4): it lies
// wholly under the larger one's zeros, four places down at least. Then the result's first four
// places past d's digits are 0000 for a sum (nothing carries into them) and 9999 for a
// difference (the borrow runs through them), so the result shows the same whatever that
// smaller operand is; it is replaced by 10^(z - 5). After that the operands' zero counts lie
// within a few places of each other, and the exact sum is taken of their digits aligned on the
// smaller zero count: a few digits either side, whatever the marks.
std::string SumDisplay(MarkValue a, MarkValue b, bool subtract) {
    std::string_view da = a.Significant();
    std::string_view db = b.Significant();
    if (subtract && CompareValues(a, b) < 0) {
        throw std::domain_error("GetMarkStringSub: the result would be negative");
    }
    if (db.empty()) {
        return DisplayOf(a);
    }
    if (da.empty()) {
        return DisplayOf(b);  // a sum: 0 + b (a difference 0 - b with b > 0 threw above)
    }
    MarkValue* big = &a;
    MarkValue* small = &b;
    if (!subtract && db.size() + b.zeros > da.size() + a.zeros) {
        std::swap(big, small);
        std::swap(da, db);
    }
    if (big->zeros >= 4 && db.size() + small->zeros <= big->zeros - 4) {
        small->digits = "1";
        small->zeros = big->zeros - 5;
        db = small->Significant();
    }
    const std::size_t base = std::min(big->zeros, small->zeros);
    std::string x(da);
    x.append(big->zeros - base, '0');
    std::string y(db);
    y.append(small->zeros - base, '0');
    MarkValue result;
    if (subtract) {
        std::optional<std::string> difference = StringMath::GetStringSub(x, y);
        if (!difference) {
            throw std::domain_error("GetMarkStringSub: the result would be negative");
        }
        result.digits = std::move(*difference);
    } else {
        result.digits = StringMath::GetStringAdd(x, y);
    }
    result.zeros = base;
    return DisplayOf(result);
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

std::string StringMathShow::SignificantDigits(std::string_view markNumber, std::size_t& zeros) {
    const MarkValue value = ParseMarkNumber(markNumber);
    const std::string_view significant = value.Significant();
    zeros = significant.empty() ? 0 : value.zeros;
    return std::string(significant);
}

std::string StringMathShow::ShowDigits(std::string_view digits, std::size_t zeros) {
    Digits::RequireDigits(digits, "ShowDigits");
    return DisplayOf(MarkValue{std::string(digits), zeros});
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
    return SumDisplay(ParseMarkNumber(markNum1), ParseMarkNumber(markNum2), false);
}

std::string StringMathShow::GetMarkStringSub(std::string_view markNum1, std::string_view markNum2) {
    return SumDisplay(ParseMarkNumber(markNum1), ParseMarkNumber(markNum2), true);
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
    SevenDigits seven{};
    if (!RoundFloatToSeven(std::fabs(value), seven)) {
        seven = RoundToSeven(std::fabs(static_cast<double>(value)));
    }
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
