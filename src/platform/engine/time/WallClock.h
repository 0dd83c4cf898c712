#pragma once

#include <cstdint>

// The device's wall clock and time zone, behind one interface so that tests and headless runs
// can move "now" (hours ahead, set back) and change the zone without waiting.
class WallClock {
public:
    virtual ~WallClock() = default;
    // Now, in 100-ns ticks since 1970-01-01 00:00:00 UTC.
    virtual std::int64_t UtcNowTicks() = 0;
    // The local zone's offset from UTC (local minus UTC, in seconds) at a UTC instant.
    virtual std::int64_t LocalOffsetSeconds(std::int64_t utcTicks) = 0;
};
