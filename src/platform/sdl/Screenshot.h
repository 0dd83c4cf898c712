#pragma once

#include <string>

#include <SDL.h>

// Saves what a renderer has drawn (its current target) as a PNG file.
class Screenshot {
public:
    static bool Save(SDL_Renderer* renderer, const std::string& path, std::string& error);
    // The renderer's pixels as ARGB8888 (tests compare them); empty on failure.
    static SDL_Surface* Read(SDL_Renderer* renderer);
};
