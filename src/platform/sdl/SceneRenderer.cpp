#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl/GroundRaster.h"

namespace {

void Mix(std::uint64_t& h, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ULL;
    }
}

// An opaque sprite copies without blending; drawn see-through (a fade), it blends for that draw.
class FadedOpaque {
public:
    FadedOpaque(SDL_Texture* texture, bool opaque, SDL_Color color)
        : texture_(texture != nullptr && opaque && color.a < 255 ? texture : nullptr) {
        if (texture_ != nullptr)
            SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    }
    ~FadedOpaque() {
        if (texture_ != nullptr)
            SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    }
    FadedOpaque(const FadedOpaque&) = delete;
    FadedOpaque& operator=(const FadedOpaque&) = delete;

private:
    SDL_Texture* texture_;
};

// The whole pixels a drawing within [x0, x1] x [y0, y1] may touch (with a pixel of margin for
// rounding and filtering), cut to the screen; empty beside it.
SDL_Rect Box(float x0, float y0, float x1, float y1, int w, int h) {
    const int left = std::max(0, static_cast<int>(std::floor(x0)) - 2);
    const int top = std::max(0, static_cast<int>(std::floor(y0)) - 2);
    const int right = std::min(w, static_cast<int>(std::ceil(x1)) + 2);
    const int bottom = std::min(h, static_cast<int>(std::ceil(y1)) + 2);
    if (right <= left || bottom <= top)
        return {0, 0, 0, 0};
    return {left, top, right - left, bottom - top};
}

bool SameSize(SDL_Texture* texture, const SDL_Rect& rect) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    return w == rect.w && h == rect.h;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer),
      sprites_(renderer),
      texts_(renderer, fonts),
      painter_(renderer),
      slices_(renderer, painter_),
      scaled_(renderer) {
    SDL_RendererInfo info{};
    software_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    useScaled_ = software_;
}

SceneRenderer::~SceneRenderer() {
    if (staticLayer_ != nullptr)
        SDL_DestroyTexture(staticLayer_);
    if (glideLayer_ != nullptr)
        SDL_DestroyTexture(glideLayer_);
}

void SceneRenderer::BakeStatics(const DrawFrame& frame, std::size_t count, SDL_Texture* layer,
                                int w, int h, int outW, int outH) {
    SDL_SetRenderTarget(renderer_, layer);
    painter_.SetViewport(w, h, frame.viewProjection);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, frame.clear.r, frame.clear.g, frame.clear.b, 255);
    SDL_RenderClear(renderer_);
    for (std::size_t i = 0; i < count; ++i)
        DrawWorldItem(frame.world[i]);
    SDL_SetRenderTarget(renderer_, nullptr);
    painter_.SetViewport(outW, outH, frame.viewProjection);
    RememberBake(frame, count);
}

void SceneRenderer::RememberBake(const DrawFrame& frame, std::size_t count) {
    bakedViewProjection_ = frame.viewProjection;
    bakedPoints_.clear();
    for (std::size_t i = 0; i < count; ++i)
        painter_.ProjectGrid(frame.world[i].corners, frame.world[i].grid, bakedPoints_);
    ++staticBakes_;
}

