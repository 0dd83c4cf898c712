// Chinese line breaking: where lines may break, with every piece one unit wide (a Chinese
// character, a mark) or as wide as its letters (a Latin word).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/ui/LineBreaker.h"
#include "platform/engine/ui/RichText.h"

namespace {

char32_t Decode(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    const std::size_t n = RichText::CodePointSize(s, i);
    if (n == 1)
        return b;
    char32_t c = b & (0xFF >> (n + 1));
    for (std::size_t k = 1; k < n; ++k)
        c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return c;
}

struct Cut {
    std::vector<LineBreaker::Piece> pieces;
    std::vector<std::string> texts;
};

// Pieces as the renderer cuts them: a Latin word is one piece, everything else one each.
Cut CutUp(std::string_view text) {
    Cut cut;
    bool inWord = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = RichText::CodePointSize(text, i);
        const char32_t c = Decode(text, i);
        const std::string bytes(text.substr(i, n));
        i += n;
        const bool letter = c < 0x80 && std::isalnum(static_cast<int>(c)) != 0;
        if (letter && inWord) {
            cut.pieces.back().width += 1;
            cut.pieces.back().last = c;
            cut.texts.back() += bytes;
            continue;
        }
        inWord = letter;
        LineBreaker::Piece p;
        p.width = c == '\n' ? 0 : 1;
        p.first = p.last = c;
        p.space = c == ' ';
        p.newline = c == '\n';
        cut.pieces.push_back(p);
        cut.texts.push_back(c == '\n' ? "" : bytes);
    }
    return cut;
}

std::vector<std::string> Wrap(std::string_view text, int width) {
    const Cut cut = CutUp(text);
    std::vector<LineBreaker::Line> lines;
    LineBreaker::Break(cut.pieces, width, lines);
    std::vector<std::string> out;
    for (const LineBreaker::Line& l : lines) {
        std::string s;
        for (std::size_t i = l.first; i < l.last; ++i)
            s += cut.texts[i];
        out.push_back(s);
    }
    return out;
}

TEST(LineBreaker, NoLineStartsWithClosingOrEndsWithOpeningPunctuation) {
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // Breaks between any two characters where nothing forbids it.
        {"一二三四五六", 3, {"一二三", "四五六"}},
        // A comma, a full stop, an enumeration comma, ! ? : ; never start a line: the
        // character before goes along.
        {"一二三，四五", 3, {"一二", "三，四", "五"}},
        {"我们同意。好的", 4, {"我们同", "意。好的"}},
        {"一二三、四", 3, {"一二", "三、四"}},
        {"一二三！四", 3, {"一二", "三！四"}},
        {"一二三？四", 3, {"一二", "三？四"}},
        {"一二三：四", 3, {"一二", "三：四"}},
        {"一二三；四", 3, {"一二", "三；四"}},
        // Closing brackets and quotes too, also two marks in a row.
        {"一二（三）四", 4, {"一二", "（三）四"}},
        {"一二「三」」四", 4, {"一二", "「三」」", "四"}},
        {"说《农场》好", 4, {"说《农", "场》好"}},
        {"一二三』四", 3, {"一二", "三』四"}},
        {"好。」了", 2, {"好。」", "了"}},
        // Opening brackets never end a line: they go on with what they open.
        {"一二（三四", 3, {"一二", "（三四"}},
        {"一二「三四", 3, {"一二", "「三四"}},
        {"一二《三四》", 3, {"一二", "《三", "四》"}},
        {"一二『三", 3, {"一二", "『三"}},
        // A line with no allowed break at all is cut where it overflows, but a closing mark
        // hangs past the end rather than start a line.
        {"（（（（", 2, {"（（", "（（"}},
        {"agreed。", 3, {"agreed。"}},
        // Latin words break at spaces; a wrapped line does not start with a space.
        {"coins 1.234K", 6, {"coins ", "1.234K"}},
        {"同意 agree。", 5, {"同意 ", "agree。"}},
        // Line breaks are kept; without a width nothing else breaks.
        {"一，\n二", 0, {"一，", "二"}},
        {"一二三，四五", 0, {"一二三，四五"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Wrap(c.text, c.width), c.lines);
    }
}

TEST(LineBreaker, KnowsTheMarksOfBothKinds) {
    for (char32_t c : {U'，', U'。', U'、', U'！', U'？', U'：', U'；', U'）', U'」', U'』', U'》'})
        EXPECT_TRUE(LineBreaker::IsClosing(c)) << static_cast<unsigned>(c);
    for (char32_t c : {U'（', U'「', U'『', U'《', U'【', U'“'})
        EXPECT_TRUE(LineBreaker::IsOpening(c)) << static_cast<unsigned>(c);
    for (char32_t c : {U'农', U'场', U'a', U'1'}) {
        EXPECT_FALSE(LineBreaker::IsClosing(c));
        EXPECT_FALSE(LineBreaker::IsOpening(c));
    }
}

}  // namespace
