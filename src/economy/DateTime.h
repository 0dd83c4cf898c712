#pragma once

#include <compare>
#include <cstdint>

#include "platform/engine/time/Clock.h"

// An instant of the wall clock, held as UTC ticks (100 ns since 1970-01-01 00:00:00 UTC), so
// that differences and "an hour later" stay true across a daylight-saving change; the local
// date and time are derived with the zone's offset at that instant.
struct DateTime {
    std::int64_t utcTicks = 0;

    static DateTime Now() { return DateTime{Clock::UtcNowTicks()}; }
    static DateTime FromUtcTicks(std::int64_t ticks) { return DateTime{ticks}; }

    // Local ticks: the same instant counted on the local calendar.
    std::int64_t LocalTicks() const { return Clock::ToLocalTicks(utcTicks); }
    CivilTime Local() const { return Clock::ToCivil(LocalTicks()); }

    DateTime AddSeconds(double seconds) const {
        return DateTime{utcTicks + static_cast<std::int64_t>(seconds * Clock::TicksPerSecond)};
    }
    DateTime AddHours(double hours) const { return AddSeconds(hours * 3600.0); }

    auto operator<=>(const DateTime&) const = default;
};