bool SceneRenderer::RasterStatics(const DrawFrame& frame, std::size_t count, int outW, int outH) {
    if (glideLayer_ == nullptr)
        return false;
    const int w = outW / 2, h = outH / 2;
    // Every picture first: one made by the renderer has none in memory.
    for (std::size_t i = 0; i < count; ++i) {
        const WorldQuad& item = frame.world[i];
        if (!item.sprite.empty() && sprites_.Get(item.sprite) &&
            sprites_.Pixels(item.sprite) == nullptr) {
            return false;
        }
    }
    glidePixels_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const GroundRaster::Pixels half{glidePixels_.data(), w, h, w};
    GroundRaster raster(half, frame.viewProjection);
    raster.Clear({frame.clear.r, frame.clear.g, frame.clear.b, 255});
    static constexpr std::uint32_t kWhite = 0xFFFFFFFFu;  // a plain coloured quad's texture
    for (std::size_t i = 0; i < count; ++i) {
        const WorldQuad& item = frame.world[i];
        GroundRaster::Texture texture{&kWhite, 1, 1, 1, true};
        if (!item.sprite.empty()) {
            const SDL_Surface* picture = sprites_.Pixels(item.sprite);
            if (picture == nullptr)
                continue;  // a missing picture draws nothing
            texture = {static_cast<const std::uint32_t*>(picture->pixels), picture->w, picture->h,
                       picture->pitch / 4, sprites_.Get(item.sprite).opaque};
        }
        GroundRaster::Uv uv;
        if (item.flipX)
            std::swap(uv.u0, uv.u1);
        raster.Draw(item.corners, texture, uv,
                    {item.color.r, item.color.g, item.color.b, item.color.a});
    }
    if (software_) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(glideLayer_, nullptr, &pixels, &pitch) != 0)
            return false;
        GroundRaster::Double(half, {static_cast<std::uint32_t*>(pixels), outW, outH, pitch / 4},
                             doubleScratch_);
        SDL_UnlockTexture(glideLayer_);
    } else if (SDL_UpdateTexture(glideLayer_, nullptr, glidePixels_.data(), w * 4) != 0) {
        return false;
    }
    RememberBake(frame, count);
    return true;
}

std::uint64_t SceneRenderer::StaticKey(const DrawFrame& frame, std::size_t count, int w,
                                       int h) const {
    std::uint64_t key = 1469598103934665603ULL;
    Mix(key, &w, sizeof w);
    Mix(key, &h, sizeof h);
    Mix(key, &frame.clear, sizeof frame.clear);
    for (std::size_t i = 0; i < count; ++i) {
        const WorldQuad& item = frame.world[i];
        Mix(key, item.sprite.data(), item.sprite.size());
        Mix(key, item.corners, sizeof item.corners);
        Mix(key, &item.color, sizeof item.color);
        Mix(key, &item.grid, sizeof item.grid);
    }
    return key;
}

bool SceneRenderer::StaticsInPlace(const DrawFrame& frame, std::size_t count) {
    if (std::memcmp(&frame.viewProjection, &bakedViewProjection_, sizeof bakedViewProjection_) == 0)
        return true;
    framePoints_.clear();
    for (std::size_t i = 0; i < count; ++i)
        painter_.ProjectGrid(frame.world[i].corners, frame.world[i].grid, framePoints_);
    if (framePoints_.size() != bakedPoints_.size())
        return false;
    for (std::size_t i = 0; i < framePoints_.size(); ++i) {
        const glm::vec3& now = framePoints_[i];
        const glm::vec3& then = bakedPoints_[i];
        if (now.z != then.z || !(std::abs(now.x - then.x) <= kBakeTolerance) ||
            !(std::abs(now.y - then.y) <= kBakeTolerance)) {
            return false;
        }
    }
    return true;
}

