/*
 * Produces random letters, digits and Chinese characters, and fills placeholders in a text with
 * them. Letters and digits come from a generator seeded afresh by each call from the local clock,
 * while Chinese characters draw table cells from the engine's random source and convert them to
 * UTF-8 through iconv. The placeholder filler counts the marks of a kind, asks for that many
 * characters in one call and deals them out from left to right. Drawing them together matters,
 * since separate clock-seeded calls within one tick would repeat the same character.
 */
#include "core/RandomWord.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "platform/engine/Random.h"
#include "platform/engine/time/Clock.h"

namespace {

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kNowMark = "{当前时间}";
constexpr std::string_view kLetterMark = "{随机字母}";
constexpr std::string_view kDigitMark = "{随机数字}";
constexpr std::string_view kChineseMark = "{随机汉字}";

// The clock's ticks in the count that starts at year one (the seeds are defined on it).
std::int64_t NowTicks() {
    return Clock::LocalNowTicks() + Clock::UnixEpochInYearOneTicks;
}

// An index in [0, n) from a 32-bit draw, without modulo bias worth mentioning for small n.
std::uint32_t Below(std::mt19937& generator, std::uint32_t n) {
    // The draw is scaled down to the range: with n = 52 a draw of 2^31 gives 26, the letter 'a',
    // and the largest draw gives 51. The product needs the 64-bit type.
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(generator()) * n) >> 32);
}

// Both ends can come up; the added one turns high into the excluded upper bound handed to Range.
int Inclusive(int low, int high) {
    return Random::Range(low, high + 1);
}

// Converts one two-byte character and gives an empty string when the decoder did not open, the
// bytes name no character or some input is left over. The decoder is reused between calls, so it
// is reset before each conversion.
std::string Decode(iconv_t decoder, unsigned char high, unsigned char low) {
    if (decoder == reinterpret_cast<iconv_t>(-1)) {
        return {};
    }
    char in[2] = {static_cast<char>(high), static_cast<char>(low)};
    char out[8] = {};
    char* inPtr = in;
    char* outPtr = out;
    std::size_t inLeft = sizeof in;
    std::size_t outLeft = sizeof out;
    iconv(decoder, nullptr, nullptr, nullptr, nullptr);  // fresh shift state
    if (iconv(decoder, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
        inLeft != 0) {
        return {};
    }
    return std::string(out, static_cast<std::size_t>(outPtr - out));
}

// One random cell: rows 16..highRow, columns 1..89 in row 55 (its last five are empty),
// otherwise 1..lastColumn.
std::string RandomCell(iconv_t decoder, int highRow, int lastColumn) {
    // The row is drawn first because the column limit depends on it. Adding 160 makes the encoded
    // bytes: row 16, column 1 becomes 0xB0 0xA1.
    const int row = Inclusive(16, highRow);
    const int column = Inclusive(1, row == 55 ? 89 : lastColumn);
    return Decode(decoder, static_cast<unsigned char>(row + 160),
                  static_cast<unsigned char>(column + 160));
}

// Owns one iconv decoder for a call.
class Gb2312Decoder {
public:
    Gb2312Decoder() : handle_(iconv_open("UTF-8", "GB2312")) {}
    ~Gb2312Decoder() {
        if (handle_ != reinterpret_cast<iconv_t>(-1)) {
            iconv_close(handle_);
        }
    }
    // Copying is barred because two owners would close the same handle twice.
    Gb2312Decoder(const Gb2312Decoder&) = delete;
    Gb2312Decoder& operator=(const Gb2312Decoder&) = delete;
    iconv_t get() const { return handle_; }

private:
    // Holds iconv's failure value, (iconv_t)-1, when the conversion could not be opened; Decode
    // checks for it and the destructor skips it.
    iconv_t handle_;
};

std::string ChineseCharacters(int count, int highRow, int lastColumn) {
    std::string text;
    if (count <= 0) {
        return text;
    }
    // One decoder serves the whole loop. If it did not open, each cell decodes to nothing and the
    // result is empty.
    Gb2312Decoder decoder;
    // These characters take three bytes each in UTF-8.
    text.reserve(static_cast<std::size_t>(count) * 3);
    for (int i = 0; i < count; ++i) {
        text += RandomCell(decoder.get(), highRow, lastColumn);
    }
    return text;
}

// The first code point of `text` from `at`, as its bytes.
std::string_view CodePointAt(std::string_view text, std::size_t at) {
    // The lead byte tells the length: 0xE5 starts a three-byte character. Any byte below 0xC0
    // counts as one, so a caller stepping by the result always moves on. The position must lie
    // inside the text.
    std::size_t length = 1;
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead >= 0xF0) {
        length = 4;
    } else if (lead >= 0xE0) {
        length = 3;
    } else if (lead >= 0xC0) {
        length = 2;
    }
    return text.substr(at, length);
}

