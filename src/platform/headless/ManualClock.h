#pragma once

#include "platform/engine/time/WallClock.h"

// A wall clock that moves only when told: the headless run advances it by each frame's time,
// and a test can jump it hours ahead or set it back, and change the time zone, without waiting.
class ManualClock final : public WallClock {
public:
    // 2024-01-01 00:00:00 UTC in a zone 8 hours ahead of UTC, unless given.
    static constexpr std::int64_t DefaultStartTicks = 17'040'672'000'000'000;
    static constexpr std::int64_t DefaultOffsetSeconds = 8 * 3600;

    explicit ManualClock(std::int64_t utcTicks = DefaultStartTicks,
                         std::int64_t offsetSeconds = DefaultOffsetSeconds)
        : now_(utcTicks), offset_(offsetSeconds) {}

    std::int64_t UtcNowTicks() override { return now_; }
    std::int64_t LocalOffsetSeconds(std::int64_t) override { return offset_; }

    void SetUtcTicks(std::int64_t utcTicks) { now_ = utcTicks; }
    // Moves now by that many seconds (negative: the clock is set back).
    void Advance(double seconds);
    void SetLocalOffsetSeconds(std::int64_t seconds) { offset_ = seconds; }

private:
    std::int64_t now_;
    std::int64_t offset_;
};