void SceneRenderer::Draw(const DrawFrame& frame) {
    drawnTexts_.clear();
    if (frame.gameFrame >= 0)
        texts_.BeginFrame(frame.gameFrame);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    painter_.SetViewport(w, h, frame.viewProjection);

    // The back-most run of static items (the ground and what lies on it) is drawn once into a
    // texture and copied while those items stay put and the camera's moves shift them on screen
    // by less than kBakeTolerance: most frames pay one copy for it instead of many large
    // textured triangles. While the camera glides the layer must be drawn again every frame:
    // from the second such frame on it is drawn at half size (a quarter of the pixels; the eye
    // does not follow a moving ground's finest detail) by GroundRaster, pixel by pixel through
    // the ground's plane instead of the renderer's triangles, and doubled; it is drawn sharp
    // again in the first frame the camera rests.
    std::size_t statics = 0;
    while (statics < frame.world.size() && frame.world[statics].isStatic)
        ++statics;
    bool usedLayer = false;
    bool layerChanged = true;  // the background under the moving items is not the last one's
    if (statics > 0) {
        const std::uint64_t key = StaticKey(frame, statics, w, h);
        if (staticLayer_ == nullptr || staticW_ != w || staticH_ != h) {
            if (staticLayer_ != nullptr)
                SDL_DestroyTexture(staticLayer_);
            if (glideLayer_ != nullptr)
                SDL_DestroyTexture(glideLayer_);
            staticLayer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, w, h);
            // Copied pixel for pixel: filtering would only cost a GL renderer four fetches.
            if (staticLayer_ != nullptr)
                SDL_SetTextureScaleMode(staticLayer_, SDL_ScaleModeNearest);
            glideLayer_ = w >= 2 && h >= 2
                              ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                  SDL_TEXTUREACCESS_STREAMING,
                                                  software_ ? w : w / 2, software_ ? h : h / 2)
                              : nullptr;
            if (glideLayer_ != nullptr) {
                SDL_SetTextureScaleMode(glideLayer_,
                                        software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
                SDL_SetTextureBlendMode(glideLayer_, SDL_BLENDMODE_NONE);
            }
            staticW_ = w;
            staticH_ = h;
            staticKey_ = key + 1;
            staticHalved_ = false;
            bakedLastFrame_ = false;
        }
        if (staticLayer_ != nullptr) {
            const bool moved = key != staticKey_ || !StaticsInPlace(frame, statics);
            layerChanged = moved || staticHalved_;
            if (moved && bakedLastFrame_ && RasterStatics(frame, statics, w, h)) {
                staticHalved_ = true;
                ++movingBakes_;
            } else if (moved || staticHalved_) {
                BakeStatics(frame, statics, staticLayer_, w, h, w, h);
                staticHalved_ = false;
            }
            staticKey_ = key;
            bakedLastFrame_ = moved;
            SDL_Texture* const layer = staticHalved_ ? glideLayer_ : staticLayer_;
            SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_NONE);
            usedLayer = true;
        }
    }
    if (!usedLayer) {
        statics = 0;
        layerChanged = !haveLast_ || frame.clear.r != lastClear_.r ||
                       frame.clear.g != lastClear_.g || frame.clear.b != lastClear_.b;
    }
    layerChanged = layerChanged || usedLayer != lastUsedLayer_;
    lastUsedLayer_ = usedLayer;
    lastClear_ = frame.clear;
    SDL_Texture* const layer = usedLayer ? (staticHalved_ ? glideLayer_ : staticLayer_) : nullptr;

    // The moving items' marks, to compare with the last frame's.
    std::uint64_t seed = 1469598103934665603ULL;
    Mix(seed, &frame.viewProjection, sizeof frame.viewProjection);
    marks_.clear();
    for (std::size_t i = statics; i < frame.world.size(); ++i)
        marks_.push_back(MarkOf(frame.world[i], seed));
    for (std::size_t i = 0; i < frame.ui.size(); ++i) {
        const std::size_t at = marks_.size();
        marks_.push_back(MarkOf(frame.ui[i], at < lastMarks_.size() ? &lastMarks_[at] : nullptr));
    }
    const bool partial = keepsOutput_ && haveLast_ && !layerChanged && lastW_ == w && lastH_ == h &&
                         frame.overlay.empty() && FindChanges(w, h);
    if (partial) {
        DrawChanged(frame, statics, layer);
    } else {
        drawnShare_ = 1.0;
        if (layer != nullptr) {
            SDL_RenderCopy(renderer_, layer, nullptr, nullptr);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, frame.clear.r, frame.clear.g, frame.clear.b, 255);
            SDL_RenderClear(renderer_);
        }
        for (std::size_t i = statics; i < frame.world.size(); ++i)
            DrawWorldItem(frame.world[i]);
        for (const UiQuad& item : frame.ui)
            DrawUiItem(item);
        DrawOverlay(frame.overlay);
    }
    // The overlay is drawn over everything and not marked: the next frame is drawn whole.
    haveLast_ = keepsOutput_ && frame.overlay.empty();
    lastW_ = w;
    lastH_ = h;
    std::swap(marks_, lastMarks_);
    ++frames_;
    texts_.EndFrame();
    slices_.EndFrame();
    scaled_.EndFrame();
}

