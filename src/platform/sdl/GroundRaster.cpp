#include "platform/sdl/GroundRaster.h"

#include <algorithm>
#include <cmath>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <glm/vec4.hpp>

namespace {

constexpr std::uint32_t kLow = 0x00FF00FFu;  // red and blue, or alpha and green once shifted
constexpr int kStep = 16;                    // pixels between two exactly mapped texels

// a * 3/4 + b * 1/4, channel by channel.
inline std::uint32_t Mix31(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t lo = ((a & kLow) * 3 + (b & kLow) + 0x00020002u) >> 2;
    const std::uint32_t hi = (((a >> 8) & kLow) * 3 + ((b >> 8) & kLow) + 0x00020002u) >> 2;
    return (lo & kLow) | ((hi & kLow) << 8);
}

// One row of a picture twice as wide: pixel X is 3:1 its nearest source pixel and the next one
// on its side (X even: the one to the left, X odd: to the right), the edges clamped.
void DoubleRow(const std::uint32_t* from, int width, std::uint32_t* to, int outWidth) {
    const int pairs = std::min(width, outWidth / 2);
    if (pairs <= 0) {
        if (outWidth > 0)
            to[0] = from[0];
        return;
    }
    to[0] = from[0];
    if (pairs > 1)
        to[1] = Mix31(from[0], from[1]);
    for (int i = 1; i < pairs - 1; ++i) {
        to[2 * i] = Mix31(from[i], from[i - 1]);
        to[2 * i + 1] = Mix31(from[i], from[i + 1]);
    }
    if (pairs > 1) {
        const int last = pairs - 1;
        to[2 * last] = Mix31(from[last], from[last - 1]);
        to[2 * last + 1] = Mix31(from[last], from[std::min(last + 1, width - 1)]);
    } else {
        to[1] = Mix31(from[0], from[std::min(1, width - 1)]);
    }
    for (int x = 2 * pairs; x < outWidth; ++x)  // one pixel more than twice the source
        to[x] = Mix31(from[std::min(x >> 1, width - 1)], from[width - 1]);
}

// Each pixel of `out` 3:1 the one of `near` and the one of `side`.
void MixRows(const std::uint32_t* near, const std::uint32_t* side, std::uint32_t* out, int n) {
    for (int x = 0; x < n; ++x)
        out[x] = Mix31(near[x], side[x]);
}

// A texel blended over a pixel as the renderer blends (colour mod, alpha mod, then "blend").
inline std::uint32_t Blend(std::uint32_t dst, std::uint32_t src, GroundRaster::Color c,
                           bool modulate) {
    std::uint32_t a = src >> 24, r = (src >> 16) & 0xFF, g = (src >> 8) & 0xFF, b = src & 0xFF;
    if (modulate) {
        r = r * c.r / 255;
        g = g * c.g / 255;
        b = b * c.b / 255;
        a = a * c.a / 255;
    }
    if (a == 255)
        return 0xFF000000u | (r << 16) | (g << 8) | b;
    const std::uint32_t da = dst >> 24, dr = (dst >> 16) & 0xFF, dg = (dst >> 8) & 0xFF,
                        db = dst & 0xFF;
    const std::uint32_t keep = 255 - a;
    r = r * a / 255 + keep * dr / 255;
    g = g * a / 255 + keep * dg / 255;
    b = b * a / 255 + keep * db / 255;
    const std::uint32_t outA = a + keep * da / 255;
    return (outA << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace

GroundRaster::GroundRaster(Pixels target, const glm::mat4& viewProjection)
    : target_(target), viewProjection_(viewProjection) {}

void GroundRaster::Clear(Color color) {
    const std::uint32_t argb =
        0xFF000000u | (std::uint32_t{color.r} << 16) | (std::uint32_t{color.g} << 8) | color.b;
    for (int y = 0; y < target_.height; ++y) {
        std::uint32_t* row = target_.data + static_cast<std::ptrdiff_t>(y) * target_.pitch;
        std::fill(row, row + target_.width, argb);
    }
}

void GroundRaster::Draw(const glm::vec3 c[4], const Texture& texture, Uv uv, Color color) {
    if (texture.data == nullptr || texture.width <= 0 || texture.height <= 0 || color.a == 0 ||
        target_.data == nullptr || target_.width <= 0 || target_.height <= 0) {
        return;
    }
    // The quad's point at (s, t) (s along the bottom edge, t up the left one), in clip space
    // and then in the picture's homogeneous pixels: a 3 x 3 matrix of (s, t, 1).
    const float w = static_cast<float>(target_.width), h = static_cast<float>(target_.height);
    auto pixels = [&](const glm::vec4& clip) {
        return glm::vec3{(clip.x + clip.w) * 0.5f * w, (clip.w - clip.y) * 0.5f * h, clip.w};
    };
    const glm::vec3 es = pixels(viewProjection_ * glm::vec4(c[1] - c[0], 0.0f));
    const glm::vec3 et = pixels(viewProjection_ * glm::vec4(c[3] - c[0], 0.0f));
    const glm::vec3 origin = pixels(viewProjection_ * glm::vec4(c[0], 1.0f));
    const glm::mat3 toPixels(es, et, origin);
    const float det = glm::determinant(toPixels);
    if (!(std::abs(det) > 1e-12f) || !std::isfinite(det))
        return;  // seen edge-on: no pixel
    // Inverse: a pixel (x, y, 1) -> (s, t, 1) / w, w the clip w, positive in front.
    const glm::mat3 inv = glm::inverse(toPixels);
    // Texel coordinates times the same 1 / w: tx = (u0 + (u1 - u0) s) * width, ty the same
    // from v1 at the bottom edge to v0 at the top.
    const float tw = static_cast<float>(texture.width), th = static_cast<float>(texture.height);
    struct Line {
        float x, y, k;  // value at pixel (px, py): x * px + y * py + k
        float At(float px, float py) const { return x * px + y * py + k; }
    };
    const Line sLine{inv[0][0], inv[1][0], inv[2][0]};
    const Line tLine{inv[0][1], inv[1][1], inv[2][1]};
    const Line dLine{inv[0][2], inv[1][2], inv[2][2]};
    auto combine = [](const Line& a, float fa, const Line& b, float fb) {
        return Line{a.x * fa + b.x * fb, a.y * fa + b.y * fb, a.k * fa + b.k * fb};
    };
    const Line uLine = combine(dLine, uv.u0 * tw, sLine, (uv.u1 - uv.u0) * tw);
    const Line vLine = combine(dLine, uv.v1 * th, tLine, (uv.v0 - uv.v1) * th);

    const bool modulate = color.r != 255 || color.g != 255 || color.b != 255 || color.a != 255;
    const bool plain = texture.opaque && !modulate;  // texels copied as they are
    // Just short of the last texel's far edge, so that the 16.16 steps stay inside.
    const float maxU = tw - 1.0f / 256.0f, maxV = th - 1.0f / 256.0f;
    const std::uint32_t* const texels = texture.data;
    const std::ptrdiff_t pitch = texture.pitch;
    // The rows the quad can reach: between its corners' rows when all four are in front (the
    // quad is then wholly in front), else every row.
    int rowFrom = 0, rowTo = target_.height - 1;
    {
        float top = h, bottom = 0.0f;
        bool inFront = true;
        const glm::vec3 ps[4] = {origin, origin + es, origin + es + et, origin + et};
        for (const glm::vec3& q : ps) {
            inFront = inFront && q.z > 1e-6f;
            if (inFront) {
                top = std::min(top, q.y / q.z);
                bottom = std::max(bottom, q.y / q.z);
            }
        }
        if (inFront) {
            if (!(bottom >= 0.0f) || !(top <= h))
                return;  // wholly above or below the picture
            rowFrom = std::max(0, static_cast<int>(std::floor(top)) - 1);
            rowTo = std::min(target_.height - 1, static_cast<int>(std::ceil(bottom)) + 1);
        }
    }
    for (int y = rowFrom; y <= rowTo; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        // The pixels of this row inside the quad and in front: where d > 0, 0 <= s / d < 1 and
        // 0 <= t / d < 1, each a linear function of the pixel's x being positive.
        float lo = 0.0f, hi = w;
        bool empty = false;
        auto keepPositive = [&](float a, float b) {  // a * px + b > 0
            if (std::abs(a) < 1e-20f) {
                empty = empty || !(b > 0.0f);
            } else if (a > 0.0f) {
                lo = std::max(lo, -b / a);
            } else {
                hi = std::min(hi, -b / a);
            }
        };
        const float dA = dLine.x, dB = dLine.y * py + dLine.k;
        const float sA = sLine.x, sB = sLine.y * py + sLine.k;
        const float tA = tLine.x, tB = tLine.y * py + tLine.k;
        keepPositive(dA, dB);
        keepPositive(sA, sB);
        keepPositive(dA - sA, dB - sB);
        keepPositive(tA, tB);
        keepPositive(dA - tA, dB - tB);
        if (empty || !(hi > lo))
            continue;
        // Pixel centres px = x + 0.5 inside [lo, hi].
        const int x0 = std::max(0, static_cast<int>(std::ceil(lo - 0.5f)));
        const int x1 = std::min(target_.width - 1, static_cast<int>(std::floor(hi - 0.5f)));
        if (x0 > x1)
            continue;
        std::uint32_t* row = target_.data + static_cast<std::ptrdiff_t>(y) * target_.pitch;
        const float uB = uLine.y * py + uLine.k, vB = vLine.y * py + vLine.k;
        // The texel exactly at every kStep-th pixel, in 16.16 fixed point and inside the
        // texture; straight steps in between (over a few pixels the ground's perspective bends
        // the steps by far less than a texel).
        auto texelAt = [&](int x, std::int32_t& fu, std::int32_t& fv) {
            const float px = static_cast<float>(x) + 0.5f;
            // In front by the span's bounds; kept so where rounding put a centre on the edge.
            const float inv1 = 1.0f / std::max(dA * px + dB, 1e-30f);
            const float u = std::clamp((uLine.x * px + uB) * inv1, 0.0f, maxU);
            const float v = std::clamp((vLine.x * px + vB) * inv1, 0.0f, maxV);
            fu = static_cast<std::int32_t>(u * 65536.0f);
            fv = static_cast<std::int32_t>(v * 65536.0f);
        };
        for (int xs = x0; xs <= x1; xs += kStep) {
            const int n = std::min(kStep, x1 + 1 - xs);
            std::int32_t u0 = 0, v0 = 0, u1 = 0, v1 = 0;
            texelAt(xs, u0, v0);
            texelAt(xs + n - 1, u1, v1);
            const std::int32_t du = n > 1 ? (u1 - u0) / (n - 1) : 0;
            const std::int32_t dv = n > 1 ? (v1 - v0) / (n - 1) : 0;
            std::int32_t u = u0, v = v0;
            std::uint32_t* out = row + xs;
            if (plain) {
                for (int i = 0; i < n; ++i, u += du, v += dv)
                    out[i] = texels[(v >> 16) * pitch + (u >> 16)];
            } else {
                for (int i = 0; i < n; ++i, u += du, v += dv)
                    out[i] = Blend(out[i], texels[(v >> 16) * pitch + (u >> 16)], color, modulate);
            }
        }
    }
}

void GroundRaster::Double(const Pixels& from, Pixels to, std::vector<std::uint32_t>& scratch) {
    if (from.data == nullptr || to.data == nullptr || from.width <= 0 || from.height <= 0 ||
        to.width <= 0 || to.width > 2 * from.width + 1 || to.height > 2 * from.height + 1) {
        return;
    }
    // Each output row mixes 3:1 the doubled rows of its nearest source row and the next one on
    // its side; the doubled rows are made once each and kept while needed.
    const auto n = static_cast<std::size_t>(to.width);
    if (scratch.size() < 2 * n)
        scratch.resize(2 * n);
    std::uint32_t* wide[2] = {scratch.data(), scratch.data() + n};
    int wideOf[2] = {-1, -1};
    auto doubled = [&](int sourceRow) -> const std::uint32_t* {
        for (int i = 0; i < 2; ++i) {
            if (wideOf[i] == sourceRow)
                return wide[i];
        }
        // Replace the row that is not the other one wanted: the lower index is behind us.
        const int slot = wideOf[0] < wideOf[1] ? 0 : 1;
        DoubleRow(from.data + static_cast<std::ptrdiff_t>(sourceRow) * from.pitch, from.width,
                  wide[slot], to.width);
        wideOf[slot] = sourceRow;
        return wide[slot];
    };
    for (int y = 0; y < to.height; ++y) {
        // Past twice the source (an odd height's last row) the edge row is repeated.
        const bool past = (y >> 1) >= from.height;
        const int near = past ? from.height - 1 : y >> 1;
        const int side =
            past ? near : std::clamp((y & 1) != 0 ? near + 1 : near - 1, 0, from.height - 1);
        const std::uint32_t* a = doubled(std::min(near, side));
        const std::uint32_t* b = doubled(std::max(near, side));
        if (side < near)
            std::swap(a, b);  // a: the near row
        MixRows(a, b, to.data + static_cast<std::ptrdiff_t>(y) * to.pitch, to.width);
    }
}
