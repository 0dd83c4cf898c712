/*
 * Draws nine-slice panels and replaces those that keep coming back with a ready-made texture. Draw
 * looks a panel up in panels_; a new one is recorded and drawn in slices, while a known one goes
 * through Compose once and is then copied as a single rectangle. EndFrame has to run once per
 * frame: it frees stale entries and advances frame_, against which Draw and EndFrame measure a
 * panel's last use.
 */
#include "platform/sdl/SliceCache.h"

#include <algorithm>
#include <cmath>

// Only the composed pictures belong to the cache, not the sources, and the renderer has to outlive
// it.
SliceCache::~SliceCache() {
    for (Panel& panel : panels_) {
        if (panel.picture != nullptr)
            SDL_DestroyTexture(panel.picture);
    }
}

// The picture's size takes in the sub-pixel offset: a width of 20.5 at offset 0.25 ends at 20.75,
// so it is 21 pixels wide. Failure comes before the render target is touched; Draw then falls back
// to slices and may try again later.
bool SliceCache::Compose(Panel& panel) {
    panel.width = static_cast<int>(std::ceil(panel.fx + panel.w));
    panel.height = static_cast<int>(std::ceil(panel.fy + panel.h));
    if (panel.width <= 0 || panel.height <= 0)
        return false;
    SDL_Texture* picture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, panel.width, panel.height);
    if (picture == nullptr)
        return false;
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeNearest);  // drawn pixel for pixel
    SDL_Texture* const output = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, picture);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // The slices are copied as they are (alpha kept), blended once when the panel is drawn.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    // Blending here would multiply the colours by alpha once now and again when the panel is
    // drawn, darkening see-through edges. The source gets its own mode back below.
    SDL_GetTextureBlendMode(panel.source, &mode);
    SDL_SetTextureBlendMode(panel.source, SDL_BLENDMODE_NONE);
    painter_.DrawNineSlice(panel.source, SDL_FRect{panel.fx, panel.fy, panel.w, panel.h},
                           panel.border, panel.scale, SDL_Color{255, 255, 255, 255});
    SDL_SetTextureBlendMode(panel.source, mode);
    SDL_SetRenderTarget(renderer_, output);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    panel.picture = picture;
    ++composed_;
    return true;
}

void SliceCache::Draw(SDL_Texture* texture, SDL_FRect dst, glm::vec4 border, float borderScale,
                      SDL_Color color) {
    const float x = std::floor(dst.x), y = std::floor(dst.y);
    const float fx = dst.x - x, fy = dst.y - y;
    // Colour is left out of the match: the picture is composed in white and tinted when drawn, so
    // a fade keeps it. Moving from x 10.25 to 11.25 keeps it too, while 10.5 needs another entry.
    auto same = [&](const Panel& p) {
        return p.source == texture && p.w == dst.w && p.h == dst.h && p.fx == fx && p.fy == fy &&
               p.border == border && p.scale == borderScale;
    };
    auto it = std::find_if(panels_.begin(), panels_.end(), same);
    if (repeating_) {
        if (it != panels_.end() && it->picture != nullptr) {
            painter_.DrawRect(
                it->picture,
                SDL_FRect{x, y, static_cast<float>(it->width), static_cast<float>(it->height)}, {},
                color);
        } else {
            painter_.DrawNineSlice(texture, dst, border, borderScale, color);
        }
        return;
    }
    if (it == panels_.end()) {
        // First seen: drawn slice by slice, remembered in case it is there again next frame.
        if (texture != nullptr && panels_.size() < MaxPanels && dst.w > 0 && dst.h > 0 && x >= 0 &&
            y >= 0) {
            panels_.push_back(
                Panel{texture, dst.w, dst.h, fx, fy, border, borderScale, nullptr, 0, 0, frame_});
        }
        painter_.DrawNineSlice(texture, dst, border, borderScale, color);
        return;
    }
    Panel& panel = *it;
    // Also true when the panel was already drawn this frame, so two equal panels in one frame are
    // enough to compose.
    const bool running = panel.lastFrame >= frame_ - 1;
    panel.lastFrame = frame_;
    if (panel.picture == nullptr && (!running || !Compose(panel))) {
        painter_.DrawNineSlice(texture, dst, border, borderScale, color);
        return;
    }
    painter_.DrawRect(
        panel.picture,
        SDL_FRect{x, y, static_cast<float>(panel.width), static_cast<float>(panel.height)}, {},
        color);
}

bool SliceCache::Composed(SDL_Texture* texture, SDL_FRect dst, glm::vec4 border,
                          float borderScale) const {
    const float fx = dst.x - std::floor(dst.x), fy = dst.y - std::floor(dst.y);
    return std::any_of(panels_.begin(), panels_.end(), [&](const Panel& p) {
        return p.picture != nullptr && p.source == texture && p.w == dst.w && p.h == dst.h &&
               p.fx == fx && p.fy == fy && p.border == border && p.scale == borderScale;
    });
}

// An uncomposed panel recorded in frame 5 survives that frame's end and goes at the end of frame 6
// unless drawn again. A composed one last drawn in frame 10 goes at the end of frame 41.
void SliceCache::EndFrame() {
    const int frame = frame_;
    panels_.erase(std::remove_if(panels_.begin(), panels_.end(),
                                 [frame](Panel& p) {
                                     // Seen once and not again, or not drawn for a while.
                                     const bool stale = p.picture == nullptr
                                                            ? p.lastFrame < frame
                                                            : p.lastFrame < frame - KeepFrames;
                                     if (stale && p.picture != nullptr)
                                         SDL_DestroyTexture(p.picture);
                                     return stale;
                                 }),
                  panels_.end());
    ++frame_;
}
