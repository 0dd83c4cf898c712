#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Random letters, digits and Chinese characters, and placeholders in a text filled with them.
// Texts are UTF-8; Chinese characters are cells of the GB2312 table decoded through iconv.
class RandomWord {
public:
    // `Length` letters from "A".."Z" then "a".."z" (empty for 0 or less). The generator is
    // seeded from the local clock's ticks, so two calls within one tick give the same text.
    static std::string GenerateRandomLetter(int Length);
    // `codeCount` decimal digits, seeded from the clock likewise.
    static std::string GenerateCheckCodeNum(int codeCount);
    // `charLen` Chinese characters from both levels of GB2312 (rows 16 to 87), drawn from the
    // engine's random source.
    static std::string RandChina(int charLen);
    // `count` Chinese characters from the first level of GB2312 (rows 16 to 55).
    static std::string GenerateChineseWord(int count);
    // `content` with every "{当前时间}" replaced by the local time of day ("hh:mm:ss", then "."
    // and seven digits when the fraction of the second is not zero) and every "{随机字母}",
    // "{随机数字}", "{随机汉字}" by one random letter, digit or Chinese character (both levels),
    // each occurrence drawn on its own.
    static std::string replaceBianLiang(std::string_view content);

    // The two GB2312 bytes (each 0xA1..0xFE) decoded to UTF-8; empty when they name no
    // character or the decoder is not available.
    static std::string DecodeGb2312(unsigned char high, unsigned char low);
    // The clock-seeded generators' seeds for a tick count (100-ns units since year one).
    static std::uint32_t LetterSeed(std::int64_t ticks);
    static std::uint32_t DigitSeed(std::int64_t ticks);
    // Both seeded generators' outputs for a given seed (the clock-free core of the two above).
    static std::string LettersFromSeed(std::uint32_t seed, int length);
    static std::string DigitsFromSeed(std::uint32_t seed, int count);
};
