/*
 * Copies the renderer's current target into a new 32-bit surface and writes that surface out as a
 * PNG. Save gets its pixels through Read and frees them itself; another caller of Read has to free
 * the surface it is given.
 */
#include "platform/sdl/Screenshot.h"

#include <SDL_image.h>

#include <filesystem>

SDL_Surface* Screenshot::Read(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0)
        return nullptr;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shot == nullptr)
        return nullptr;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                             shot->pitch) != 0) {
        SDL_FreeSurface(shot);
        return nullptr;
    }
    return shot;
}

bool Screenshot::Save(SDL_Renderer* renderer, const std::string& path, std::string& error) {
    SDL_Surface* shot = Read(renderer);
    if (shot == nullptr) {
        error = std::string("cannot read the renderer's pixels: ") + SDL_GetError();
        return false;
    }
    // The error code keeps create_directories from throwing when a folder cannot be made; the
    // failure then shows up in IMG_SavePNG.
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent, ec);
    const bool ok = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok)
        error = std::string("cannot write ") + path + ": " + IMG_GetError();
    SDL_FreeSurface(shot);
    return ok;
}
