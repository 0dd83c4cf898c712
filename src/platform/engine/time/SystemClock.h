#pragma once

#include "platform/engine/time/WallClock.h"

// The real clock and the device's time zone (as the C library sees it).
class SystemClock final : public WallClock {
public:
    std::int64_t UtcNowTicks() override;
    std::int64_t LocalOffsetSeconds(std::int64_t utcTicks) override;
};
