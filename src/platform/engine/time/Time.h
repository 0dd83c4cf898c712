#pragma once

// Frame time, read class-wide by game code (Time::deltaTime() ...). The frame loop advances it
// once at the start of every frame.
//
// Game time runs at real time x timeScale. One frame's game step is capped: deltaTime() =
// min(unscaledDeltaTime(), maximumDeltaTime()) x timeScale(), with maximumDeltaTime 1/3 s unless
// set. So a long stall (a return from the background, a debugger) does not advance game timers
// in one jump; time spent away is the wall clock's business (Clock). unscaledDeltaTime() is the
// real duration of the frame, never capped (a party skips frames of 1 s or more by it).
class Time {
public:
    static float deltaTime() { return static_cast<float>(delta); }
    static float unscaledDeltaTime() { return static_cast<float>(unscaledDelta); }
    // Game seconds and real seconds since the engine started.
    static float time() { return static_cast<float>(gameTime); }
    static float unscaledTime() { return static_cast<float>(realTime); }
    static double timeAsDouble() { return gameTime; }
    static double unscaledTimeAsDouble() { return realTime; }
    static float timeScale() { return scale; }
    // Negative scales are taken as 0 (game time stands still).
    static void SetTimeScale(float value);
    static float maximumDeltaTime() { return maxDelta; }
    static void SetMaximumDeltaTime(float seconds);
    // The number of the frame being run: 1 in the first frame, 0 before it.
    static int frameCount() { return frames; }

    // Frame loop side: a new frame of the given real duration begins.
    static void BeginFrame(double realSeconds);
    // Back to the state before the first frame (a new engine starts).
    static void Reset();

private:
    static inline double delta = 0.0;
    static inline double unscaledDelta = 0.0;
    static inline double gameTime = 0.0;
    static inline double realTime = 0.0;
    static inline float scale = 1.0f;
    static inline float maxDelta = 1.0f / 3.0f;
    static inline int frames = 0;
};
