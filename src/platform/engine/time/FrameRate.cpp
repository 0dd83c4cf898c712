#include "platform/engine/time/FrameRate.h"

#include <algorithm>

void FrameRate::SetCap(int fps) {
    cap_ = fps <= 0 ? 0 : std::clamp(fps, kMin, kMax);
}

double FrameRate::MinFrameSeconds(bool vsynced) {
    if (cap_ > 0)
        return 1.0 / static_cast<double>(cap_);
    return vsynced ? 0.0 : 1.0 / static_cast<double>(kDefault);
}
