// Prints the floating-point conversions of <charconv> for a table of values; built once for
// this machine (libstdc++) and once for the web (libc++ with the web shim), the two outputs
// must be the same (charconv.test.js).
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <system_error>

namespace {

// Writes one line per value: the default form, the three named formats, scientific with six
// decimals, and the small-buffer result. to_chars adds no terminating zero, so each print takes
// its length from the returned pointer.
template <class T>
void Print(T value) {
    // Fixed notation needs the room: 5e-324 takes 326 characters, a zero, the point and 324
    // decimals.
    char text[512];
    auto r = std::to_chars(text, text + sizeof text, value);
    std::printf("%.*s", static_cast<int>(r.ptr - text), text);
    for (auto fmt :
         {std::chars_format::scientific, std::chars_format::fixed, std::chars_format::general}) {
        r = std::to_chars(text, text + sizeof text, value, fmt);
        std::printf(" | %.*s", static_cast<int>(r.ptr - text), text);
    }
    // A given precision rounds instead of giving the shortest digits that read back: 2.0 / 3.0
    // becomes 6.666667e-01.
    r = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 6);
    std::printf(" | %.*s", static_cast<int>(r.ptr - text), text);
    // "1.5" and "inf" just fit in three characters; "-inf" does not and reports small:1. Only the
    // error is printed, as the buffer's content is unspecified after a failure.
    r = std::to_chars(text, text + 3, value);  // too small a buffer
    std::printf(" | small:%d\n", r.ec == std::errc::value_too_large);
}

template <class T>
void Parse(const std::string& text) {
    // A starting value that no text in the table spells, so a failed parse that leaves its target
    // alone shows up as -7.
    T value = static_cast<T>(-7);
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    char shown[64];
    auto w = std::to_chars(shown, shown + sizeof shown, value);
    // Words keep the output comparable, since the numbers behind std::errc depend on the platform.
    const char* error = r.ec == std::errc()                      ? "none"
                        : r.ec == std::errc::invalid_argument    ? "invalid"
                        : r.ec == std::errc::result_out_of_range ? "range"
                                                                 : "other";
    // The used count shows where parsing stopped: "1.5abc" uses 3 characters, and "1e+" uses 1,
    // because an exponent without digits is not part of the number.
    std::printf("'%s' -> used %d, error %s, value %.*s\n", text.c_str(),
                static_cast<int>(r.ptr - text.data()), error, static_cast<int>(w.ptr - shown),
                shown);
}

}  // namespace

int main() {
    // Mixes values around the switch between fixed and scientific notation with both zeros, the
    // smallest and largest finite doubles and the infinities. 9007199254740993.0 has no exact
    // double and is stored as 9007199254740992.
    const double doubles[] = {1234567.5,
                              123456.5,
                              1e-4,
                              0.00012345,
                              12345.678,
                              1e4,
                              999999.0,
                              1.25e20,
                              4.5e6,
                              1.2345678901234567e20,
                              1e23,
                              0.0,
                              -0.0,
                              1.0,
                              0.1,
                              1.5,
                              100000.0,
                              123456.0,
                              1e5,
                              1e15,
                              1e16,
                              1e21,
                              1.2345678901234567e25,
                              3.14159,
                              2.0 / 3.0,
                              1e-5,
                              1.5e-7,
                              0.001,
                              123.456,
                              5e-324,
                              1.7976931348623157e308,
                              9007199254740993.0,
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
    for (double d : doubles)
        Print(d);
    // Floats get their own shortest digits: 0.1f prints as 0.1, not as the longer digits of the
    // same value held in a double.
    const float floats[] = {0.0f,   1.0f,        0.1f,          0.3f,        1.1f,
                            2.5f,   16777216.0f, 3.4028235e38f, 1e-10f,      1.5f,
                            100.0f, 1234567.0f,  0.05f,         1.0f / 3.0f, 1e-45f};
    for (float f : floats)
        Print(f);
    // from_chars takes no leading blank or plus sign, and reads "0x10" as 0, stopping at the x.
    // "1e39" fits a double but is out of range for a float.
    const char* texts[] = {"1",
                           "1.5",
                           "-2.25",
                           "1e3",
                           "1E-2",
                           "  1",
                           "+1",
                           "0x10",
                           ".5",
                           "5.",
                           "1e",
                           "1e+",
                           "inf",
                           "-Infinity",
                           "nan",
                           "abc",
                           "1.5abc",
                           "1e400",
                           "1e-400",
                           "0.1",
                           "3.4028235e38",
                           "1e39",
                           "123456789012345678901234567890",
                           ""};
    for (const char* t : texts) {
        Parse<double>(t);
        Parse<float>(t);
    }
    return 0;
}
