#pragma once

// The frame rate the window aims at, a class-wide setting the game may change while it runs (a
// settings screen's 30 fps choice; `--fps-cap N` sets it at start). The window's loop reads it
// every frame and sleeps out the rest of each frame; with vsync the display's refresh is an
// upper bound too. Headless runs do not read it (their frames take a fixed game time).
// It survives engines and scene reloads, like the other class-wide settings.
class FrameRate {
public:
    static constexpr int kDefault = 60;  // without vsync, the window holds to this
    static constexpr int kMin = 1;
    static constexpr int kMax = 1000;

    // 0: no cap of its own (kDefault).
    static int cap() { return cap_; }
    // 0 or below: no cap; otherwise clamped to kMin ... kMax.
    static void SetCap(int fps);
    // The shortest a frame of the loop may take, in seconds: 1 / cap, or 1 / kDefault without a
    // cap. (The window does not trust vsync alone: a renderer may say it waits for the display
    // and not wait, and the loop would spin as fast as it can.)
    static double MinFrameSeconds();

private:
    static inline int cap_ = 0;
};
