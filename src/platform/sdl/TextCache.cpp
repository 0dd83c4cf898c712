/*
 * Turns coloured runs of text into textures and keeps them, so that a text asked for again with
 * the same layout is looked up instead of rendered. Get hashes the request, compares the entries
 * under that hash and calls Render on a miss. Render cuts the runs into units, measures them,
 * breaks them into lines, shrinks or truncates them when a box is given, and draws them on one
 * canvas. Each entry notes the frame of its last use, and EndFrame destroys those unused for too
 * long.
 */
#include "platform/sdl/TextCache.h"

#include <algorithm>

#include "platform/sdl/Utf8.h"

namespace {

// Alpha is left out because Render draws the glyphs with full alpha: texts that differ only in
// alpha share one texture.
bool SameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// Xor and then multiply, so the order of the values counts as well as the values.
void Mix(std::uint64_t& h, std::uint64_t v) {
    h ^= v;
    h *= 1099511628211ULL;
}

}  // namespace

TextCache::~TextCache() {
    Clear();
}

void TextCache::Clear() {
    for (auto& [hash, list] : entries_) {
        for (Entry& e : list) {
            if (e.rendered.texture != nullptr)
                SDL_DestroyTexture(e.rendered.texture);
        }
    }
    entries_.clear();
}

std::size_t TextCache::size() const {
    std::size_t n = 0;
    for (const auto& [hash, list] : entries_)
        n += list.size();
    return n;
}

// Picks the list to search and nothing more: Same compares the full text, colours and layout, so
// two requests with equal hashes still get their own entries.
std::uint64_t TextCache::Hash(std::span<const Run> runs, const Layout& layout) {
    std::uint64_t h = 1469598103934665603ULL;
    for (const Run& r : runs) {
        for (char ch : r.text)
            Mix(h, static_cast<unsigned char>(ch));
        // The added bits lift colour values above the range of a text byte, so red 255 goes in as
        // 0x1FF and cannot be taken for a character. They also mark where one run ends.
        Mix(h, 0x100u | r.color.r);
        Mix(h, 0x200u | r.color.g);
        Mix(h, 0x300u | r.color.b);
    }
    Mix(h, static_cast<std::uint64_t>(layout.pixelSize));
    Mix(h, static_cast<std::uint64_t>(layout.wrapWidth) << 8);
    Mix(h, static_cast<std::uint64_t>(layout.align));
    Mix(h, static_cast<std::uint64_t>(layout.fitWidth) << 16);
    Mix(h, static_cast<std::uint64_t>(layout.fitHeight) << 24);
    Mix(h, static_cast<std::uint64_t>(layout.minPixelSize) << 32);
    return h;
}

bool TextCache::Same(const Entry& e, std::span<const Run> runs, const Layout& layout) {
    if (!(e.layout == layout) || e.runs.size() != runs.size())
        return false;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (e.runs[i].text != runs[i].text || !SameColor(e.runs[i].color, runs[i].color)) {
            return false;
        }
    }
    return true;
}

// The span points at a local run, which is enough because the other Get copies the text into its
// entry before returning.
const TextCache::Rendered& TextCache::Get(std::string_view text, SDL_Color color,
                                          const Layout& layout) {
    const Run run{text, color};
    return Get(std::span<const Run>(&run, 1), layout);
}

// The result lives in a vector that a later Get may grow, so use the reference before the next
// Get, Clear or EndFrame. A failed render is stored as well and comes back without a texture until
// the entry ages out.
const TextCache::Rendered& TextCache::Get(std::span<const Run> runs, const Layout& layout) {
    const std::uint64_t h = Hash(runs, layout);
    std::vector<Entry>& list = entries_[h];
    for (Entry& e : list) {
        if (Same(e, runs, layout)) {
            ++hits_;
            e.lastUsed = frame_;
            return e.rendered;
        }
    }
    ++misses_;
    Entry e;
    e.layout = layout;
    for (const Run& r : runs)
        e.runs.push_back({std::string(r.text), r.color});
    e.rendered = Render(runs, layout);
    e.lastUsed = frame_;
    list.push_back(std::move(e));
    return list.back().rendered;
}

