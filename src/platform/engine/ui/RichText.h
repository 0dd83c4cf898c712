#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"

// One stretch of text drawn in one colour.
struct TextRun {
    std::string text;  // UTF-8, without markup
    Color color;       // the colour tag's, or the Text's own colour when untagged
    bool tagged = false;
};

// The rich-text markup of the game's texts: `<color=#RRGGBB>…</color>` (also #RRGGBBAA),
// nestable. Anything else in angle brackets, a malformed colour, or a closing tag with nothing
// open is ordinary text. Tags left open at the end close there. Lengths count code points of the
// visible text (a Chinese character is one), never bytes; invalid UTF-8 bytes count one each.
class RichText {
public:
    // The runs of `text`, untagged stretches in `base`; empty stretches are dropped.
    static void Parse(std::string_view text, const Color& base, std::vector<TextRun>& out);
    // The number of visible code points.
    static std::size_t Length(std::string_view text);
    // The first `count` visible code points with their markup, every tag still open closed
    // again, so a partly revealed line stays well-formed (the typewriter shows these).
    static std::string Prefix(std::string_view text, std::size_t count);
    // The text without markup.
    static std::string Strip(std::string_view text);

    // Code points of plain UTF-8 text (invalid bytes count one each).
    static std::size_t CodePointCount(std::string_view text);
    // The byte length of the code point starting at text[i] (1 for an invalid byte).
    static std::size_t CodePointSize(std::string_view text, std::size_t i);
};
