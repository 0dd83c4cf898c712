/*
 * Keeps a list of scaled textures, each tied to its source and size, and draws sprites from them.
 * Draw takes an exact copy, else a near one, else has Make render a new one; Exact accepts no near
 * copy, and Peek foretells Draw's choice without changing anything. The list of sizes Draw was
 * asked for in the last frame tells a resting sprite from one still changing. EndFrame must close
 * each frame, since it drops unused copies and turns this frame's sizes into the last frame's.
 */
#include "platform/sdl/ScaledCopies.h"

#include <algorithm>
#include <cmath>

ScaledCopies::~ScaledCopies() {
    for (const Copy& c : copies_)
        SDL_DestroyTexture(c.texture);
}

SDL_Texture* ScaledCopies::Make(SDL_Texture* source, int w, int h) {
    SDL_Texture* copy =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (copy == nullptr)
        return nullptr;
    // The stretch the renderer makes for a filtered copy: the source's pixels as they are (no
    // blending, no colour), scaled to the whole picture.
    SDL_Texture* const target = SDL_GetRenderTarget(renderer_);
    // With blending on, see-through pixels would mix with whatever the new target holds, so the
    // source's mode is set aside and put back below.
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(source, &mode);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    const bool ok = SDL_SetRenderTarget(renderer_, copy) == 0 &&
                    SDL_RenderCopy(renderer_, source, nullptr, nullptr) == 0;
    // Restored on failure too, so the caller's drawing goes on where it was.
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureBlendMode(source, mode);
    if (!ok) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    // Makes the stretch of a near copy unfiltered; at its exact size a copy needs no filter.
    SDL_SetTextureScaleMode(copy, SDL_ScaleModeNearest);
    ++made_;
    return copy;
}

bool ScaledCopies::Draw(SDL_Texture* texture, const SDL_Rect& dst, SDL_Color color) {
    if (texture == nullptr || dst.w <= 0 || dst.h <= 0)
        return false;
    const Asked asked{texture, dst.w, dst.h};
    asked_.push_back(asked);
    Copy* shown = nullptr;
    Copy* near = nullptr;
    for (Copy& c : copies_) {
        if (c.source != texture)
            continue;
        if (c.w == dst.w && c.h == dst.h) {
            shown = &c;
            break;
        }
        // The drift is measured against the size asked for: a copy 100 wide serves 106 (6 / 106 =
        // 0.057) but not 107 (7 / 107 = 0.065).
        const float dw = std::abs(static_cast<float>(c.w - dst.w)) / static_cast<float>(dst.w);
        const float dh = std::abs(static_cast<float>(c.h - dst.h)) / static_cast<float>(dst.h);
        if (near == nullptr && dw <= kNear && dh <= kNear)
            near = &c;
    }
    // Asked at this size in the last frame too: it has come to rest, and gets its exact copy.
    const bool resting =
        std::find(askedBefore_.begin(), askedBefore_.end(), asked) != askedBefore_.end();
    // A sprite drawn 100, 103 and 103 wide in three frames uses the 100 copy in the second and
    // gets its own 103 copy in the third.
    if (shown == nullptr && (near == nullptr || resting)) {
        SDL_Texture* made = Make(texture, dst.w, dst.h);
        if (made == nullptr)
            return false;
        // Growing the vector may move its elements, so near may dangle from here on; shown is
        // taken afterwards and is the one used.
        copies_.push_back({texture, made, dst.w, dst.h, true});
        shown = &copies_.back();
    }
    Copy& copy = shown != nullptr ? *shown : *near;
    copy.used = true;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(texture, &mode);
    // Set at every draw, because one copy may serve draws of different colours and the source's
    // mode may have changed since.
    SDL_SetTextureBlendMode(copy.texture, mode);
    SDL_SetTextureColorMod(copy.texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(copy.texture, color.a);
    return SDL_RenderCopy(renderer_, copy.texture, nullptr, &dst) == 0;
}

SDL_Point ScaledCopies::Peek(SDL_Texture* texture, const SDL_Rect& dst) const {
    const Copy* near = nullptr;
    for (const Copy& c : copies_) {
        if (c.source != texture)
            continue;
        if (c.w == dst.w && c.h == dst.h)
            return {dst.w, dst.h};
        const float dw = std::abs(static_cast<float>(c.w - dst.w)) / static_cast<float>(dst.w);
        const float dh = std::abs(static_cast<float>(c.h - dst.h)) / static_cast<float>(dst.h);
        if (near == nullptr && dw <= kNear && dh <= kNear)
            near = &c;
    }
    const Asked asked{texture, dst.w, dst.h};
    const bool resting =
        std::find(askedBefore_.begin(), askedBefore_.end(), asked) != askedBefore_.end();
    // Must follow the same rule as Draw, because SceneRenderer mixes this size into its marks to
    // tell whether a sprite's pixels changed.
    if (near == nullptr || resting)
        return {dst.w, dst.h};
    return {near->w, near->h};
}

// The texture stays owned by this class and lives until an EndFrame finds it neither drawn nor
// asked for in that frame.
SDL_Texture* ScaledCopies::Exact(SDL_Texture* texture, int w, int h) {
    if (texture == nullptr || w <= 0 || h <= 0)
        return nullptr;
    for (Copy& c : copies_) {
        if (c.source == texture && c.w == w && c.h == h) {
            c.used = true;
            return c.texture;
        }
    }
    SDL_Texture* made = Make(texture, w, h);
    if (made != nullptr)
        copies_.push_back({texture, made, w, h, true});
    return made;
}

void ScaledCopies::EndFrame() {
    std::erase_if(copies_, [](Copy& c) {
        if (c.used) {
            c.used = false;
            return false;
        }
        SDL_DestroyTexture(c.texture);
        return true;
    });
    // Swapping keeps both buffers' memory, and the older list is then emptied for the next frame.
    std::swap(asked_, askedBefore_);
    asked_.clear();
}
