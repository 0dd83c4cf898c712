#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// How every amount a player reads is written: the one place that turns an exact amount (a
// decimal string, or a mark number from the tables) into text, in the notation the player
// chose. Only the text changes with the notation; the amounts stay exact, and every notation
// keeps four significant digits, truncated, never rounded up.
//
//   notation      0     999   1000      12345     1234567   10^45
//   Letters       0     999   1.000K    12.34K    1.234M    1.000aaa (the mark notation)
//   Scientific    0     999   1.000e3   1.234e4   1.234e6   1.000e45
//   Engineering   0     999   1.000e3   12.34e3   1.234e6   1.000e45 (a power of 1000)
//
// Below 1000 every notation writes the number itself.
class AmountText {
public:
    enum class Notation { Letters, Scientific, Engineering };

    AmountText() = delete;

    // The notation in force for the whole run (Letters until the settings say otherwise).
    static Notation notation() { return current_; }
    static void SetNotation(Notation notation);
    // Changes whenever the notation does: a text written earlier is written again when the
    // version it was written with is not this one.
    static std::uint32_t version() { return version_; }

    // A decimal string (digits, no leading zero) in the notation in force, or in `notation`.
    // The empty text reads as 0.
    static std::string Show(std::string_view decimal);
    static std::string Show(std::string_view decimal, Notation notation);
    // A mark number as the tables and the economy hold it ("3000K", "1.2M"): its value, shown.
    // Errors as StringMathShow::MarkToNumberString (std::invalid_argument).
    static std::string ShowMark(std::string_view markNumber);
    // A count (animals, sales): negative counts read as 0.
    static std::string ShowCount(long long count);

    // The notation's name as the save and the command line spell it ("Letters", "Scientific",
    // "Engineering"), and back (any case); false for any other text.
    static std::string_view Name(Notation notation);
    static bool FromName(std::string_view name, Notation& out);

private:
    static inline Notation current_ = Notation::Letters;
    static inline std::uint32_t version_ = 0;
};
