#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assetgen/Deflate.h"
#include "assetgen/Image.h"

namespace assetgen {

// Encodes 8-bit RGBA pictures as PNG files (colour type 6, no interlace), choosing a row
// filter per row and compressing with Deflate.
class PngWriter {
public:
    static std::vector<uint8_t> Encode(const Image& image,
                                       Deflate::Mode mode = Deflate::Mode::Fixed);
    // `rgba` holds width * height * 4 bytes, top row first.
    static std::vector<uint8_t> Encode(int width, int height, const std::vector<uint8_t>& rgba,
                                       Deflate::Mode mode = Deflate::Mode::Fixed);

private:
    static void Chunk(std::vector<uint8_t>& out, const char type[4],
                      const std::vector<uint8_t>& data);
};

}  // namespace assetgen
