#include "platform/engine/ui/LineBreaker.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr char32_t kClosing[] = {
    U'，', U'。', U'、', U'！', U'？', U'：', U'；', U'）', U'」', U'』', U'》', U'〉',
    U'】', U'〕', U'〗', U'〙', U'〛', U'］', U'｝', U'”',  U'’',  U'…',  U'‥',  U'·',
    U'・', U'～', U'ー', U'％', U'‰',  U'℃',  U'．', U'｡',  U'､',  U'｣',  U'ぁ', U'ぃ',
    U'ぅ', U'ぇ', U'ぉ', U'っ', U'ゃ', U'ゅ', U'ょ', U'々', U'〻', U'‼',  U'⁇',  U'⁈',
    U'⁉',  U',',  U'.',  U'!',  U'?',  U':',  U';',  U')',  U']',  U'}',  U'%'};
constexpr char32_t kOpening[] = {U'（', U'「', U'『', U'《', U'〈', U'【', U'〔', U'〖', U'〘',
                                 U'〚', U'［', U'｛', U'“',  U'‘',  U'｢',  U'(',  U'[',  U'{'};

bool In(std::span<const char32_t> set, char32_t c) {
    return std::find(set.begin(), set.end(), c) != set.end();
}

}  // namespace

bool LineBreaker::IsClosing(char32_t c) {
    return In(kClosing, c);
}

bool LineBreaker::IsOpening(char32_t c) {
    return In(kOpening, c);
}

bool LineBreaker::MayBreakBetween(const Piece& before, const Piece& after) {
    if (before.space || after.space)
        return true;  // a space always lets a line break
    return !IsClosing(after.first) && !IsOpening(before.last);
}

void LineBreaker::Break(std::span<const Piece> pieces, int wrapWidth, std::vector<Line>& out) {
    out.clear();
    Line cur{0, 0, 0};
    auto widthOf = [&](std::size_t from, std::size_t to) {
        int w = 0;
        for (std::size_t k = from; k < to; ++k)
            w += pieces[k].width;
        return w;
    };
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        if (p.newline) {
            cur.last = i;
            out.push_back(cur);
            cur = {i + 1, i + 1, 0};
            continue;
        }
        if (wrapWidth > 0 && cur.width + p.width > wrapWidth && i > cur.first) {
            // Break at the latest place in this line where a break is allowed, so that the
            // pieces after it (a mark and the character it belongs to) move on together.
            std::size_t at = i;
            while (at > cur.first && !MayBreakBetween(pieces[at - 1], pieces[at]))
                --at;
            if (at == cur.first) {
                // No allowed break in the whole line: a closing mark hangs past the end
                // rather than start the next line; anything else is cut where it overflows.
                if (IsClosing(p.first)) {
                    cur.width += p.width;
                    continue;
                }
                at = i;
            }
            cur.last = at;
            cur.width = widthOf(cur.first, at);
            out.push_back(cur);
            while (at < i && pieces[at].space)
                ++at;  // a wrapped line does not start with a space
            cur = {at, at, widthOf(at, i)};
            if (at == i && p.space) {
                cur.first = cur.last = i + 1;
                continue;
            }
        }
        cur.width += p.width;
    }
    cur.last = pieces.size();
    out.push_back(cur);
}
