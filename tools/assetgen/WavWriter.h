#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

// Writes mono 16-bit PCM WAV files. Samples are -1..1; anything beyond is clamped.
class WavWriter {
public:
    static std::vector<uint8_t> Encode(const std::vector<float>& samples, int sampleRate);
};

}  // namespace assetgen
