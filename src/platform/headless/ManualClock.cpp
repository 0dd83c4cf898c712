#include "platform/headless/ManualClock.h"

#include <cmath>

// Works in ticks, ten million a second, rounded to nearest: 1/60 s adds 166,667.
void ManualClock::Advance(double seconds) {
    now_ += static_cast<std::int64_t>(std::llround(seconds * 10'000'000.0));
}