// Taking the larger value keeps the count from running backwards, which would make entries look
// younger than they are.
void TextCache::BeginFrame(std::int64_t frame) {
    frame_ = std::max(frame_, frame);
}

void TextCache::EndFrame() {
    // Counted up before the ages are taken, so a text used in the frame just ended has age 1.
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        std::erase_if(it->second, [&](Entry& e) {
            if (frame_ - e.lastUsed <= KeepFrames)
                return false;
            if (e.rendered.texture != nullptr)
                SDL_DestroyTexture(e.rendered.texture);
            return true;
        });
        // Emptied lists are removed too, or the map would keep a key for each text ever drawn.
        it = it->second.empty() ? entries_.erase(it) : std::next(it);
    }
}

namespace {

using Unit = TextCache::Unit;

// Cuts the runs into pieces: words, spaces, single Chinese characters and marks, emoji, line
// breaks (widths are measured later, per font size).
void Cut(std::span<const TextCache::Run> runs, TTF_Font* font, TTF_Font* emoji,
         std::vector<Unit>& units) {
    // Units hold text, colour and their first and last characters, which the line breaker
    // receives. "Hi you" gives three units: "Hi", a space and "you".
    units.clear();
    bool inWord = false;
    for (const TextCache::Run& run : runs) {
        // A new run starts a new unit even in the middle of a word, because a unit has a single
        // colour.
        inWord = false;
        for (std::size_t pos = 0; pos < run.text.size();) {
            const std::size_t start = pos;
            const char32_t c = Utf8::Next(run.text, pos);
            const std::string_view bytes = run.text.substr(start, pos - start);
            // Carriage returns, the emoji variation selector and the zero-width joiner draw
            // nothing and are skipped without ending a word. Joined emoji therefore come out as
            // separate ones.
            if (c == '\r' || c == 0xFE0F || c == 0x200D)
                continue;
            if (c == '\n') {
                units.push_back({});
                units.back().newline = true;
                inWord = false;
            } else if (c == ' ' || c == '\t') {
                // A tab is treated as one ordinary space.
                units.push_back({" ", run.color, 0, true});
                units.back().first = units.back().last = ' ';
                inWord = false;
            } else if (emoji != nullptr && Utf8::IsEmoji(c) &&
                       TTF_GlyphIsProvided32(font, c) == 0 &&
                       TTF_GlyphIsProvided32(emoji, c) != 0) {
                // Reached only when the text font lacks the glyph and the emoji font has it. The
                // unit carries the code point and no text, which is how Measure and Render
                // recognise it.
                units.push_back({"", run.color, c});
                units.back().first = units.back().last = c;
                inWord = false;
            } else if (Utf8::IsIdeographic(c)) {
                units.push_back({std::string(bytes), run.color});
                units.back().first = units.back().last = c;
                inWord = false;
            } else {
                if (!inWord) {
                    units.push_back({"", run.color});
                    units.back().first = c;
                }
                units.back().text += bytes;
                units.back().last = c;
                inWord = true;
            }
        }
    }
}

// Overwrites the widths for the given font, so it has to run again after each change of size. An
// emoji is counted as a square as high as the font, the same square Render scales it into.
void Measure(TTF_Font* font, std::vector<Unit>& units) {
    const int fontHeight = std::max(1, TTF_FontHeight(font));
    for (Unit& u : units) {
        if (u.emoji != 0) {
            u.width = fontHeight;
        } else if (!u.newline) {
            int w = 0, h = 0;
            TTF_SizeUTF8(font, u.text.c_str(), &w, &h);
            u.width = w;
        }
    }
}

void Lines(const std::vector<Unit>& units, int wrapWidth, std::vector<LineBreaker::Piece>& pieces,
           std::vector<LineBreaker::Line>& lines) {
    // One piece is made per unit, in the same order, so the first and last of a line can index the
    // units directly.
    pieces.clear();
    for (const Unit& u : units)
        pieces.push_back({u.width, u.first, u.last, u.space, u.newline});
    LineBreaker::Break(pieces, wrapWidth, lines);
}

struct Fit {
    int widest = 0;
    int height = 0;
};

Fit Measured(const std::vector<LineBreaker::Line>& lines, int lineSkip) {
    Fit f;
    for (const LineBreaker::Line& l : lines)
        f.widest = std::max(f.widest, l.width);
    f.height = static_cast<int>(lines.size()) * lineSkip;
    return f;
}

}  // namespace

