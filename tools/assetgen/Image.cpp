/*
 * Paints into a float buffer and turns the finished picture into bytes for output. Blend and the
 * drawing calls share one rule, new + old * (1 - alpha), so the order of calls decides what ends
 * up on top. Draw maps each target pixel back into the source and reads it through SampleArea or
 * SampleBilinear; DrawNineSlice cuts a frame into pieces for DrawStretched, which samples
 * bilinearly too. ToRgba8 comes last and leaves the picture itself unchanged.
 */
#include "assetgen/Image.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Negative sizes become 0. Members are initialised in the order the class declares them, so the
// buffer size uses the clamped values; declaring pixels before width and height would break that.
Image::Image(int w, int h)
    : width(std::max(0, w)),
      height(std::max(0, h)),
      pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0.0f) {}

void Image::Blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return;
    }
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0) {
        return;
    }
    float* p = At(x, y);
    const float keep = 1 - a;
    p[0] = c.r * a + p[0] * keep;
    p[1] = c.g * a + p[1] * keep;
    p[2] = c.b * a + p[2] * keep;
    p[3] = a + p[3] * keep;
}

void Image::Fill(Color c) {
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = c.r * c.a;
        pixels[i + 1] = c.g * c.a;
        pixels[i + 2] = c.b * c.a;
        pixels[i + 3] = c.a;
    }
}

// Colour takes tint.a as well because it is stored premultiplied. White at alpha 0.5 holds 0.5 in
// all four channels, and a white tint with alpha 0.5 takes each to 0.25.
void Image::Tint(Color tint) {
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] *= tint.r * tint.a;
        pixels[i + 1] *= tint.g * tint.a;
        pixels[i + 2] *= tint.b * tint.a;
        pixels[i + 3] *= tint.a;
    }
}

// Weighs each source pixel by the area it shares with the box: from 0.5 to 2.5 in x, pixels 0, 1
// and 2 count 0.5, 1 and 0.5.
void Image::SampleArea(const Image& src, float sx0, float sy0, float sx1, float sy1,
                       float out[4]) const {
    out[0] = out[1] = out[2] = out[3] = 0;
    float total = 0;
    const int ix0 = std::max(0, static_cast<int>(std::floor(sx0)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(sy0)));
    const int ix1 = std::min(src.width, static_cast<int>(std::ceil(sx1)));
    const int iy1 = std::min(src.height, static_cast<int>(std::ceil(sy1)));
    for (int y = iy0; y < iy1; ++y) {
        const float wy =
            std::min(sy1, static_cast<float>(y + 1)) - std::max(sy0, static_cast<float>(y));
        for (int x = ix0; x < ix1; ++x) {
            const float wx =
                std::min(sx1, static_cast<float>(x + 1)) - std::max(sx0, static_cast<float>(x));
            const float w = wx * wy;
            if (w <= 0) {
                continue;
            }
            const float* p = src.At(x, y);
            for (int k = 0; k < 4; ++k) {
                out[k] += p[k] * w;
            }
            total += w;
        }
    }
    // Dividing by the whole box, not by the covered part in total, makes the area outside the
    // source count as transparent. A box lying half past the edge of an opaque source yields alpha
    // 0.5, which smooths the outline.
    const float area = (sx1 - sx0) * (sy1 - sy0);
    if (area > 0 && total > 0) {
        for (int k = 0; k < 4; ++k) {
            out[k] /= area;
        }
    }
}

// Pixel centres lie at half coordinates, hence the shift: sx = 0.5 gives x0 = 0 and tx = 0, so
// column 0 is read unmixed. Neighbours outside the source add nothing, so borders fade towards
// transparent.
void Image::SampleBilinear(const Image& src, float sx, float sy, float out[4]) const {
    const float fx = sx - 0.5f;
    const float fy = sy - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    out[0] = out[1] = out[2] = out[3] = 0;
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            const int x = x0 + i;
            const int y = y0 + j;
            if (x < 0 || y < 0 || x >= src.width || y >= src.height) {
                continue;
            }
            const float w = (i ? tx : 1 - tx) * (j ? ty : 1 - ty);
            const float* p = src.At(x, y);
            for (int k = 0; k < 4; ++k) {
                out[k] += p[k] * w;
            }
        }
    }
}

