#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

// A zlib stream writer (RFC 1950/1951). `Stored` copies the data in raw blocks; `Fixed`
// finds repeats with a hash-chain matcher and codes them with the fixed Huffman tables,
// which is plenty for sprites that are mostly flat colour and transparency.
class Deflate {
public:
    enum class Mode { Stored, Fixed };

    static std::vector<uint8_t> Zlib(const std::vector<uint8_t>& data, Mode mode = Mode::Fixed);
};

}  // namespace assetgen