// Replaces the occurrences of `mark` from the first, each with the next code point of `fill`.
void FillEach(std::string& text, std::string_view mark, std::string_view fill) {
    std::size_t from = 0;
    std::size_t next = 0;
    // Stops when either the fill or the marks run out, so marks beyond the fill stay in the text.
    // Two digit marks joined by "-" and the fill "47" give "4-7".
    while (next < fill.size()) {
        const std::size_t at = text.find(mark, from);
        if (at == std::string::npos) {
            break;
        }
        const std::string_view one = CodePointAt(fill, next);
        next += one.size();
        text.replace(at, mark.size(), one);
        // The search resumes behind the inserted character, so inserted text is not scanned for
        // marks.
        from = at + one.size();
    }
}

// Counts occurrences that do not overlap. The mark must not be empty, or the search would never
// advance.
int CountOf(std::string_view text, std::string_view mark) {
    int count = 0;
    for (std::size_t at = text.find(mark); at != std::string_view::npos;
         at = text.find(mark, at + mark.size())) {
        ++count;
    }
    return count;
}

std::string TimeOfDay() {
    const CivilTime now = Clock::ToCivil(Clock::LocalNowTicks());
    char buffer[32];
    if (now.fractionTicks != 0) {
        // Seven digits with leading zeros keep the 100-ns ticks in their decimal places: 25 ticks
        // print as ".0000025".
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d.%07lld", now.hour, now.minute,
                      now.second, static_cast<long long>(now.fractionTicks));
    } else {
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    }
    return buffer;
}

}  // namespace

std::uint32_t RandomWord::LetterSeed(std::int64_t ticks) {
    // Keeps the low 32 bits and flips them, so a tick count of 1 gives 0xFFFFFFFE.
    return ~static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks));
}

std::uint32_t RandomWord::DigitSeed(std::int64_t ticks) {
    const auto t = static_cast<std::uint64_t>(ticks);
    // The shift and OR happen in 64 bits before the cut to 32, so bit 32 of the ticks still
    // reaches the seed's top bit. A tick count of 4 gives 4 | 2 = 6.
    return static_cast<std::uint32_t>(t | (t >> 1));
}

std::string RandomWord::LettersFromSeed(std::uint32_t seed, int length) {
    std::string text;
    if (length <= 0) {
        return text;
    }
    // The standard fixes this generator's output, and Below is plain arithmetic, so a seed gives
    // the same letters on every platform. A library distribution would not promise that.
    std::mt19937 generator(seed);
    text.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        text += kLetters[Below(generator, static_cast<std::uint32_t>(kLetters.size()))];
    }
    return text;
}

std::string RandomWord::DigitsFromSeed(std::uint32_t seed, int count) {
    std::string text;
    if (count <= 0) {
        return text;
    }
    std::mt19937 generator(seed);
    text.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const std::uint32_t nonNegative = generator() >> 1;  // a non-negative 31-bit integer
        // A draw of 2^31 is halved to 1073741824, whose last decimal digit makes the character
        // '4'.
        text += static_cast<char>('0' + nonNegative % 10);
    }
    return text;
}

std::string RandomWord::GenerateRandomLetter(int Length) {
    return LettersFromSeed(LetterSeed(NowTicks()), Length);
}

std::string RandomWord::GenerateCheckCodeNum(int codeCount) {
    return DigitsFromSeed(DigitSeed(NowTicks()), codeCount);
}

std::string RandomWord::RandChina(int charLen) {
    // Rows 16 to 87 and columns 1 to 93, except in row 55, where RandomCell stops at column 89.
    return ChineseCharacters(charLen, 87, 93);
}

std::string RandomWord::GenerateChineseWord(int count) {
    return ChineseCharacters(count, 55, 94);
}

std::string RandomWord::DecodeGb2312(unsigned char high, unsigned char low) {
    Gb2312Decoder decoder;
    return Decode(decoder.get(), high, low);
}

std::string RandomWord::replaceBianLiang(std::string_view content) {
    std::string text(content);
    if (text.find(kNowMark) != std::string::npos) {
        // The clock is read once, so all time marks in a text show the same moment.
        const std::string now = TimeOfDay();
        for (std::size_t at = text.find(kNowMark); at != std::string::npos;
             at = text.find(kNowMark, at + now.size())) {
            text.replace(at, kNowMark.size(), now);
        }
    }
    if (const int n = CountOf(text, kLetterMark); n > 0) {
        FillEach(text, kLetterMark, GenerateRandomLetter(n));
    }
    if (const int n = CountOf(text, kDigitMark); n > 0) {
        FillEach(text, kDigitMark, GenerateCheckCodeNum(n));
    }
    // When no character could be decoded, the fill is empty and these marks stay as they are.
    if (const int n = CountOf(text, kChineseMark); n > 0) {
        FillEach(text, kChineseMark, RandChina(n));
    }
    return text;
}
