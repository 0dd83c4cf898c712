#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <SDL.h>

// Sprite textures by resource path ("Sprites/金币"), decoded from the assets' PNG files with
// SDL_image on first use and kept for the renderer's life. A missing or broken picture is
// logged once and draws nothing. A picture without a single see-through pixel (the grass) is
// marked opaque and its texture copies without blending, which the software renderer does
// much faster (same pixels: a fully opaque pixel blends to itself).
class SpriteCache {
public:
    struct Sprite {
        SDL_Texture* texture = nullptr;
        SDL_Texture* mirrored = nullptr;  // left and right swapped, made on first need
        SDL_Surface* pixels = nullptr;    // the picture in memory (ARGB8888), kept on first need
        int width = 0;
        int height = 0;
        bool opaque = false;    // every pixel fully opaque: the texture's blend mode is none
        bool made = false;      // made by the renderer (Put): no picture file behind it
        bool noMirror = false;  // mirroring was tried and failed: not tried again
        bool noPixels = false;  // the picture could not be read back: not tried again
        explicit operator bool() const { return texture != nullptr; }
    };

    explicit SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // A sprite by name, looked up under "Sprites/" first, then as a resource path.
    const Sprite& Get(std::string_view path);
    // The sprite's picture mirrored left to right (billboards facing the other way), made once
    // from the asset; nullptr where the sprite has none (missing, or made by the renderer).
    SDL_Texture* Mirrored(std::string_view path);
    // The sprite's picture in memory (ARGB8888), for drawing it without the renderer: read from
    // the asset on first need and kept; nullptr where there is none (missing, or made by the
    // renderer).
    const SDL_Surface* Pixels(std::string_view path);
    // A sprite made by the renderer itself (a baked layer), owned by the cache from now on.
    void Put(const std::string& path, SDL_Texture* texture);
    std::size_t size() const { return sprites_.size(); }

private:
    std::string FullPath(std::string_view path) const;
    SDL_Texture* MakeTexture(SDL_Surface* surface, bool& opaque);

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
