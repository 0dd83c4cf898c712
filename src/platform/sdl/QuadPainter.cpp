/*
 * Turns quads into SDL triangles or plain texture copies. World quads pass through the matrix and
 * size kept by SetViewport: Project maps one point, ProjectGrid samples a quad with it, and
 * DrawWorldQuad joins the samples into cells. The triangle methods share one pair of vertex and
 * index buffers, which they clear, fill and hand to Flush. DrawRect bypasses those buffers, and
 * DrawNineSlice is built from up to nine DrawRect calls.
 */
#include "platform/sdl/QuadPainter.h"

#include <algorithm>
#include <cmath>

#include <glm/vec4.hpp>

namespace {

SDL_Vertex Vertex(glm::vec2 p, SDL_Color c, float u, float v) {
    return SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{u, v}};
}

}  // namespace

// Needed before world quads are projected; the screen methods take pixels and ignore the matrix.
// Sizes below 1 become 1, so the output never collapses to nothing.
void QuadPainter::SetViewport(int width, int height, const glm::mat4& viewProjection) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    viewProjection_ = viewProjection;
}

bool QuadPainter::Project(const glm::vec3& world, glm::vec2& screen) const {
    const glm::vec4 clip = viewProjection_ * glm::vec4(world, 1.0f);
    // At w = 0 the division fails, and a negative w would bring a point behind the camera back
    // mirrored. screen is left untouched in that case.
    if (clip.w <= 1e-6f)
        return false;
    const float x = clip.x / clip.w;
    const float y = clip.y / clip.w;
    // From -1..1 to pixels, with y turned over. In a 200 x 100 output, x = 0.5 and y = 0.5 land at
    // (150, 25).
    screen = {(x * 0.5f + 0.5f) * static_cast<float>(width_),
              (0.5f - y * 0.5f) * static_cast<float>(height_)};
    return true;
}

bool QuadPainter::ProjectRect(const glm::vec3 c[4], SDL_FRect& rect, bool& mirrored) const {
    glm::vec2 p[4];
    for (int i = 0; i < 4; ++i) {
        if (!Project(c[i], p[i]))
            return false;
    }
    // Bottom-left, bottom-right, top-right, top-left; y grows downwards.
    constexpr float Straight = 0.05f;  // pixels: what rounding leaves of a camera-facing quad
    // Bottom and top edges must be level, left and right edges upright. A quad turned by 90
    // degrees fails here too, because its bottom edge then stands upright.
    if (std::abs(p[0].y - p[1].y) > Straight || std::abs(p[2].y - p[3].y) > Straight ||
        std::abs(p[0].x - p[3].x) > Straight || std::abs(p[1].x - p[2].x) > Straight) {
        return false;
    }
    // Whole pixels as the software renderer's triangles take their corners (cut down), so a
    // billboard covers the same pixels copied or drawn as triangles.
    const float x0 = std::floor(std::min(p[0].x, p[1].x));
    const float x1 = std::floor(std::max(p[0].x, p[1].x));
    const float y0 = std::floor(p[3].y);
    const float y1 = std::floor(p[0].y);
    // Crossing the output's edge, SDL scales the copy into a scratch picture of the whole
    // rectangle first: fine for a sprite, not for one grown huge right before the camera.
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    // Written as !(a > b) so that a NaN edge is refused along with an empty rectangle.
    if (!(x1 > x0) || !(y1 > y0) || x1 - x0 > 2.0f * w || y1 - y0 > 2.0f * h)
        return false;
    rect = SDL_FRect{x0, y0, x1 - x0, y1 - y0};
    mirrored = p[1].x < p[0].x;
    return true;
}

// With no indices, as when all cells were left out, nothing is sent or counted. The buffers are
// emptied either way, ready for the next quad.
void QuadPainter::Flush(SDL_Texture* texture) {
    if (!indices_.empty()) {
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
        ++geometryCalls_;
    }
    vertices_.clear();
    indices_.clear();
}

// At least 1, because the grid is divided by; at most 32, which bounds a quad to 33 x 33 = 1089
// points and 6144 indices.
int QuadPainter::ClampGrid(int grid) {
    return std::clamp(grid, 1, 32);
}

