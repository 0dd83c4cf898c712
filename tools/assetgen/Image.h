#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "assetgen/Color.h"
#include "assetgen/Geometry.h"

namespace assetgen {

// An RGBA picture held as premultiplied floats, the working surface every sprite is drawn on.
class Image {
public:
    Image() = default;
    Image(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    bool Empty() const { return width == 0 || height == 0; }

    // Premultiplied channels of one pixel: [r, g, b, a].
    const float* At(int x, int y) const { return &pixels[Index(x, y)]; }
    float* At(int x, int y) { return &pixels[Index(x, y)]; }

    // Lays a straight-alpha colour over the pixel with the given coverage (0..1).
    void Blend(int x, int y, Color c, float coverage);
    void Fill(Color c);
    // Lays `src` over this image with its top-left corner at (x, y), scaled by `scale`
    // (area-averaged when shrinking, bilinear when growing), with an overall opacity.
    void Draw(const Image& src, float x, float y, float scale = 1.0f, float opacity = 1.0f);
    // Lays the part `from` of `src` (pixels) stretched over `to` (pixels of this image),
    // sampled bilinearly.
    void DrawStretched(const Image& src, Rect from, Rect to);
    // Draws `src` as a nine-slice frame filling `to`, with insets (left, top, right, bottom).
    void DrawNineSlice(const Image& src, const int border[4], Rect to);
    // Multiplies every pixel's colour by `tint` (alpha included).
    void Tint(Color tint);

    // Straight-alpha 8-bit RGBA rows, top row first. Fully transparent pixels take the colour
    // of their visible neighbours so that filtered scaling shows no dark fringes.
    std::vector<uint8_t> ToRgba8() const;

private:
    size_t Index(int x, int y) const {
        return (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    }
    void SampleArea(const Image& src, float sx0, float sy0, float sx1, float sy1,
                    float out[4]) const;
    void SampleBilinear(const Image& src, float sx, float sy, float out[4]) const;

    int width = 0;
    int height = 0;
    std::vector<float> pixels;
};

}  // namespace assetgen
