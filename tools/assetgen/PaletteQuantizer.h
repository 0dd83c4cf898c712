#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace assetgen {

// Turns an 8-bit RGBA picture into at most 256 colours (with their alphas) and an index per
// pixel, for a palette PNG a third the size or less: the picture's own colours when it has no
// more, else the colours a median cut finds, refined by a few rounds of k-means. A picture
// whose quantised form would differ where someone could tell (a smooth gradient, many soft
// colours) is left as it is.
class PaletteQuantizer {
public:
    struct Result {
        std::vector<uint8_t> palette;  // RGBA, 4 bytes an entry, at most 256 entries
        std::vector<uint8_t> indices;  // one a pixel, top row first
        bool exact = false;            // the picture's own colours: nothing was changed
        int maxError = 0;              // largest change of a premultiplied channel, 0..255
        double psnr = 0.0;             // of the premultiplied channels, dB (inf when exact)
    };
    // How far the quantised picture may differ from the original, and in how many colours.
    struct Tolerance {
        int maxError = 40;   // no channel of any pixel (premultiplied) moves further
        double psnr = 45.0;  // and the picture as a whole stays this close
        int colours = 256;   // at most this many entries (2 to 256)
    };

    // None when the picture needs more colours than the tolerance allows.
    static std::optional<Result> Quantize(const std::vector<uint8_t>& rgba, Tolerance tolerance);
    static std::optional<Result> Quantize(const std::vector<uint8_t>& rgba) {
        return Quantize(rgba, Tolerance{});
    }
};

}  // namespace assetgen