void SceneRenderer::SetKeepsOutput(bool on) {
    keepsOutput_ = on;
    haveLast_ = false;
}

SceneRenderer::Mark SceneRenderer::MarkOf(const WorldQuad& item, std::uint64_t seed) {
    Mark mark;
    std::uint64_t& h = mark.digest;
    h = 1469598103934665603ULL;
    Mix(h, item.sprite.data(), item.sprite.size());
    Mix(h, &item.color, sizeof item.color);
    Mix(h, &item.flipX, sizeof item.flipX);
    Mix(h, &item.grid, sizeof item.grid);
    const int w = painter_.width(), ht = painter_.height();
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    if (!LookUpSprite(item.sprite, texture, opaque))
        return mark;  // draws nothing
    // A billboard facing the camera is one copy onto whole pixels, as DrawWorldItem draws it:
    // its pixels follow from that rectangle and the copy it is drawn from, so a camera creeping
    // by less than a pixel changes nothing.
    SDL_FRect rect;
    bool mirrored = false;
    if (item.grid <= 1 && painter_.ProjectRect(item.corners, rect, mirrored)) {
        if (rect.x >= static_cast<float>(w) || rect.y >= static_cast<float>(ht) ||
            rect.x + rect.w <= 0.0f || rect.y + rect.h <= 0.0f) {
            return mark;  // beside the picture
        }
        SDL_Texture* shown = texture;
        if (shown != nullptr && mirrored != item.flipX)
            shown = sprites_.Mirrored(item.sprite);
        if (shown != nullptr || texture == nullptr) {
            Mix(h, &shown, sizeof shown);
            const SDL_Rect whole{static_cast<int>(rect.x), static_cast<int>(rect.y),
                                 static_cast<int>(rect.w), static_cast<int>(rect.h)};
            if (useScaled_ && shown != nullptr && !SameSize(shown, whole)) {
                const SDL_Point copy = scaled_.Peek(shown, whole);
                Mix(h, &whole, sizeof whole);
                Mix(h, &copy, sizeof copy);
            } else {
                Mix(h, &rect, sizeof rect);
            }
            mark.box = Box(rect.x, rect.y, rect.x + rect.w, rect.y + rect.h, w, ht);
            return mark;
        }
    }
    // Anything else is drawn from its corners on screen: any move of the camera redraws it.
    Mix(h, &seed, sizeof seed);
    Mix(h, item.corners, sizeof item.corners);
    // Its corners on screen bound what it draws (a grid quad's inner points lie between them,
    // a leaning billboard's bands within a pixel of them).
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
        glm::vec2 p;
        if (!painter_.Project(item.corners[i], p) || !std::isfinite(p.x) || !std::isfinite(p.y)) {
            mark.box = {0, 0, w, ht};  // behind the eye: anywhere
            return mark;
        }
        x0 = i == 0 ? p.x : std::min(x0, p.x);
        y0 = i == 0 ? p.y : std::min(y0, p.y);
        x1 = i == 0 ? p.x : std::max(x1, p.x);
        y1 = i == 0 ? p.y : std::max(y1, p.y);
    }
    mark.box = Box(x0, y0, x1, y1, w, ht);
    return mark;
}

