/*
 * Starts SDL, SDL_ttf and SDL_image with the first instance and stops them with the last, counted
 * in the shared users_. Video is apart from that count: each instance that starts it gives back
 * its own reference. Failures are logged and the constructor still completes, so callers have to
 * ask ok().
 */
#include "platform/sdl/SdlRuntime.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "platform/engine/Log.h"

SdlRuntime::SdlRuntime(Video video) {
    if (users_++ == 0) {
        // Linear filtering for scaled sprites and texts; the software renderer stays exact.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            Log::Error("sdl", std::string("SDL did not start: ") + SDL_GetError());
        }
        if (TTF_Init() != 0) {
            Log::Error("sdl", std::string("SDL_ttf did not start: ") + TTF_GetError());
        }
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
            Log::Error("sdl", std::string("SDL_image has no PNG: ") + IMG_GetError());
        }
    }
    if (video == Video::On) {
        video_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!video_) {
            Log::Error("sdl", std::string("SDL video did not start: ") + SDL_GetError());
        }
    }
    // Asking TTF_WasInit covers later instances too, which skip the start-up block above.
    ok_ = (video == Video::Off || video_) && TTF_WasInit() > 0;
}

SdlRuntime::~SdlRuntime() {
    if (video_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (--users_ == 0) {
        IMG_Quit();
        // SDL_ttf counts its initialisations, so one TTF_Quit may not be enough to shut it down.
        while (TTF_WasInit() > 0) {
            TTF_Quit();
        }
        SDL_Quit();
        FcFini();
    }
}
