#pragma once

#include <cstdint>

class WallClock;

// A calendar date and time of day (proleptic Gregorian), with the fraction of the second.
struct CivilTime {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::int64_t fractionTicks = 0;  // 0 to 9,999,999 (100-ns units)
};

// Class-wide access to the wall clock in use: the system clock unless a test or the headless
// runner installs another. Times are 100-ns ticks since 1970-01-01 00:00:00 UTC ("UTC ticks");
// "local ticks" are the same count shifted by the local zone's offset, so the calendar fields
// of local ticks are the local date and time.
class Clock {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
    // 1970-01-01 in the tick count that starts at 0001-01-01 (the format some tools store).
    static constexpr std::int64_t UnixEpochInYearOneTicks = 621'355'968'000'000'000;

    // Installs the clock (kept by the caller, alive while installed); nullptr: system clock.
    static void Use(WallClock* clock);
    static WallClock& Current();

    static std::int64_t UtcNowTicks();
    static std::int64_t UtcNowMilliseconds();
    // The local zone's offset at a UTC instant, in seconds.
    static std::int64_t LocalOffsetSeconds(std::int64_t utcTicks);
    // UTC ticks -> local ticks with the zone's offset at that instant.
    static std::int64_t ToLocalTicks(std::int64_t utcTicks);
    static std::int64_t LocalNowTicks();

    // Calendar fields of a tick count (UTC ticks give UTC fields, local ticks local ones).
    static CivilTime ToCivil(std::int64_t ticks);
    static std::int64_t FromCivil(const CivilTime& time);
};
