#pragma once

// Keeps SDL, SDL_ttf and SDL_image initialised while at least one lives (the window, an
// offscreen renderer, a test); the last one to go shuts them down and releases fontconfig's
// caches (FcFini), so the leak checker sees a clean exit.
//
// A runtime without video (offscreen drawing into a surface) never starts SDL's video
// subsystem, so a headless run touches no display driver at all.
class SdlRuntime {
public:
    enum class Video { On, Off };
    explicit SdlRuntime(Video video = Video::On);
    ~SdlRuntime();
    SdlRuntime(const SdlRuntime&) = delete;
    SdlRuntime& operator=(const SdlRuntime&) = delete;

    // Whether SDL's video came up (false: no display and no dummy driver).
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
    bool video_ = false;
    static inline int users_ = 0;
};
