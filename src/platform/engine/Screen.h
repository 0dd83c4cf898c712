#pragma once

// The size of the game's screen (the window, or the headless run's virtual screen) in pixels,
// set by the backend.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int width, int height);

private:
    static inline int width_ = 1080;
    static inline int height_ = 1920;
};
