/*
 * Builds a whole WAV file in memory: a 44-byte header, with its sizes worked out from the sample
 * count beforehand, then the samples as 16-bit integers.
 */
#include "assetgen/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace assetgen {

namespace {

// Appends the low byte first, as RIFF expects: 0x1234 in 2 bytes becomes 34, 12. `bytes` must not
// exceed 4, the width of `v`.
void Put(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}

void Tag(std::vector<uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

}  // namespace

std::vector<uint8_t> WavWriter::Encode(const std::vector<float>& samples, int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    Tag(out, "RIFF");
    // Counts what follows this field: the 44 header bytes less the first 8, plus the data.
    Put(out, 36 + dataBytes, 4);
    Tag(out, "WAVE");
    Tag(out, "fmt ");
    Put(out, 16, 4);                                     // fmt chunk size
    Put(out, 1, 2);                                      // PCM
    Put(out, 1, 2);                                      // mono
    Put(out, static_cast<uint32_t>(sampleRate), 4);      // frames per second
    Put(out, static_cast<uint32_t>(sampleRate) * 2, 4);  // bytes per second
    Put(out, 2, 2);                                      // bytes per frame
    Put(out, 16, 2);                                     // bits per sample
    Tag(out, "data");
    Put(out, dataBytes, 4);
    for (float s : samples) {
        // Clamping before the cast makes 1.5 peak at 32767; unclamped, 49151 would wrap to a
        // negative sample.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put(out, static_cast<uint32_t>(static_cast<int16_t>(v)) & 0xFFFFu, 2);
    }
    return out;
}

}  // namespace assetgen
