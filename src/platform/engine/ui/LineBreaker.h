#pragma once

#include <cstddef>
#include <span>
#include <vector>

// Breaks a text's pieces into lines no wider than a width, the way Chinese typesetting does:
// a line may break between any two Chinese characters and at spaces, but never so that a line
// starts with closing punctuation (，。、！？：；）」』》 …) or ends with opening punctuation
// (（「『《 …); such a piece moves to the next line together with its neighbour. A line with
// no allowed break at all lets a closing mark hang past its end, and is otherwise cut where
// it overflows.
// The renderer cuts the text into pieces and measures them; this class decides the lines.
class LineBreaker {
public:
    // One piece of a line: a word, a space, one Chinese character or mark, an emoji, or a
    // line break. `first` and `last` are its first and last code points.
    struct Piece {
        int width = 0;
        char32_t first = 0;
        char32_t last = 0;
        bool space = false;
        bool newline = false;
    };
    // Pieces [first, last) of one line and their width (a line break piece belongs to none).
    struct Line {
        std::size_t first = 0;
        std::size_t last = 0;
        int width = 0;
    };

    // wrapWidth 0: lines break only at line breaks. A wrapped line does not start with a space.
    static void Break(std::span<const Piece> pieces, int wrapWidth, std::vector<Line>& out);

    // Punctuation that closes (may not start a line) or opens (may not end one).
    static bool IsClosing(char32_t c);
    static bool IsOpening(char32_t c);
    // Whether a line may break between these two neighbouring pieces.
    static bool MayBreakBetween(const Piece& before, const Piece& after);
};
