/*
 * Advances the state by a fixed step and scrambles a copy of it, so equal seeds give equal
 * sequences.
 */
#include "assetgen/Random.h"

namespace assetgen {

uint64_t Random::Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Random::Unit() {
    // Keeps the top 24 bits, which a float holds exactly, so the result cannot round up to 1.
    return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24);
}

int Random::Int(int lo, int hi) {
    // An empty range returns lo without drawing a number, so the sequence does not advance.
    if (hi <= lo) {
        return lo;
    }
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo));
}

}  // namespace assetgen