void Image::Draw(const Image& src, float x, float y, float scale, float opacity) {
    if (src.Empty() || scale <= 0) {
        return;
    }
    const int dx0 = std::max(0, static_cast<int>(std::floor(x)));
    const int dy0 = std::max(0, static_cast<int>(std::floor(y)));
    const int dx1 =
        std::min(width, static_cast<int>(std::ceil(x + static_cast<float>(src.width) * scale)));
    const int dy1 =
        std::min(height, static_cast<int>(std::ceil(y + static_cast<float>(src.height) * scale)));
    float s[4];
    for (int py = dy0; py < dy1; ++py) {
        for (int px = dx0; px < dx1; ++px) {
            const float sx0 = (static_cast<float>(px) - x) / scale;
            const float sy0 = (static_cast<float>(py) - y) / scale;
            // Below 1, a target pixel spans more than one source pixel, 2 x 2 at scale 0.5, and
            // all of them must count. At scale 1 with whole x and y, the other branch copies
            // pixels exactly.
            if (scale < 1) {
                SampleArea(src, sx0, sy0, sx0 + 1 / scale, sy0 + 1 / scale, s);
            } else {
                SampleBilinear(src, sx0 + 0.5f / scale, sy0 + 0.5f / scale, s);
            }
            const float a = s[3] * opacity;
            if (a <= 0) {
                continue;
            }
            float* p = At(px, py);
            const float keep = 1 - a;
            for (int k = 0; k < 3; ++k) {
                p[k] = s[k] * opacity + p[k] * keep;
            }
            p[3] = a + p[3] * keep;
        }
    }
}

void Image::DrawStretched(const Image& src, Rect from, Rect to) {
    if (from.Empty() || to.Empty()) {
        return;
    }
    // Two slices that share an edge round the same coordinate, so they meet with neither gap nor
    // overlap. The mapping below still uses the unrounded rectangle.
    const int x0 = std::max(0, static_cast<int>(std::round(to.x0)));
    const int y0 = std::max(0, static_cast<int>(std::round(to.y0)));
    const int x1 = std::min(width, static_cast<int>(std::round(to.x1)));
    const int y1 = std::min(height, static_cast<int>(std::round(to.y1)));
    const float kx = (from.x1 - from.x0) / (to.x1 - to.x0);
    const float ky = (from.y1 - from.y0) / (to.y1 - to.y0);
    float s[4];
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            float sx = from.x0 + (static_cast<float>(px) + 0.5f - to.x0) * kx;
            float sy = from.y0 + (static_cast<float>(py) + 0.5f - to.y0) * ky;
            // Stay inside the source part so neighbouring slices do not bleed in.
            sx = std::clamp(sx, from.x0 + 0.5f, from.x1 - 0.5f);
            sy = std::clamp(sy, from.y0 + 0.5f, from.y1 - 0.5f);
            SampleBilinear(src, sx, sy, s);
            if (s[3] <= 0) {
                continue;
            }
            float* p = At(px, py);
            const float keep = 1 - s[3];
            for (int k = 0; k < 4; ++k) {
                p[k] = s[k] + p[k] * keep;
            }
        }
    }
}

void Image::DrawNineSlice(const Image& src, const int border[4], Rect to) {
    const float sw = static_cast<float>(src.width);
    const float sh = static_cast<float>(src.height);
    const float l = static_cast<float>(border[0]);
    const float t = static_cast<float>(border[1]);
    const float r = static_cast<float>(border[2]);
    const float b = static_cast<float>(border[3]);
    // Corners keep their size and the middle takes up the rest: a source 30 wide with side insets
    // of 10, drawn to x 0..100, is cut at 0, 10, 20, 30 and lands at 0, 10, 90, 100.
    const float xs[4] = {0, l, sw - r, sw};
    const float ys[4] = {0, t, sh - b, sh};
    const float xd[4] = {to.x0, to.x0 + l, to.x1 - r, to.x1};
    // With no top and bottom inset the piece stretches vertically as a whole.
    const bool threeSlice = t == 0 && b == 0;
    const float yd[4] = {to.y0, to.y0 + t, to.y1 - b, to.y1};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const Rect from{xs[i], threeSlice ? 0 : ys[j], xs[i + 1], threeSlice ? sh : ys[j + 1]};
            const Rect dest{xd[i], threeSlice ? to.y0 : yd[j], xd[i + 1],
                            threeSlice ? to.y1 : yd[j + 1]};
            // In this mode all three rows describe the same full-height strip; drawing it more
            // than once would blend translucent pixels repeatedly.
            if (threeSlice && j != 1) {
                continue;
            }
            DrawStretched(src, from, dest);
        }
    }
}