SceneRenderer::Mark SceneRenderer::MarkOf(const UiQuad& item, const Mark* before) {
    Mark mark;
    std::uint64_t& h = mark.digest;
    h = 1099511628211ULL;
    const glm::vec2 c0 = item.corners[0];
    Mix(h, &item.kind, sizeof item.kind);
    Mix(h, item.corners, sizeof item.corners);
    Mix(h, &item.axisAligned, sizeof item.axisAligned);
    Mix(h, &item.color, sizeof item.color);
    if (item.kind == UiQuad::Kind::Text) {
        for (std::size_t i = 0; i < item.runCount; ++i) {
            Mix(h, item.runs[i].text.data(), item.runs[i].text.size());
            Mix(h, &item.runs[i].color, sizeof item.runs[i].color);
            const std::size_t size = item.runs[i].text.size();
            Mix(h, &size, sizeof size);
        }
        Mix(h, &item.layout, sizeof item.layout);
        Mix(h, &item.alignX, sizeof item.alignX);
        Mix(h, &item.alignY, sizeof item.alignY);
    } else {
        Mix(h, item.sprite.data(), item.sprite.size());
        // A whole picture scaled is drawn from a copy of some size (see DrawUiItem).
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        LookUpSprite(item.sprite, texture, opaque);
        if (useScaled_ && item.axisAligned && item.fill == UiQuad::Fill::None &&
            item.border == glm::vec4(0.0f) && texture != nullptr) {
            const SDL_Rect whole{static_cast<int>(c0.x), static_cast<int>(c0.y),
                                 static_cast<int>(item.corners[1].x - c0.x),
                                 static_cast<int>(item.corners[3].y - c0.y)};
            if (!SameSize(texture, whole)) {
                const SDL_Point copy = scaled_.Peek(texture, whole);
                Mix(h, &copy, sizeof copy);
            }
        }
        // A 9-sliced panel is drawn slice by slice until its picture is composed, on a frame
        // of its own choosing: it is drawn again every frame until then.
        if (texture != nullptr && item.fill == UiQuad::Fill::None &&
            item.border != glm::vec4(0.0f)) {
            const SDL_FRect dst{c0.x, c0.y, item.corners[1].x - c0.x, item.corners[3].y - c0.y};
            const std::uint64_t settled =
                slices_.Composed(texture, dst, item.border, item.borderScale) ? 0 : frames_ + 1;
            Mix(h, &settled, sizeof settled);
        }
        Mix(h, &item.fill, sizeof item.fill);
        Mix(h, &item.part, sizeof item.part);
        Mix(h, &item.fillAmount, sizeof item.fillAmount);
        Mix(h, &item.fillStartDegrees, sizeof item.fillStartDegrees);
        Mix(h, &item.fillClockwise, sizeof item.fillClockwise);
        Mix(h, &item.border, sizeof item.border);
        Mix(h, &item.borderScale, sizeof item.borderScale);
    }
    const glm::vec2* c = item.corners;
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x), y0 = std::min(y0, c[i].y);
        x1 = std::max(x1, c[i].x), y1 = std::max(y1, c[i].y);
    }
    if (item.color.a == 0) {
        return mark;  // draws nothing
    }
    if (item.kind == UiQuad::Kind::Text) {
        // A text's picture may be larger than its box: it lands where DrawUiItem puts it. An
        // unchanged text landed where it did before; a changed one is measured (the same call
        // its drawing makes).
        if (before != nullptr && before->digest == h) {
            mark.box = before->box;
            return mark;
        }
        if (item.runs == nullptr || item.runCount == 0)
            return mark;
        const TextCache::Rendered& text =
            texts_.Get(std::span(item.runs, item.runCount), item.layout);
        if (text.texture == nullptr)
            return mark;
        const float boxW = c[1].x - c[0].x, boxH = c[3].y - c[0].y;
        const float x = std::round(c[0].x + (boxW - static_cast<float>(text.width)) * item.alignX);
        const float y = std::round(c[0].y + (boxH - static_cast<float>(text.height)) * item.alignY);
        x0 = x, y0 = y, x1 = x + static_cast<float>(text.width);
        y1 = y + static_cast<float>(text.height);
    }
    mark.box = Box(x0, y0, x1, y1, painter_.width(), painter_.height());
    return mark;
}

