#pragma once

#include <cstddef>
#include <string_view>

// Steps through UTF-8 text code point by code point; a broken sequence reads as U+FFFD and
// moves on by one byte, so damaged text never stalls or overruns.
class Utf8 {
public:
    // The code point at `pos`, advancing `pos` past it.
    static char32_t Next(std::string_view text, std::size_t& pos);
    // Whether the code point is drawn by the colour-emoji font rather than the text font.
    static bool IsEmoji(char32_t c);
    // Whether a line may break before and after the code point on its own (Chinese, Japanese).
    static bool IsIdeographic(char32_t c);
};
