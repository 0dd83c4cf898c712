#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <SDL.h>

// Sprite textures by resource path ("Sprites/金币"), decoded from the assets' PNG files with
// SDL_image on first use and kept for the renderer's life. A missing or broken picture is
// logged once and draws nothing.
class SpriteCache {
public:
    struct Sprite {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        explicit operator bool() const { return texture != nullptr; }
    };

    explicit SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // A sprite by name, looked up under "Sprites/" first, then as a resource path.
    const Sprite& Get(std::string_view path);
    // A sprite made by the renderer itself (a baked layer), owned by the cache from now on.
    void Put(const std::string& path, SDL_Texture* texture);
    std::size_t size() const { return sprites_.size(); }

private:
    // Looked up by string_view without building a string (a hit costs no allocation).
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Sprite, Hash, std::equal_to<>> sprites_;
};