bool SceneRenderer::FindChanges(int w, int h) {
    dirty_.clear();
    auto add = [this](SDL_Rect box) {
        if (box.w <= 0 || box.h <= 0)
            return;
        // Rectangles that touch become one, so the dirty ones stay disjoint: an item drawn in
        // two of them never blends twice over the same pixel.
        for (std::size_t i = 0; i < dirty_.size();) {
            const SDL_Rect& d = dirty_[i];
            if (box.x <= d.x + d.w && d.x <= box.x + box.w && box.y <= d.y + d.h &&
                d.y <= box.y + box.h) {
                SDL_UnionRect(&box, &d, &box);
                dirty_.erase(dirty_.begin() + static_cast<std::ptrdiff_t>(i));
                i = 0;
            } else {
                ++i;
            }
        }
        dirty_.push_back(box);
    };
    const std::size_t common = std::min(marks_.size(), lastMarks_.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (marks_[i].digest != lastMarks_[i].digest ||
            !SDL_RectEquals(&marks_[i].box, &lastMarks_[i].box)) {
            add(lastMarks_[i].box);
            add(marks_[i].box);
        }
    }
    for (std::size_t i = common; i < marks_.size(); ++i)
        add(marks_[i].box);
    for (std::size_t i = common; i < lastMarks_.size(); ++i)
        add(lastMarks_[i].box);
    long long area = 0;
    for (const SDL_Rect& d : dirty_)
        area += static_cast<long long>(d.w) * d.h;
    drawnShare_ = static_cast<double>(area) / (static_cast<double>(w) * h);
    // Many pieces, or most of the screen: drawing it whole costs no more.
    return dirty_.size() <= kMostDirty && drawnShare_ < 0.6;
}

