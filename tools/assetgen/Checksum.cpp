/*
 * Computes CRC-32 from a lookup table and Adler-32 from two running sums; both take a previous
 * result, so data can be fed in pieces.
 */
#include "assetgen/Checksum.h"

#include <array>

namespace assetgen {

namespace {

std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

}  // namespace

uint32_t Checksum::Crc32(const uint8_t* data, size_t size, uint32_t previous) {
    static const std::array<uint32_t, 256> table = MakeCrcTable();
    // Undoes the final inversion of the previous result to recover the running register. With size
    // 0 the two inversions cancel and previous comes back unchanged.
    uint32_t c = previous ^ 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

uint32_t Checksum::Adler32(const uint8_t* data, size_t size, uint32_t previous) {
    constexpr uint32_t kMod = 65521;
    uint32_t a = previous & 0xFFFF;
    uint32_t b = previous >> 16;
    size_t i = 0;
    while (i < size) {
        // 5552 bytes is the longest run whose sums cannot overflow 32 bits.
        const size_t end = i + 5552 < size ? i + 5552 : size;
        for (; i < end; ++i) {
            a += data[i];
            b += a;
        }
        // Reducing both sums below 65521 lets each fit its 16-bit half of the result.
        a %= kMod;
        b %= kMod;
    }
    return (b << 16) | a;
}

}  // namespace assetgen
