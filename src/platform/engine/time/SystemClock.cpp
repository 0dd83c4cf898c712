/*
 * Counts 100-ns ticks from the system clock and looks up the zone offset in force at a given
 * instant, daylight saving included.
 */
#include "platform/engine/time/SystemClock.h"

#include <chrono>
#include <ctime>

std::int64_t SystemClock::UtcNowTicks() {
    using namespace std::chrono;
    return duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(
               system_clock::now().time_since_epoch())
        .count();
}

std::int64_t SystemClock::LocalOffsetSeconds(std::int64_t utcTicks) {
    std::time_t seconds = static_cast<std::time_t>(utcTicks / 10'000'000);
    std::tm local{};
    // An instant that cannot be converted gets offset 0, as if UTC.
    if (localtime_r(&seconds, &local) == nullptr) {
        return 0;
    }
    return local.tm_gmtoff;
}
