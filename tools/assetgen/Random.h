#pragma once

#include <cstdint>

namespace assetgen {

// A small seeded generator (SplitMix64) so every drawing and sound comes out the same on
// every machine; the standard distributions are not specified bit for bit.
class Random {
public:
    explicit Random(uint64_t seed) : state(seed) {}

    uint64_t Next();
    // Uniform in [0, 1).
    float Unit();
    // Uniform in [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    // Uniform whole number in [lo, hi).
    int Int(int lo, int hi);

private:
    uint64_t state;
};

}  // namespace assetgen