std::vector<uint8_t> Image::ToRgba8() const {
    const size_t w = static_cast<size_t>(width);
    const size_t count = w * static_cast<size_t>(height);
    std::vector<uint8_t> out(count * 4, 0);
    std::vector<uint8_t> known(count, 0);
    auto toByte = [](float v) {
        return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    for (size_t i = 0; i < count; ++i) {
        const float* p = &pixels[i * 4];
        const uint8_t a = toByte(p[3]);
        // Tests the rounded byte, so alpha below 0.5 / 255 counts as invisible too. It also keeps
        // zero out of the division below.
        if (a == 0) {
            continue;
        }
        for (int k = 0; k < 3; ++k) {
            out[i * 4 + static_cast<size_t>(k)] = toByte(p[k] / p[3]);
        }
        out[i * 4 + 3] = a;
        known[i] = 1;
    }
    // Two rings of colour bleeding into the invisible pixels next to visible ones, so that
    // filtered scaling shows no dark fringes. A dilated mask finds the candidates cheaply.
    if (std::find(known.begin(), known.end(), 0) == known.end()) {
        return out;  // opaque everywhere: nothing to bleed into
    }
    std::vector<uint8_t> wide(count, 0);
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < height; ++y) {
            const uint8_t* k = &known[static_cast<size_t>(y) * w];
            uint8_t* o = &wide[static_cast<size_t>(y) * w];
            for (int x = 0; x < width; ++x) {
                o[x] = static_cast<uint8_t>(k[x] | (x > 0 ? k[x - 1] : 0) |
                                            (x + 1 < width ? k[x + 1] : 0));
            }
        }
        // Newly coloured pixels are marked in a copy so that they do not feed others in the same
        // pass; each pass grows a single ring.
        std::vector<uint8_t> next = known;
        for (int y = 0; y < height; ++y) {
            const uint8_t* up = y > 0 ? &wide[static_cast<size_t>(y - 1) * w] : nullptr;
            const uint8_t* mid = &wide[static_cast<size_t>(y) * w];
            const uint8_t* down = y + 1 < height ? &wide[static_cast<size_t>(y + 1) * w] : nullptr;
            for (int x = 0; x < width; ++x) {
                const size_t i = static_cast<size_t>(y) * w + static_cast<size_t>(x);
                // The mask is already widened sideways, so joining three rows covers the full 3 x
                // 3 neighbourhood. Passing this test means at least one known neighbour, which
                // keeps n above zero in the division.
                if (known[i] || !(mid[x] | (up ? up[x] : 0) | (down ? down[x] : 0))) {
                    continue;
                }
                int sum[3] = {0, 0, 0};
                int n = 0;
                for (int ny = std::max(0, y - 1); ny <= std::min(height - 1, y + 1); ++ny) {
                    for (int nx = std::max(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx) {
                        const size_t j = static_cast<size_t>(ny) * w + static_cast<size_t>(nx);
                        if (known[j]) {
                            sum[0] += out[j * 4];
                            sum[1] += out[j * 4 + 1];
                            sum[2] += out[j * 4 + 2];
                            ++n;
                        }
                    }
                }
                for (int c = 0; c < 3; ++c) {
                    // Adding n / 2 rounds to nearest. Alpha stays 0, so the pixel remains
                    // invisible.
                    out[i * 4 + static_cast<size_t>(c)] =
                        static_cast<uint8_t>((sum[c] + n / 2) / n);
                }
                next[i] = 1;
            }
        }
        known.swap(next);
    }
    return out;
}

}  // namespace assetgen
