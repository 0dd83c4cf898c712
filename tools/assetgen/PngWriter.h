#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assetgen/Deflate.h"
#include "assetgen/Image.h"

namespace assetgen {

// Encodes 8-bit RGBA pictures as PNG files (colour type 6, no interlace), choosing a row
// filter per row and compressing with Deflate; or, for the web page's smaller download, as
// palette PNGs (colour type 3 with the alphas in tRNS) where that cannot be told apart.
class PngWriter {
public:
    static std::vector<uint8_t> Encode(const Image& image,
                                       Deflate::Mode mode = Deflate::Mode::Fixed);
    // `rgba` holds width * height * 4 bytes, top row first.
    static std::vector<uint8_t> Encode(int width, int height, const std::vector<uint8_t>& rgba,
                                       Deflate::Mode mode = Deflate::Mode::Fixed);

    // A palette picture: `palette` holds RGBA entries (4 bytes each, at most 256), `indices`
    // one entry a pixel, top row first.
    static std::vector<uint8_t> EncodeIndexed(int width, int height,
                                              const std::vector<uint8_t>& palette,
                                              const std::vector<uint8_t>& indices,
                                              Deflate::Mode mode = Deflate::Mode::Fixed);
    // The smallest of the RGBA form and the palette forms of 256, 128 ... 16 colours that
    // PaletteQuantizer finds within its tolerance.
    static std::vector<uint8_t> EncodeSmallest(const Image& image);

private:
    static void Chunk(std::vector<uint8_t>& out, const char type[4],
                      const std::vector<uint8_t>& data);
};

}  // namespace assetgen
