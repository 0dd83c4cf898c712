/*
 * Clamps the cap and derives the frame length: 5000 becomes 1000, giving 0.001 s.
 */
#include "platform/engine/time/FrameRate.h"

#include <algorithm>

void FrameRate::SetCap(int fps) {
    cap_ = fps <= 0 ? 0 : std::clamp(fps, kMin, kMax);
}

double FrameRate::MinFrameSeconds() {
    return 1.0 / static_cast<double>(cap_ > 0 ? cap_ : kDefault);
}
