/*
 * Loads sprite pictures on first request and hands out their textures, mirrored textures and
 * in-memory pixels. Get makes the entry; Mirrored and Pixels go through it first and then load the
 * picture again, because Get frees its surface once the texture exists. Failures are stored in the
 * entry too, so they are not retried. The cache owns what it holds, including textures given to
 * Put, and its destructor has to run while the renderer still exists.
 */
#include "platform/sdl/SpriteCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstddef>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace {

// The picture as ARGB8888 (IMG_Load keeps the file's own format); nullptr when it cannot be.
SDL_Surface* Argb(SDL_Surface* surface) {
    // Takes over the surface: it is either handed back as it is or freed after conversion, so the
    // caller keeps only the result. Null passes through, which lets IMG_Load be wrapped directly.
    if (surface == nullptr || surface->format->format == SDL_PIXELFORMAT_ARGB8888)
        return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

// Expects ARGB8888, where alpha is the top byte: 0x80FF0000 >> 24 gives 0x80, so that pixel ends
// the scan. Rows are found by pitch, since they may be padded beyond the width.
bool AllOpaque(const SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const unsigned char*>(s->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] >> 24) != 0xFFu)
                return false;
        }
    }
    return true;
}

void MirrorRows(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<unsigned char*>(s->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * s->pitch);
        std::reverse(row, row + s->w);
    }
}

}  // namespace

SpriteCache::~SpriteCache() {
    for (auto& [path, sprite] : sprites_) {
        if (sprite.texture != nullptr)
            SDL_DestroyTexture(sprite.texture);
        if (sprite.mirrored != nullptr)
            SDL_DestroyTexture(sprite.mirrored);
        if (sprite.pixels != nullptr)
            SDL_FreeSurface(sprite.pixels);
    }
}

// A bare name such as "coin" becomes "Sprites/coin", while "UI/coin" has a slash and stays as it
// is.
std::string SpriteCache::FullPath(std::string_view path) const {
    std::string full(path);
    if (full.find('/') == std::string::npos)
        full = "Sprites/" + full;
    return full;
}

SDL_Texture* SpriteCache::MakeTexture(SDL_Surface* surface, bool& opaque) {
    opaque = AllOpaque(surface);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (texture != nullptr)
        SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return texture;
}

// A failed load is stored as an empty sprite, which is why it is logged once. Entries are keyed by
// the path as given, so "coin" and "Sprites/coin" are kept apart. The reference survives later
// insertions, because an unordered_map does not move its elements.
const SpriteCache::Sprite& SpriteCache::Get(std::string_view path) {
    if (auto it = sprites_.find(path); it != sprites_.end())
        return it->second;
    const std::string full = FullPath(path);
    Sprite sprite;
    const Picture picture = Resources::LoadPicture(full);
    if (!picture) {
        Log::Error("sprites", "no picture " + full + " among the assets");
    } else if (SDL_Surface* surface = Argb(IMG_Load(picture.file().c_str())); surface == nullptr) {
        Log::Error("sprites", "cannot decode " + picture.file() + ": " + IMG_GetError());
    } else {
        sprite.texture = MakeTexture(surface, sprite.opaque);
        sprite.width = surface->w;
        sprite.height = surface->h;
        SDL_FreeSurface(surface);
    }
    return sprites_.emplace(std::string(path), sprite).first->second;
}

SDL_Texture* SpriteCache::Mirrored(std::string_view path) {
    Get(path);
    // Get has just made sure of an entry, even an empty one, so the iterator can be used without a
    // test.
    const auto it = sprites_.find(path);
    Sprite& sprite = it->second;
    if (sprite.mirrored != nullptr || sprite.texture == nullptr || sprite.made || sprite.noMirror)
        return sprite.mirrored;
    sprite.noMirror = true;  // until it is made below
    const Picture picture = Resources::LoadPicture(FullPath(path));
    SDL_Surface* surface = picture ? Argb(IMG_Load(picture.file().c_str())) : nullptr;
    if (surface == nullptr)
        return nullptr;  // the file went away since: the caller flips otherwise
    MirrorRows(surface);
    // Mirroring does not change which pixels are opaque, so this result is dropped and
    // sprite.opaque stands for both textures.
    bool opaque = false;
    sprite.mirrored = MakeTexture(surface, opaque);
    SDL_FreeSurface(surface);
    sprite.noMirror = sprite.mirrored == nullptr;
    return sprite.mirrored;
}

const SDL_Surface* SpriteCache::Pixels(std::string_view path) {
    Get(path);
    Sprite& sprite = sprites_.find(path)->second;
    if (sprite.pixels != nullptr || sprite.texture == nullptr || sprite.made || sprite.noPixels)
        return sprite.pixels;
    const Picture picture = Resources::LoadPicture(FullPath(path));
    sprite.pixels = picture ? Argb(IMG_Load(picture.file().c_str())) : nullptr;
    sprite.noPixels = sprite.pixels == nullptr;
    return sprite.pixels;
}

// Replaces whatever the path held. The old mirrored texture and pixels go as well, since they show
// the old picture, and pointers to them taken earlier are no longer valid. Putting the same
// texture again does not destroy it. Setting made keeps Mirrored and Pixels from looking for a
// file of that name.
void SpriteCache::Put(const std::string& path, SDL_Texture* texture) {
    Sprite sprite;
    sprite.texture = texture;
    sprite.made = true;
    SDL_QueryTexture(texture, nullptr, nullptr, &sprite.width, &sprite.height);
    if (auto it = sprites_.find(path); it != sprites_.end()) {
        if (it->second.texture != nullptr && it->second.texture != texture) {
            SDL_DestroyTexture(it->second.texture);
        }
        if (it->second.mirrored != nullptr)
            SDL_DestroyTexture(it->second.mirrored);
        if (it->second.pixels != nullptr)
            SDL_FreeSurface(it->second.pixels);
        it->second = sprite;
    } else {
        sprites_.emplace(path, sprite);
    }
}
