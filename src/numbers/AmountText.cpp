/*
 * Shortens exact decimal strings for display by cutting digits and counting length, with no
 * floating point involved. ShowMark and ShowCount turn their input into a decimal string first and
 * then share Show, which falls back on the class-wide notation when none is given. FromName
 * matches against the spellings in Name, so the two stay in step.
 */
#include "numbers/AmountText.h"

#include <algorithm>
#include <cctype>

#include "numbers/StringMathShow.h"

namespace {

// The first four digits of a number of `length` >= 4 digits with the point after `lead` of
// them (1 to 3; none after the fourth), then "e" and the power of ten.
std::string WithExponent(std::string_view digits, std::size_t lead, std::size_t power) {
    std::string out;
    out.reserve(16);
    out.append(digits.substr(0, lead));
    if (lead < 4) {
        out += '.';
        out.append(digits.substr(lead, 4 - lead));
    }
    out += 'e';
    out += std::to_string(power);
    return out;
}

}  // namespace

void AmountText::SetNotation(Notation notation) {
    // Setting the same notation again leaves the version alone, so texts already written stay
    // current.
    if (notation != current_) {
        current_ = notation;
        ++version_;
    }
}

std::string AmountText::Show(std::string_view decimal) {
    return Show(decimal, current_);
}

std::string AmountText::Show(std::string_view decimal, Notation notation) {
    if (decimal.empty()) {
        return "0";
    }
    const std::size_t length = decimal.size();
    // Returning here guarantees WithExponent the four digits it cuts from the front.
    if (length <= 3) {
        return std::string(decimal);
    }
    switch (notation) {
        case Notation::Scientific:
            return WithExponent(decimal, 1, length - 1);
        case Notation::Engineering: {
            // The letters' own digits, with the mark's power of ten instead of its letters.
            const std::size_t power = (length - 1) / 3 * 3;
            // With "123456" the power is 5 / 3 * 3 = 3 and the lead 6 - 3 = 3, giving 123.4e3.
            return WithExponent(decimal, length - power, power);
        }
        case Notation::Letters:
            break;
    }
    return StringMathShow::NumberToMarkString(decimal);
}

std::string AmountText::ShowMark(std::string_view markNumber) {
    return Show(StringMathShow::MarkToNumberString(markNumber));
}

std::string AmountText::ShowCount(long long count) {
    // Clamped before conversion, since Show would count a minus sign as a digit.
    return Show(std::to_string(std::max(count, 0LL)));
}

std::string_view AmountText::Name(Notation notation) {
    switch (notation) {
        case Notation::Scientific:
            return "Scientific";
        case Notation::Engineering:
            return "Engineering";
        case Notation::Letters:
            break;
    }
    return "Letters";
}

bool AmountText::FromName(std::string_view name, Notation& out) {
    for (const Notation n : {Notation::Letters, Notation::Scientific, Notation::Engineering}) {
        const std::string_view candidate = Name(n);
        // Passing both ends compares lengths too, so a mere prefix such as "Sci" does not match.
        if (std::equal(name.begin(), name.end(), candidate.begin(), candidate.end(),
                       [](char a, char b) {
                           return std::tolower(static_cast<unsigned char>(a)) ==
                                  std::tolower(static_cast<unsigned char>(b));
                       })) {
            // Written only on a match; otherwise the caller's value is kept.
            out = n;
            return true;
        }
    }
    return false;
}