TextCache::Rendered TextCache::Render(std::span<const Run> runs, const Layout& layout) {
    Rendered out;
    TTF_Font* font = fonts_.Text(layout.pixelSize);
    if (font == nullptr)
        return out;
    TTF_Font* emoji = fonts_.Emoji();

    std::vector<Unit> units;
    std::vector<LineBreaker::Piece> pieces;
    std::vector<LineBreaker::Line> lines;
    Cut(runs, font, emoji, units);
    int size = layout.pixelSize;
    // Leaves font, the unit widths and lines as they are for the size tried last, and the drawing
    // below reads all three.
    auto layOut = [&](int pixelSize) {
        font = fonts_.Text(pixelSize);
        if (font == nullptr)
            return Fit{};
        Measure(font, units);
        Lines(units, layout.wrapWidth, pieces, lines);
        return Measured(lines, std::max(1, TTF_FontLineSkip(font)));
    };
    // Both sides of the box must be given; otherwise the text keeps its asked size and is only
    // wrapped.
    const bool fitting = layout.fitWidth > 0 && layout.fitHeight > 0;
    // A single line is held to the box's width only: its line height may exceed a tight box.
    auto fits = [&](const Fit& f) {
        return f.widest <= layout.fitWidth && (f.height <= layout.fitHeight || lines.size() <= 1);
    };
    Fit fit = layOut(size);
    if (fitting && !fits(fit)) {
        // Shrink to the largest size that fits, but not below the legible minimum.
        int lo = std::clamp(layout.minPixelSize, 1, size);
        int hi = size - 1;
        int best = lo;
        // Binary search, relying on smaller sizes fitting wherever a larger one does. From size 24
        // with a minimum of 10, where 18 is the largest that fits: 16 fits, 20 does not, 18 fits,
        // 19 does not, so best is 18. If nothing fits, best stays at the minimum.
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (fits(layOut(mid))) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = best;
        // The search may have ended on another size than best, so the layout is made once more.
        fit = layOut(size);
        // A missing font yields an empty Fit, which would pass as fitting, so the pointer itself
        // is tested.
        if (font == nullptr)
            return out;
        if (!fits(fit)) {
            Truncate(units, lines, font, layout.fitWidth, layout.fitHeight);
            out.truncated = true;
        }
    }
    if (font == nullptr)
        return out;
    const int lineSkip = std::max(1, TTF_FontLineSkip(font));
    const int fontHeight = std::max(1, TTF_FontHeight(font));
    out.lineHeight = lineSkip;
    out.pixelSize = size;

    // Width and height start from 1, so an empty text still gets a valid canvas.
    int width = 1;
    for (const LineBreaker::Line& l : lines)
        width = std::max(width, l.width);
    const int height = std::max(1, static_cast<int>(lines.size()) * lineSkip);
    SDL_Surface* canvas =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (canvas == nullptr)
        return out;
    SDL_FillRect(canvas, nullptr, 0);

    for (std::size_t li = 0; li < lines.size(); ++li) {
        const LineBreaker::Line& l = lines[li];
        int x = layout.align == Align::Left     ? 0
                : layout.align == Align::Center ? (width - l.width) / 2
                                                : width - l.width;
        const int y = static_cast<int>(li) * lineSkip;
        for (std::size_t i = l.first; i < l.last; ++i) {
            const Unit& u = units[i];
            SDL_Surface* piece = nullptr;
            if (u.emoji != 0) {
                // The glyph comes at the emoji font's own size. It is converted first because the
                // stretch needs both surfaces in one format, then scaled to the square that
                // Measure reserved.
                SDL_Surface* strike =
                    TTF_RenderGlyph32_Blended(emoji, u.emoji, SDL_Color{255, 255, 255, 255});
                if (strike != nullptr) {
                    SDL_Surface* argb =
                        SDL_ConvertSurfaceFormat(strike, SDL_PIXELFORMAT_ARGB8888, 0);
                    SDL_FreeSurface(strike);
                    if (argb != nullptr) {
                        piece = SDL_CreateRGBSurfaceWithFormat(0, fontHeight, fontHeight, 32,
                                                               SDL_PIXELFORMAT_ARGB8888);
                        if (piece != nullptr)
                            SDL_SoftStretchLinear(argb, nullptr, piece, nullptr);
                        SDL_FreeSurface(argb);
                    }
                }
            } else if (!u.space && !u.text.empty()) {
                const SDL_Color opaque{u.color.r, u.color.g, u.color.b, 255};
                piece = TTF_RenderUTF8_Blended(font, u.text.c_str(), opaque);
            }
            if (piece != nullptr) {
                // Units do not overlap: a plain copy keeps the glyphs' own alpha.
                SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_NONE);
                SDL_Rect at{x, y, piece->w, piece->h};
                SDL_BlitSurface(piece, nullptr, canvas, &at);
                SDL_FreeSurface(piece);
            }
            // Moves on by the measured width even when nothing was drawn, so spaces and failed
            // glyphs keep the rest of the line in place.
            x += u.width;
        }
    }
    out.texture = SDL_CreateTextureFromSurface(renderer_, canvas);
    SDL_FreeSurface(canvas);
    // Width and height stay unset without a texture, though the line height and font size are
    // already filled in.
    if (out.texture != nullptr) {
        SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeNearest);  // drawn pixel for pixel
        out.width = width;
        out.height = height;
    }
    return out;
}

