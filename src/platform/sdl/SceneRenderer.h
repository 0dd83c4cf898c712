#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/QuadPainter.h"
#include "platform/sdl/ScaledCopies.h"
#include "platform/sdl/SliceCache.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"

// One world sprite to draw, already in back-to-front order: a billboard or a ground quad as
// four world corners (bottom-left, bottom-right, top-right, top-left as the sprite is seen).
struct WorldQuad {
    std::string_view sprite;  // resource path or name; empty: a flat colour quad
    glm::vec3 corners[4]{};
    SDL_Color color{255, 255, 255, 255};
    bool flipX = false;
    int grid = 1;           // world-space cuts per side (ground quads: 8)
    bool isStatic = false;  // never moves (ground, fences): baked into one texture with its peers
};

// One UI element to draw, in back-to-front order, in screen pixels (origin top left, y down).
struct UiQuad {
    enum class Kind : std::uint8_t { Image, Text };
    enum class Fill : std::uint8_t { None, Part, Radial };
    Kind kind = Kind::Image;
    glm::vec2 corners[4]{};  // top-left, top-right, bottom-right, bottom-left
    bool axisAligned = true;
    SDL_Color color{255, 255, 255, 255};  // alpha already multiplied by the canvas groups
    // Image
    std::string_view sprite;  // empty: a flat colour rectangle
    Fill fill = Fill::None;
    // Part: the visible part of the rectangle and of the sprite alike, as fractions (y down).
    QuadPainter::Uv part;
    // Radial: the amount swept from the start angle (degrees clockwise from 12 o'clock).
    float fillAmount = 1.0f;
    float fillStartDegrees = 0.0f;
    bool fillClockwise = true;
    glm::vec4 border{0.0f};  // 9-slice border in sprite pixels (left, bottom, right, top); 0: none
    float borderScale = 1.0f;  // canvas scale: sprite pixels -> screen pixels
    // Text
    const TextCache::Run* runs = nullptr;
    std::size_t runCount = 0;
    TextCache::Layout layout;
    float alignX = 0.0f;           // 0 left, 0.5 centre, 1 right of the rectangle
    float alignY = 0.0f;           // 0 top, 0.5 middle, 1 bottom
    const void* source = nullptr;  // what it was built from (the UI graphic), for tests
};

// What one frame shows: the world seen by a camera, then the UI over it.
struct DrawFrame {
    // The game's frame count when the frame was built; -1: the frame after the last drawn.
    std::int64_t gameFrame = -1;
    SDL_Color clear{0, 0, 0, 255};
    glm::mat4 viewProjection{1.0f};
    std::vector<WorldQuad> world;
    std::vector<UiQuad> ui;
    // The debug overlay over everything: flat, see-through world quads (boxes' faces, spheres'
    // discs), empty while the overlay is off.
    std::vector<WorldQuad> overlay;
    std::vector<TextCache::Run> runs;  // storage for the texts' runs, when a builder needs it
    void Clear() {
        world.clear();
        ui.clear();
        overlay.clear();
    }
};

// Draws frames with one SDL renderer (the window's, or the software renderer of an offscreen
// surface): sprite textures, the text cache, the quad painter, the composed 9-sliced panels and
// the baked static layer.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws the frame into the renderer's whole output (does not present).
    void Draw(const DrawFrame& frame);

    SDL_Renderer* renderer() const { return renderer_; }
    TextCache& texts() { return texts_; }
    SpriteCache& sprites() { return sprites_; }
    QuadPainter& painter() { return painter_; }
    SliceCache& slices() { return slices_; }
    ScaledCopies& scaledCopies() { return scaled_; }
    // Whether billboards are drawn from copies kept at their size (the software renderer's
    // default; off, each is stretched as it is drawn).
    void SetScaledCopies(bool on) { useScaled_ = on && software_; }
    // The texts of the last frame as drawn: their box and where the picture went (pixels,
    // top left, y down), the size used and whether it had to be cut.
    struct DrawnText {
        const void* source = nullptr;
        SDL_FRect box{};
        SDL_FRect drawn{};
        int pixelSize = 0;
        int askedPixelSize = 0;
        bool truncated = false;
    };
    const std::vector<DrawnText>& drawnTexts() const { return drawnTexts_; }
    // How often the static layer was drawn again (camera moved, statics changed).
    int staticBakes() const { return staticBakes_; }
    // How many of those were drawn at half size because the camera was on the move.
    int movingBakes() const { return movingBakes_; }
    // Whether the static layer on screen is the half-size one (the camera moving).
    bool staticLayerHalved() const { return staticHalved_; }

    // The output keeps what was drawn until the next frame (an offscreen surface): each frame
    // then draws again only the parts of the screen where something changed, with the same
    // pixels as drawing it whole. Off: every frame is drawn whole (a window's output is
    // undefined once presented).
    void SetKeepsOutput(bool on);
    // The screen's area drawn in the last frame, as a share of the whole (1: drawn whole).
    double drawnShare() const { return drawnShare_; }

    // How far (in pixels) any point of the static layer may have drifted on screen since it
    // was baked before it is baked again. The camera's glide never quite ends: below this the
    // baked layer is shown as it is, a fraction of a pixel off at most.
    static constexpr float kBakeTolerance = 0.25f;

