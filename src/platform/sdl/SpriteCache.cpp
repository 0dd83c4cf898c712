#include "platform/sdl/SpriteCache.h"

#include <SDL_image.h>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

SpriteCache::~SpriteCache() {
    for (auto& [path, sprite] : sprites_) {
        if (sprite.texture != nullptr)
            SDL_DestroyTexture(sprite.texture);
    }
}

const SpriteCache::Sprite& SpriteCache::Get(std::string_view path) {
    if (auto it = sprites_.find(path); it != sprites_.end())
        return it->second;
    std::string full(path);
    if (full.find('/') == std::string::npos)
        full = "Sprites/" + full;
    Sprite sprite;
    const Picture picture = Resources::LoadPicture(full);
    if (!picture) {
        Log::Error("sprites", "no picture " + full + " among the assets");
    } else if (SDL_Surface* surface = IMG_Load(picture.file().c_str()); surface == nullptr) {
        Log::Error("sprites", "cannot decode " + picture.file() + ": " + IMG_GetError());
    } else {
        sprite.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        sprite.width = surface->w;
        sprite.height = surface->h;
        SDL_FreeSurface(surface);
        if (sprite.texture != nullptr)
            SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_BLEND);
    }
    return sprites_.emplace(std::string(path), sprite).first->second;
}

void SpriteCache::Put(const std::string& path, SDL_Texture* texture) {
    Sprite sprite;
    sprite.texture = texture;
    SDL_QueryTexture(texture, nullptr, nullptr, &sprite.width, &sprite.height);
    if (auto it = sprites_.find(path); it != sprites_.end()) {
        if (it->second.texture != nullptr && it->second.texture != texture) {
            SDL_DestroyTexture(it->second.texture);
        }
        it->second = sprite;
    } else {
        sprites_.emplace(path, sprite);
    }
}
