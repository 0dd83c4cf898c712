/*
 * Advances the game and real clocks together, one BeginFrame per frame.
 */
#include "platform/engine/time/Time.h"

#include <algorithm>
#include <cmath>

void Time::SetTimeScale(float value) {
    // NaN and infinity also become 0, so they cannot spoil the accumulated game time.
    scale = (value > 0.0f && std::isfinite(value)) ? value : 0.0f;
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (seconds > 0.0f && std::isfinite(seconds)) {
        maxDelta = seconds;
    }
}

void Time::BeginFrame(double realSeconds) {
    if (!(realSeconds >= 0.0) || !std::isfinite(realSeconds)) {
        realSeconds = 0.0;  // a clock that went backwards or a broken measurement
    }
    ++frames;
    unscaledDelta = realSeconds;
    // The cap comes before the scale: a 2 s stall at scale 0.5 adds about 0.167 s of game time and
    // 2 s of real time.
    delta = std::min(realSeconds, static_cast<double>(maxDelta)) * scale;
    realTime += unscaledDelta;
    gameTime += delta;
}

void Time::Reset() {
    delta = 0.0;
    unscaledDelta = 0.0;
    gameTime = 0.0;
    realTime = 0.0;
    scale = 1.0f;
    maxDelta = 1.0f / 3.0f;
    frames = 0;
}
