#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "platform/engine/ui/LineBreaker.h"
#include "platform/sdl/FontLibrary.h"

// Rendered texts as textures, kept while they are drawn: a text is rendered again only when
// its content, pixel size, wrapping width, alignment or run colours change. Alpha is not part
// of the key (fades set it when drawing). Texts not drawn for a while are freed at EndFrame:
// "a while" is counted in the game's frames, so a headless run that draws only now and then
// (a screenshot every game minute) keeps no more than what it last drew.
//
// A text is a list of runs (the colour runs of a rich text); code points the text font lacks
// and the emoji font has are drawn from the emoji font, scaled to the line height. Lines break
// at '\n', and with a wrapping width between Chinese characters and at spaces, by the rules
// of LineBreaker (no line starts with closing or ends with opening punctuation). A text given
// a box is shrunk to fit it, down to a legible minimum, and then cut with an ellipsis.
class TextCache {
public:
    struct Run {
        std::string_view text;
        SDL_Color color{255, 255, 255, 255};
    };
    enum class Align : std::uint8_t { Left, Center, Right };
    struct Layout {
        int pixelSize = 32;
        int wrapWidth = 0;  // pixels; 0: lines break only at '\n'
        Align align = Align::Left;
        // The box the text must fit (pixels; 0: no box). A text too large for it is drawn
        // smaller, down to minPixelSize, and then cut with an ellipsis.
        int fitWidth = 0;
        int fitHeight = 0;
        int minPixelSize = 0;
        friend bool operator==(const Layout&, const Layout&) = default;
    };
    struct Rendered {
        SDL_Texture* texture = nullptr;  // nullptr for an empty text or without a font
        int width = 0;
        int height = 0;
        int lineHeight = 0;
        int pixelSize = 0;       // the size drawn (smaller than asked when shrunk to fit)
        bool truncated = false;  // cut with an ellipsis: not even the smallest size fitted
    };

    // One piece of a line as measured at one size: a word, a space, one Chinese character
    // or mark, one emoji, or a line break.
    struct Unit {
        std::string text;
        SDL_Color color{};
        char32_t emoji = 0;
        bool space = false;
        bool newline = false;
        int width = 0;
        char32_t first = 0;  // its first and last code points (line-breaking rules)
        char32_t last = 0;
    };

    // Frames a text may go undrawn before its texture is freed.
    static constexpr int KeepFrames = 120;

    TextCache(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    const Rendered& Get(std::span<const Run> runs, const Layout& layout);
    const Rendered& Get(std::string_view text, SDL_Color color, const Layout& layout);
    // Starts drawing the game's frame `frame` (its frame count; it never goes back). Without
    // it every drawing counts as the frame after the last one.
    void BeginFrame(std::int64_t frame);
    // Ends a frame: frees what was not drawn in the last KeepFrames frames.
    void EndFrame();
    void Clear();

    int hits() const { return hits_; }
    int misses() const { return misses_; }
    std::size_t size() const;
    void ResetCounts() { hits_ = misses_ = 0; }

private:
    struct StoredRun {
        std::string text;
        SDL_Color color;
    };
    struct Entry {
        std::vector<StoredRun> runs;
        Layout layout;
        Rendered rendered;
        std::int64_t lastUsed = 0;
    };

    static std::uint64_t Hash(std::span<const Run> runs, const Layout& layout);
    static bool Same(const Entry& e, std::span<const Run> runs, const Layout& layout);
    Rendered Render(std::span<const Run> runs, const Layout& layout);
    static void Truncate(std::vector<Unit>& units, std::vector<LineBreaker::Line>& lines,
                         TTF_Font* font, int fitWidth, int fitHeight);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::unordered_map<std::uint64_t, std::vector<Entry>> entries_;
    std::int64_t frame_ = 0;
    int hits_ = 0;
    int misses_ = 0;
};
