#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SceneRenderer;
struct DrawFrame;

// The game's renderer drawing into a surface in memory with SDL's software renderer: no
// window and no display needed, and the same pixels on every run (screenshots, golden images,
// tests, the renderer benchmark).
class OffscreenRenderer {
public:
    struct Options {
        int width = 1080;
        int height = 1920;
        std::string font;                // --font; empty: the shipped or fontconfig font
        std::vector<std::string> texts;  // the game's texts, for the font coverage check
        // On, each drawing draws again only where something changed since the last one (the
        // surface keeps the rest): for a caller that draws every frame, with the same pixels.
        // Off (pictures now and then: screenshots), every drawing is drawn whole.
        bool drawOnlyChanges = false;
    };

    explicit OffscreenRenderer(Options options);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool ok() const;
    int width() const;
    int height() const;

    // Draws the running scene as it stands now (its cameras, sprites and canvases).
    void DrawScene();
    // Draws a frame given directly (tests, the benchmark).
    void DrawFrame(const ::DrawFrame& frame);
    // Saves the last drawing as PNG.
    bool Save(const std::string& path, std::string& error);
    // The last drawing, ARGB8888, row by row from the top.
    std::vector<std::uint32_t> Pixels() const;
    std::uint32_t Pixel(int x, int y) const;

    SceneRenderer& renderer();
    // The share of the screen the last drawing drew again (1: all of it).
    double drawnShare() const;
    // Texts whose rendered textures are kept (for callers that cannot see the renderer).
    std::size_t cachedTexts();

    // The texts of the last drawing: the graphic each came from, its box and where its
    // picture went (pixels, top left, y down), the size drawn and the size asked (smaller when
    // shrunk to fit), and whether it had to be cut with an ellipsis.
    struct DrawnText {
        const void* source = nullptr;
        float boxX = 0, boxY = 0, boxWidth = 0, boxHeight = 0;
        float x = 0, y = 0, width = 0, height = 0;
        int pixelSize = 0;
        int askedPixelSize = 0;
        bool truncated = false;
    };
    std::vector<DrawnText> DrawnTexts() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
