/*
 * Converts between tick counts and calendar fields, and reads the time from the installed clock
 * or, without one, from a system clock made on first use. Queries go through Current, so a clock
 * passed to Use takes effect at the next call. Local time is a UTC count plus the zone's offset,
 * which lets ToCivil and FromCivil work by arithmetic alone.
 */
#include "platform/engine/time/Clock.h"

#include "platform/engine/time/SystemClock.h"

namespace {

WallClock* installed = nullptr;

SystemClock& System() {
    static SystemClock clock;
    return clock;
}

// Floor division, for instants before 1970.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    // C++ division truncates toward zero, so -1 / 10 gives 0; the correction makes it -1.
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Days since 1970-01-01 of a civil date, and back (H. Hinnant's algorithms).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = FloorDiv(y, 400);
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: April is month 1 in this count, and (153 * 1 + 2) / 5 gives the 31 days
    // of March.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days. For 1970-01-01, era 4 and day 135080 sum to 719468, so the
    // result is 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days counted so far, so that dividing by 365 gives the year within the
    // era.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2 ? 1 : 0;
}

}  // namespace

void Clock::Use(WallClock* clock) {
    installed = clock;
}

WallClock& Clock::Current() {
    return installed != nullptr ? *installed : System();
}

std::int64_t Clock::UtcNowTicks() {
    return Current().UtcNowTicks();
}

std::int64_t Clock::UtcNowMilliseconds() {
    return FloorDiv(UtcNowTicks(), TicksPerMillisecond);
}

std::int64_t Clock::LocalOffsetSeconds(std::int64_t utcTicks) {
    return Current().LocalOffsetSeconds(utcTicks);
}

std::int64_t Clock::ToLocalTicks(std::int64_t utcTicks) {
    return utcTicks + LocalOffsetSeconds(utcTicks) * TicksPerSecond;
}

std::int64_t Clock::LocalNowTicks() {
    return ToLocalTicks(UtcNowTicks());
}

CivilTime Clock::ToCivil(std::int64_t ticks) {
    const std::int64_t days = FloorDiv(ticks, TicksPerDay);
    // Never negative, thanks to the floor: tick -1 is day -1 with the day's last tick left,
    // 1969-12-31 23:59:59.
    std::int64_t rest = ticks - days * TicksPerDay;
    CivilTime t;
    std::int64_t y;
    unsigned m;
    unsigned d;
    CivilFromDays(days, y, m, d);
    t.year = static_cast<int>(y);
    t.month = static_cast<int>(m);
    t.day = static_cast<int>(d);
    t.hour = static_cast<int>(rest / (3600 * TicksPerSecond));
    rest %= 3600 * TicksPerSecond;
    t.minute = static_cast<int>(rest / (60 * TicksPerSecond));
    rest %= 60 * TicksPerSecond;
    t.second = static_cast<int>(rest / TicksPerSecond);
    t.fractionTicks = rest % TicksPerSecond;
    return t;
}

std::int64_t Clock::FromCivil(const CivilTime& t) {
    const std::int64_t days =
        DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day));
    // Time fields are summed without range checks, so hour 24 yields midnight of the next day.
    return days * TicksPerDay +
           (static_cast<std::int64_t>(t.hour) * 3600 + t.minute * 60 + t.second) * TicksPerSecond +
           t.fractionTicks;
}