void QuadPainter::ProjectGrid(const glm::vec3 c[4], int grid, std::vector<glm::vec3>& out) const {
    grid = ClampGrid(grid);
    const int n = grid + 1;
    for (int j = 0; j < n; ++j) {  // from the bottom edge (j = 0) to the top
        const float t = static_cast<float>(j) / static_cast<float>(grid);
        // Points are spaced evenly in the world and only then projected, so far cells come out
        // smaller on screen as perspective demands.
        const glm::vec3 left = c[0] + (c[3] - c[0]) * t;
        const glm::vec3 right = c[1] + (c[2] - c[1]) * t;
        for (int i = 0; i < n; ++i) {  // from the left edge
            const float s = static_cast<float>(i) / static_cast<float>(grid);
            glm::vec2 p{0.0f};
            const bool visible = Project(left + (right - left) * s, p);
            // A hidden point still takes its place, so point (i, j) stays at j * n + i from where
            // this quad's points begin.
            out.emplace_back(visible ? p.x : 0.0f, visible ? p.y : 0.0f, visible ? 1.0f : 0.0f);
        }
    }
}

void QuadPainter::DrawWorldQuad(SDL_Texture* texture, const glm::vec3 c[4], Uv uv, SDL_Color color,
                                int grid) {
    grid = ClampGrid(grid);
    const int n = grid + 1;
    projected_.clear();
    ProjectGrid(c, grid, projected_);
    vertices_.clear();
    indices_.clear();
    for (int j = 0; j < n; ++j) {
        const float t = static_cast<float>(j) / static_cast<float>(grid);
        for (int i = 0; i < n; ++i) {
            const float s = static_cast<float>(i) / static_cast<float>(grid);
            const glm::vec3& p = projected_[static_cast<std::size_t>(j * n + i)];
            // Row 0 is the bottom edge while v grows downwards, so v runs from v1 to v0. With the
            // default Uv and a grid of 2, the rows get v = 1, 0.5 and 0.
            vertices_.push_back(Vertex({p.x, p.y}, color, uv.u0 + (uv.u1 - uv.u0) * s,
                                       uv.v1 + (uv.v0 - uv.v1) * t));
        }
    }
    auto visible = [&](int k) { return projected_[static_cast<std::size_t>(k)].z > 0.0f; };
    // A cell wholly beyond one edge of the output draws no pixel: left out. (A pixel short of the
    // edge, so that no corner rounding could bring a triangle's pixel back in.)
    const float right = static_cast<float>(width_) + 1.0f,
                bottom = static_cast<float>(height_) + 1.0f;
    // All four corners must lie beyond the same edge. A cell with corners past different edges may
    // still cross the output and is kept.
    auto Outside = [&](int a, int b, int d, int e) {
        const glm::vec3* p[4] = {
            &projected_[static_cast<std::size_t>(a)], &projected_[static_cast<std::size_t>(b)],
            &projected_[static_cast<std::size_t>(d)], &projected_[static_cast<std::size_t>(e)]};
        bool l = true, r = true, t = true, u = true;
        for (const glm::vec3* q : p) {
            l = l && q->x < -1.0f;
            r = r && q->x > right;
            t = t && q->y < -1.0f;
            u = u && q->y > bottom;
        }
        return l || r || t || u;
    };
    for (int j = 0; j < grid; ++j) {
        for (int i = 0; i < grid; ++i) {
            // a and b are the cell's lower corners, d and e the ones above them. With a grid of 2
            // (n = 3), cell i = 1, j = 0 has a = 1, b = 2, d = 4, e = 5, giving triangles 1 2 5
            // and 1 5 4.
            const int a = j * n + i, b = a + 1, d = a + n, e = d + 1;
            // Hidden points were stored at (0, 0); a triangle using one would stretch to the
            // output's top left corner.
            if (!visible(a) || !visible(b) || !visible(d) || !visible(e))
                continue;
            if (Outside(a, b, d, e))
                continue;
            indices_.insert(indices_.end(), {a, b, e, a, e, d});
        }
    }
    Flush(texture);
}

void QuadPainter::DrawScreenQuad(SDL_Texture* texture, const glm::vec2 c[4], Uv uv,
                                 SDL_Color color) {
    vertices_.clear();
    indices_.clear();
    vertices_.push_back(Vertex(c[0], color, uv.u0, uv.v0));
    vertices_.push_back(Vertex(c[1], color, uv.u1, uv.v0));
    vertices_.push_back(Vertex(c[2], color, uv.u1, uv.v1));
    vertices_.push_back(Vertex(c[3], color, uv.u0, uv.v1));
    indices_.insert(indices_.end(), {0, 1, 2, 0, 2, 3});
    Flush(texture);
}