private:
    // The texture of a named picture (none for an unnamed, plain coloured quad); false when
    // the picture is missing and nothing is to be drawn.
    bool LookUpSprite(std::string_view name, SDL_Texture*& texture, bool& opaque);
    // What an item of the frame draws, to tell from the last frame's whether it changed: a
    // digest of everything that decides its pixels, and the screen box it may draw in.
    struct Mark {
        std::uint64_t digest = 0;
        SDL_Rect box{0, 0, 0, 0};  // empty: draws nothing
    };
    Mark MarkOf(const WorldQuad& item, std::uint64_t seed);
    Mark MarkOf(const UiQuad& item, const Mark* before);
    // The parts of the screen to draw again: where an item changed, was added or went, as
    // disjoint rectangles in dirty_; false when it is simpler to draw the whole screen.
    bool FindChanges(int w, int h);
    // Draws the frame's moving items, each in the dirty rectangles it touches (and, touching
    // none, clipped away, so every cache sees the same calls as a whole drawing).
    void DrawChanged(const DrawFrame& frame, std::size_t statics, SDL_Texture* layer);
    void DrawWorldItem(const WorldQuad& item);
    // A billboard leaning a little (a tree swaying), drawn from its copy at its size in bands
    // shifted along the lean; false for any other quad.
    bool DrawLeaning(const WorldQuad& item, SDL_Texture* texture, bool opaque);
    // record: add the text to drawnTexts_ (an item drawn in several parts is recorded once).
    void DrawUiItem(const UiQuad& item, bool record = true);
    void DrawOverlay(const std::vector<WorldQuad>& overlay);
    std::uint64_t StaticKey(const DrawFrame& frame, std::size_t count, int w, int h) const;
    // Whether the static items, seen by this frame's camera, land where they were baked.
    bool StaticsInPlace(const DrawFrame& frame, std::size_t count);
    // Draws the static items into `layer`, `w` x `h` pixels (the output's size or half of it),
    // and remembers where they landed on the output's screen.
    void BakeStatics(const DrawFrame& frame, std::size_t count, SDL_Texture* layer, int w, int h,
                     int outW, int outH);
    // Remembers where the static items land on the output's screen, as just drawn.
    void RememberBake(const DrawFrame& frame, std::size_t count);
    // Draws the static items at half size without the renderer (GroundRaster) into glideLayer_;
    // false where one of them has no picture in memory (made by the renderer).
    bool RasterStatics(const DrawFrame& frame, std::size_t count, int outW, int outH);

    SDL_Renderer* renderer_;
    SpriteCache sprites_;
    TextCache texts_;
    QuadPainter painter_;
    SliceCache slices_;
    ScaledCopies scaled_;
    bool useScaled_ = false;
    SDL_Texture* staticLayer_ = nullptr;
    // The ground while the camera glides, drawn at half size by GroundRaster into glidePixels_:
    // the software renderer shows it doubled into a full-size texture (one plain copy), others
    // upload it at half size and stretch it, filtered.
    SDL_Texture* glideLayer_ = nullptr;
    bool software_ = false;
    std::vector<std::uint32_t> glidePixels_;
    std::vector<std::uint32_t> doubleScratch_;
    bool staticHalved_ = false;  // the layer shown is glideLayer_
    bool bakedLastFrame_ = false;
    int movingBakes_ = 0;
    int staticW_ = 0, staticH_ = 0;
    std::uint64_t staticKey_ = 0;  // the static items and the output, not the camera
    glm::mat4 bakedViewProjection_{0.0f};
    std::vector<glm::vec3> bakedPoints_;  // every grid point of the baked items on screen
    std::vector<glm::vec3> framePoints_;  // the same seen by this frame's camera
    int staticBakes_ = 0;
    std::vector<DrawnText> drawnTexts_;
    // Drawing only what changed.
    bool keepsOutput_ = false;
    bool haveLast_ = false;  // the output holds the last frame, drawn by this renderer
    int lastW_ = 0, lastH_ = 0;
    std::vector<Mark> marks_, lastMarks_;  // the moving items: world, then UI
    std::vector<SDL_Rect> dirty_;
    static constexpr std::size_t kMostDirty = 24;
    SDL_Color lastClear_{0, 0, 0, 255};
    bool lastUsedLayer_ = false;
    double drawnShare_ = 1.0;
    std::uint64_t frames_ = 0;  // frames drawn
};
