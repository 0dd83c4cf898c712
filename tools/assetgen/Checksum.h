#pragma once

#include <cstddef>
#include <cstdint>

namespace assetgen {

// The two checksums PNG files carry: CRC-32 on every chunk and Adler-32 on the zlib stream.
class Checksum {
public:
    // CRC-32 (ISO-HDLC, as in PNG and gzip); pass a previous result to continue a run.
    static uint32_t Crc32(const uint8_t* data, size_t size, uint32_t previous = 0);
    static uint32_t Adler32(const uint8_t* data, size_t size, uint32_t previous = 1);
};

}  // namespace assetgen
