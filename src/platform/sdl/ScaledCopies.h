#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

// Sprites scaled once to the size they are drawn at, for the software renderer: a filtered
// scaled copy there costs a stretch into a scratch picture made for the call, then a blend; a
// kept copy of that size costs the blend alone, with the same pixels. While the camera glides a
// sprite's size changes a little every frame: a copy within a few percent of the size asked
// for is stretched to it unfiltered (one pass, no scratch) until the size has drifted further
// or stays put for two frames, when the exact size is made again. Copies not drawn for a
// frame are let go.
class ScaledCopies {
public:
    explicit ScaledCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ScaledCopies();
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // The whole of `texture` drawn onto `dst` (whole pixels) with the colour and alpha given
    // and the texture's own blend mode; false where no copy could be made (the caller draws it
    // as before).
    bool Draw(SDL_Texture* texture, const SDL_Rect& dst, SDL_Color color);
    // The whole of `texture` scaled to exactly w x h (its pixels; blend and colour are the
    // caller's), kept while asked for every frame; nullptr where none could be made.
    SDL_Texture* Exact(SDL_Texture* texture, int w, int h);
    // The size of the copy Draw would draw `texture` onto `dst` from, were it called now (a
    // copy's pixels are those of the source scaled to its size: nothing else): dst's own size
    // when it would make one.
    SDL_Point Peek(SDL_Texture* texture, const SDL_Rect& dst) const;
    // Ends the frame: copies not drawn in it are let go.
    void EndFrame();

    // How far (a fraction of its size) a copy may be stretched unfiltered.
    static constexpr float kNear = 0.06f;
    std::size_t size() const { return copies_.size(); }
    int made() const { return made_; }

private:
    struct Copy {
        SDL_Texture* source = nullptr;
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        bool used = true;  // drawn in this frame
    };
    struct Asked {
        SDL_Texture* source;
        int w, h;
        bool operator==(const Asked&) const = default;
    };
    SDL_Texture* Make(SDL_Texture* source, int w, int h);

    SDL_Renderer* renderer_;
    std::vector<Copy> copies_;
    std::vector<Asked> asked_, askedBefore_;  // this frame's sizes, and the last frame's
    int made_ = 0;
};
