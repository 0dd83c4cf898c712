#pragma once

#include <string>

// The growth curve of animal prices.
class DataConfig {
public:
    DataConfig() = delete;

    // About 1.1 times the previous per animal; every 72.4843 animals the value, having
    // reached about 1000, starts again from 1 with the next mark: 0 → "1", 72 → "955.3", 73 →
    // "1.050K" (as float text followed by its mark).
    static std::string SeedPriceBase(int seedID);
};
