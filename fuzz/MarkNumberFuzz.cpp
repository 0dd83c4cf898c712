// Fuzz target for reading mark numbers. The input is one or two mark numbers separated by a
// newline; every operation must either give a consistent result or reject the text with
// std::invalid_argument (std::domain_error where the arithmetic has no value). Anything
// else, a crash, a sanitizer report or a broken invariant, is a finding.
//
// Built by scripts/fuzz with libFuzzer; the numbers tests run the same entry on the seed
// corpus and on seeded random inputs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "numbers/StringMath.h"
#include "numbers/StringMathShow.h"

namespace {

using Show = StringMathShow;

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

bool IsNormalisedDecimal(const std::string& s) {
    if (s.empty() || (s.size() > 1 && s[0] == '0')) {
        return false;
    }
    for (const char c : s) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

std::size_t Letters(std::string_view s) {
    std::size_t n = 0;
    for (const char c : s) {
        n += ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) ? 1 : 0;
    }
    return n;
}

void CheckOne(std::string_view text) {
    try {
        const int index = Show::MarkToIndex(text);
        Require(index >= 0 && Show::GetMarkByIndex(index) == text);
    } catch (const std::invalid_argument&) {
    }
    try {
        const std::string value = Show::MarkToNumberString(text);
        Require(IsNormalisedDecimal(value));
        const std::string shown = Show::MarkStringToRule(text);
        Require(shown == Show::NumberToMarkString(value));
        Require(Show::MarkStringToRule(shown) == shown);
        Require(Show::CompareTwoMarkString(text, value) == 0);
        Require(Show::CompareTwoMarkString(text, shown) >= 0);  // display truncates
        const std::string mark = Show::GetUnitMarkByMarkNumber(text);
        Require(Show::GetMarkByIndex(Show::MarkToIndex(mark)) == mark);
    } catch (const std::invalid_argument&) {
    }
}

void CheckPair(std::string_view a, std::string_view b) {
    try {
        const std::string product = Show::GetMarkStringMultiply(a, b);
        Require(Show::MarkStringToRule(product) == product);
    } catch (const std::invalid_argument&) {
    } catch (const std::domain_error&) {
    }
    try {
        const int cmp = Show::CompareTwoMarkString(a, b);
        const std::string va = Show::MarkToNumberString(a);
        const std::string vb = Show::MarkToNumberString(b);
        Require(cmp == StringMath::CompareTwoStringNum(va, vb));
        Require(Show::GetMarkStringAdd(a, b) ==
                Show::NumberToMarkString(StringMath::GetStringAdd(va, vb)));
        if (cmp >= 0) {
            Require(Show::GetMarkStringSub(a, b) ==
                    Show::NumberToMarkString(*StringMath::GetStringSub(va, vb)));
        }
        if (vb != "0") {
            Require(Show::GetMarkStringDivide(a, b) ==
                    Show::NumberToMarkString(StringMath::GetStringDivide(va, vb)));
        }
    } catch (const std::invalid_argument&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string_view a = input.substr(0, newline);
    const std::string_view b =
        newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
    // Long letter runs are legal marks worth millions of zeros; the value checks are kept to
    // marks whose values stay small enough to write out quickly.
    const bool small = Letters(input) <= 256;
    CheckOne(a);
    if (small) {
        CheckOne(b);
        CheckPair(a, b);
    }
    if (size >= sizeof(float)) {
        float f;
        std::memcpy(&f, data, sizeof f);
        const std::string text = Show::FloatToText(f);
        if (f >= 0.0f && text.find_first_not_of("0123456789.") == std::string::npos) {
            Require(IsNormalisedDecimal(Show::MarkToNumberString(text)));
        }
        Show::FloatToFixed8(f);
    }
    return 0;
}