void SceneRenderer::DrawChanged(const DrawFrame& frame, std::size_t statics, SDL_Texture* layer) {
    // Clipped away: drawn, so that every cache sees the calls of a whole drawing, but onto no
    // pixel.
    const SDL_Rect nowhere{painter_.width() + 8, painter_.height() + 8, 1, 1};
    for (const SDL_Rect& d : dirty_) {
        SDL_RenderSetClipRect(renderer_, &d);
        if (layer != nullptr) {
            SDL_RenderCopy(renderer_, layer, &d, &d);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, frame.clear.r, frame.clear.g, frame.clear.b, 255);
            SDL_RenderFillRect(renderer_, &d);
        }
    }
    const std::size_t worldItems = frame.world.size() - statics;
    for (std::size_t m = 0; m < marks_.size(); ++m) {
        const SDL_Rect& box = marks_[m].box;
        bool drawn = false;
        for (const SDL_Rect& d : dirty_) {
            if (!SDL_HasIntersection(&box, &d))
                continue;
            SDL_RenderSetClipRect(renderer_, &d);
            slices_.SetRepeating(drawn);  // drawn again: as it was drawn in the first part
            if (m < worldItems)
                DrawWorldItem(frame.world[statics + m]);
            else
                DrawUiItem(frame.ui[m - worldItems], !drawn);
            drawn = true;
        }
        slices_.SetRepeating(false);
        if (!drawn) {
            SDL_RenderSetClipRect(renderer_, &nowhere);
            if (m < worldItems)
                DrawWorldItem(frame.world[statics + m]);
            else
                DrawUiItem(frame.ui[m - worldItems]);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

bool SceneRenderer::LookUpSprite(std::string_view name, SDL_Texture*& texture, bool& opaque) {
    if (name.empty()) {
        return true;  // a plain coloured quad
    }
    const SpriteCache::Sprite& sprite = sprites_.Get(name);
    texture = sprite.texture;
    opaque = sprite.opaque;
    return texture != nullptr;  // a missing picture draws nothing
}

void SceneRenderer::DrawWorldItem(const WorldQuad& item) {
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    if (!LookUpSprite(item.sprite, texture, opaque)) {
        return;
    }
    // A billboard facing the camera lands on an upright rectangle of the screen: one scaled copy
    // draws it, far cheaper in the software renderer than triangles.
    SDL_FRect rect;
    bool mirrored = false;
    if (item.grid <= 1 && painter_.ProjectRect(item.corners, rect, mirrored)) {
        const float w = static_cast<float>(painter_.width()),
                    h = static_cast<float>(painter_.height());
        if (rect.x >= w || rect.y >= h || rect.x + rect.w <= 0.0f || rect.y + rect.h <= 0.0f) {
            return;  // beside the picture: nothing to draw
        }
        SDL_Texture* shown = texture;
        if (shown != nullptr && mirrored != item.flipX)
            shown = sprites_.Mirrored(item.sprite);
        if (shown != nullptr || texture == nullptr) {
            const FadedOpaque fade(shown, opaque, item.color);
            // Scaled, a billboard is drawn from a copy kept at its size (the rectangle is on
            // whole pixels).
            const SDL_Rect whole{static_cast<int>(rect.x), static_cast<int>(rect.y),
                                 static_cast<int>(rect.w), static_cast<int>(rect.h)};
            if (useScaled_ && shown != nullptr && !SameSize(shown, whole) &&
                scaled_.Draw(shown, whole, item.color)) {
                return;
            }
            painter_.DrawRect(shown, rect, {}, item.color);
            return;
        }
    }
    if (item.grid <= 1 && useScaled_ && texture != nullptr && DrawLeaning(item, texture, opaque))
        return;
    QuadPainter::Uv uv;
    if (item.flipX)
        std::swap(uv.u0, uv.u1);
    const FadedOpaque fade(texture, opaque, item.color);
    painter_.DrawWorldQuad(texture, item.corners, uv, item.color, item.grid);
}

bool SceneRenderer::DrawLeaning(const WorldQuad& item, SDL_Texture* texture, bool opaque) {
    glm::vec2 p[4];  // bottom-left, bottom-right, top-right, top-left
    for (int i = 0; i < 4; ++i) {
        if (!painter_.Project(item.corners[i], p[i]))
            return false;
    }
    // A rectangle turned by a small angle: top and bottom edges alike, sides alike, the two
    // square to each other.
    const glm::vec2 top = p[2] - p[3], down = p[0] - p[3];
    const glm::vec2 bottom = p[1] - p[0], side = p[1] - p[2];
    constexpr float Alike = 0.5f;      // pixels
    constexpr float MostLean = 0.15f;  // of the height: a little under 9 degrees
    const float width = glm::length(top), height = glm::length(down);
    if (glm::length(top - bottom) > Alike || glm::length(down - side) > Alike ||
        !(height >= 1.0f) || !(width >= 1.0f) || !(down.y > 0.0f) ||
        std::abs(down.x) > MostLean * down.y ||
        std::abs(glm::dot(top, down)) > 0.02f * width * height || width > 2.0f * painter_.width() ||
        height > 2.0f * painter_.height()) {
        return false;
    }
    const bool mirrored = (top.x < 0.0f) != item.flipX;
    SDL_Texture* shown = mirrored ? sprites_.Mirrored(item.sprite) : texture;
    if (shown == nullptr)
        return false;
    const int w = static_cast<int>(std::lround(width)), h = static_cast<int>(std::lround(height));
    SDL_Texture* copy = scaled_.Exact(shown, w, h);
    if (copy == nullptr)
        return false;
    // Bands of rows, each shifted by the lean at its middle: at most a pixel apart.
    const float lean = down.x / down.y;  // pixels to the side per row down
    const int band =
        std::abs(lean) > 1e-3f ? std::clamp(static_cast<int>(1.0f / std::abs(lean)), 1, h) : h;
    const glm::vec2 topLeft = top.x >= 0.0f ? p[3] : p[2];
    const float y0 = topLeft.y + (top.x >= 0.0f ? top.y : -top.y) * 0.5f;  // the top's middle
    // An opaque picture copies without blending unless faded, as any other billboard.
    SDL_SetTextureBlendMode(
        copy, opaque && item.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(copy, item.color.r, item.color.g, item.color.b);
    SDL_SetTextureAlphaMod(copy, item.color.a);
    const float x0 = topLeft.x;
    for (int r0 = 0; r0 < h; r0 += band) {
        const int rows = std::min(band, h - r0);
        const float middle = static_cast<float>(r0) + static_cast<float>(rows) * 0.5f;
        const SDL_Rect src{0, r0, w, rows};
        const SDL_Rect dst{static_cast<int>(std::floor(x0 + lean * middle)),
                           static_cast<int>(std::floor(y0)) + r0, w, rows};
        SDL_RenderCopy(renderer_, copy, &src, &dst);
    }
    return true;
}

void SceneRenderer::DrawOverlay(const std::vector<WorldQuad>& overlay) {
    if (overlay.empty())
        return;
    // Untextured geometry blends by the renderer's draw mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const WorldQuad& item : overlay)
        painter_.DrawWorldQuad(nullptr, item.corners, {}, item.color, 1);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
}

void SceneRenderer::DrawUiItem(const UiQuad& item, bool record) {
    if (item.color.a == 0)
        return;
    const glm::vec2* c = item.corners;
    if (item.kind == UiQuad::Kind::Text) {
        if (item.runs == nullptr || item.runCount == 0)
            return;
        const TextCache::Rendered& text =
            texts_.Get(std::span(item.runs, item.runCount), item.layout);
        if (text.texture == nullptr)
            return;
        const float boxW = c[1].x - c[0].x, boxH = c[3].y - c[0].y;
        const float x = std::round(c[0].x + (boxW - static_cast<float>(text.width)) * item.alignX);
        const float y = std::round(c[0].y + (boxH - static_cast<float>(text.height)) * item.alignY);
        if (record) {
            drawnTexts_.push_back(
                {item.source, SDL_FRect{c[0].x, c[0].y, boxW, boxH},
                 SDL_FRect{x, y, static_cast<float>(text.width), static_cast<float>(text.height)},
                 text.pixelSize, item.layout.pixelSize, text.truncated});
        }
        // Text colour is baked per run; only the alpha (fades) applies here.
        painter_.DrawRect(
            text.texture,
            SDL_FRect{x, y, static_cast<float>(text.width), static_cast<float>(text.height)}, {},
            SDL_Color{255, 255, 255, item.color.a});
        return;
    }
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    if (!LookUpSprite(item.sprite, texture, opaque)) {
        return;
    }
    const FadedOpaque fade(texture, opaque, item.color);
    if (!item.axisAligned) {
        painter_.DrawScreenQuad(texture, c, {}, item.color);
        return;
    }
    SDL_FRect dst{c[0].x, c[0].y, c[1].x - c[0].x, c[3].y - c[0].y};
    QuadPainter::Uv uv;
    switch (item.fill) {
        case UiQuad::Fill::Radial:
            painter_.DrawRadial(texture, dst, item.fillAmount, item.fillStartDegrees,
                                item.fillClockwise, item.color);
            return;
        case UiQuad::Fill::Part:
            uv = item.part;
            dst = SDL_FRect{dst.x + dst.w * uv.u0, dst.y + dst.h * uv.v0, dst.w * (uv.u1 - uv.u0),
                            dst.h * (uv.v1 - uv.v0)};
            break;
        case UiQuad::Fill::None:
            if (texture != nullptr && item.border != glm::vec4(0.0f)) {
                slices_.Draw(texture, dst, item.border, item.borderScale, item.color);
                return;
            }
            if (useScaled_ && texture != nullptr) {
                // The whole picture scaled: from its copy at that size, on the pixels the
                // software renderer takes for the rectangle (each of x, y, w, h cut down).
                const SDL_Rect whole{static_cast<int>(dst.x), static_cast<int>(dst.y),
                                     static_cast<int>(dst.w), static_cast<int>(dst.h)};
                if (!SameSize(texture, whole) && scaled_.Draw(texture, whole, item.color))
                    return;
            }
            break;
    }
    painter_.DrawRect(texture, dst, uv, item.color);
}