void TextCache::Truncate(std::vector<Unit>& units, std::vector<LineBreaker::Line>& lines,
                         TTF_Font* font, int fitWidth, int fitHeight) {
    // Keep the lines that fit below one another (at least one), and end the last kept line,
    // or any line still too wide, with an ellipsis that fits.
    const int lineSkip = std::max(1, TTF_FontLineSkip(font));
    // A height of 50 with lines of 20 keeps 2; a height of 10 still keeps 1. There is at least one
    // line here, since an empty layout passes fits in Render, and clamp needs that.
    const std::size_t keep = std::clamp<std::size_t>(
        static_cast<std::size_t>(std::max(1, fitHeight / lineSkip)), 1, lines.size());
    const bool cutBelow = keep < lines.size();
    lines.resize(keep);
    int ellipsis = 0, h = 0;
    TTF_SizeUTF8(font, "…", &ellipsis, &h);
    for (std::size_t li = 0; li < lines.size(); ++li) {
        LineBreaker::Line& l = lines[li];
        const bool last = li + 1 == lines.size();
        if (l.width <= fitWidth && !(last && cutBelow))
            continue;
        // Whole units are dropped until the ellipsis fits and does not follow a space. With a box
        // of 100, an ellipsis of 10 and units of 40, 5 (a space) and 50, the last goes because 95
        // + 10 is too wide, then the space, leaving 40 + 10. A single word that is too wide goes
        // entirely.
        while (l.last > l.first && (l.width + ellipsis > fitWidth || units[l.last - 1].space)) {
            l.width -= units[l.last - 1].width;
            --l.last;
        }
        // The ellipsis takes the place of the first piece cut, drawn in its colour.
        Unit mark{"…", l.last < units.size() ? units[l.last].color : SDL_Color{255, 255, 255, 255}};
        mark.first = mark.last = U'…';
        mark.width = ellipsis;
        // The units cut off stay in the vector, outside the ranges of the kept lines, and so are
        // not drawn. Inserting the mark moves later units up by one, so the lines after this one
        // have both ends shifted to match.
        units.insert(units.begin() + static_cast<std::ptrdiff_t>(l.last), mark);
        for (std::size_t k = li + 1; k < lines.size(); ++k) {
            ++lines[k].first;
            ++lines[k].last;
        }
        ++l.last;
        l.width += ellipsis;
    }
}