void QuadPainter::DrawRect(SDL_Texture* texture, SDL_FRect dst, Uv uv, SDL_Color color) {
    if (dst.w <= 0 || dst.h <= 0)
        return;
    if (texture == nullptr) {
        // A fully opaque fill gives the same result without blending.
        SDL_SetRenderDrawBlendMode(renderer_,
                                   color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // Texture fractions to whole texels: on a texture 64 wide, u from 0.25 to 0.75 gives x = 16
    // and width 32.
    const SDL_Rect src{static_cast<int>(std::lround(uv.u0 * static_cast<float>(tw))),
                       static_cast<int>(std::lround(uv.v0 * static_cast<float>(th))),
                       static_cast<int>(std::lround((uv.u1 - uv.u0) * static_cast<float>(tw))),
                       static_cast<int>(std::lround((uv.v1 - uv.v0) * static_cast<float>(th)))};
    // A part narrower than half a texel rounds to nothing, and a reversed Uv gives a negative
    // size; neither is drawn.
    if (src.w <= 0 || src.h <= 0)
        return;
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopyF(renderer_, texture, &src, &dst);
    // The tint is state of the texture, not of the copy, so it is set back to white or later draws
    // of this texture would inherit it.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

void QuadPainter::DrawNineSlice(SDL_Texture* texture, SDL_FRect dst, glm::vec4 border,
                                float borderScale, SDL_Color color) {
    int tw = 0, th = 0;
    if (texture == nullptr || SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0)
        return;
    const float fw = static_cast<float>(tw), fh = static_cast<float>(th);
    // Borders on screen; shrunk together when they would not fit.
    float l = border.x * borderScale, b = border.y * borderScale, r = border.z * borderScale,
          t = border.w * borderScale;
    // Each axis shrinks on its own. Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20
    // each, which leaves the middle empty, and DrawRect skips it.
    const float fitX = (l + r) > dst.w && (l + r) > 0 ? dst.w / (l + r) : 1.0f;
    const float fitY = (t + b) > dst.h && (t + b) > 0 ? dst.h / (t + b) : 1.0f;
    l *= fitX, r *= fitX, t *= fitY, b *= fitY;
    // The slices' edges on whole pixels, shared by neighbours: a fractional rectangle (a scaled
    // button) otherwise leaves a seam where two slices round apart.
    const float xs[4] = {std::round(dst.x), std::round(dst.x + l), std::round(dst.x + dst.w - r),
                         std::round(dst.x + dst.w)};
    const float ys[4] = {std::round(dst.y), std::round(dst.y + t), std::round(dst.y + dst.h - b),
                         std::round(dst.y + dst.h)};
    // Texture cuts use the unscaled border: 16 texels of 64 cut at 0.25 and 0.75. vs begins with
    // border.w, the top, because v grows downwards.
    const float us[4] = {0, border.x / fw, 1 - border.z / fw, 1};
    const float vs[4] = {0, border.w / fh, 1 - border.y / fh, 1};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            DrawRect(texture, SDL_FRect{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                     Uv{us[i], vs[j], us[i + 1], vs[j + 1]}, color);
        }
    }
}

void QuadPainter::DrawRadial(SDL_Texture* texture, SDL_FRect dst, float amount, float startDegrees,
                             bool clockwise, SDL_Color color) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f)
        return;
    vertices_.clear();
    indices_.clear();
    const glm::vec2 centre{dst.x + dst.w * 0.5f, dst.y + dst.h * 0.5f};
    vertices_.push_back(Vertex(centre, color, 0.5f, 0.5f));
    // The sweep is cut in steps of at most 1/64 turn; each point sits on the rectangle's edge.
    const int steps = std::max(1, static_cast<int>(std::ceil(amount * 64.0f)));
    for (int k = 0; k <= steps; ++k) {
        const float sweep = amount * static_cast<float>(k) / static_cast<float>(steps) * 6.2831853f;
        const float a = startDegrees * 0.017453293f + (clockwise ? sweep : -sweep);
        // Angle 0 points straight up, since y grows downwards, and growing angles turn clockwise.
        const float dx = std::sin(a), dy = -std::cos(a);
        // Stretches the direction until its longer component is 0.5, which puts the point on the
        // edge of the unit square. At 45 degrees both are about 0.707, so u = 1 and v = 0, the top
        // right corner. The same u and v serve as position within dst and as texture coordinates.
        const float scale = 0.5f / std::max(std::abs(dx), std::abs(dy));
        const float u = 0.5f + dx * scale, v = 0.5f + dy * scale;
        vertices_.push_back(Vertex({dst.x + u * dst.w, dst.y + v * dst.h}, color, u, v));
        if (k > 0)
            indices_.insert(indices_.end(), {0, k, k + 1});
    }
    Flush(texture);
}
