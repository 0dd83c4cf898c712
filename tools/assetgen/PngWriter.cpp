/*
 * Turns pixels into the bytes of a PNG held in memory, either as RGBA or as a palette with one
 * index a pixel. Both ways check the sizes first, lay out the rows behind a leading filter byte,
 * compress that block and wrap it in chunks after the eight-byte signature. Only the RGBA way
 * tries row filters, in parallel bands. EncodeSmallest runs both on one picture and keeps the
 * shortest result.
 */
#include "assetgen/PngWriter.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "assetgen/Checksum.h"
#include "assetgen/PaletteQuantizer.h"
#include "assetgen/Parallel.h"

namespace assetgen {

namespace {

// Writes the most significant byte first, as PNG wants whatever the machine's own order: 540
// becomes 00 00 02 1C.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(v >> shift));
    }
}

// Predicts a byte from its left (a), upper (b) and upper-left (c) neighbours by taking the one
// nearest to a + b - c. With 10, 20 and 12 the estimate is 18, the distances are 8, 2 and 6, and b
// wins. Ties go to a, then b; a decoder breaks them the same way, so another order would corrupt
// the picture.
uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) {
        return static_cast<uint8_t>(a);
    }
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

}  // namespace

// Appends length, type, data and checksum. The length counts the data alone while the checksum
// covers type and data, which is why start is taken after the length is written.
void PngWriter::Chunk(std::vector<uint8_t>& out, const char type[4],
                      const std::vector<uint8_t>& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutU32(out, Checksum::Crc32(out.data() + start, out.size() - start));
}

std::vector<uint8_t> PngWriter::Encode(const Image& image, Deflate::Mode mode) {
    return Encode(image.Width(), image.Height(), image.ToRgba8(), mode);
}

std::vector<uint8_t> PngWriter::Encode(int width, int height, const std::vector<uint8_t>& rgba,
                                       Deflate::Mode mode) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        throw std::invalid_argument("PNG: pixel data does not match the picture size");
    }
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> raw((stride + 1) * static_cast<size_t>(height));
    std::vector<uint8_t> zeros(stride, 0);
    // Rows are filtered independently (each looks only at the picture's own bytes), so large
    // pictures are done in bands side by side.
    const int band = 64;
    // Rounds up so that a short last band is kept: 130 rows give (130 + 63) / 64 = 3 bands, the
    // last holding rows 128 and 129.
    const size_t bands = static_cast<size_t>((height + band - 1) / band);
    // Jobs only read rgba and zeros and write separate rows of raw, so they need no lock.
    Parallel::For(bands, [&](size_t bi) {
        const int yEnd = std::min(height, static_cast<int>(bi + 1) * band);
        for (int y = static_cast<int>(bi) * band; y < yEnd; ++y) {
            const uint8_t* row = rgba.data() + static_cast<size_t>(y) * stride;
            const uint8_t* up = y > 0 ? row - stride : zeros.data();
            // The usual heuristic: the filter whose bytes, read as signed, sum smallest; judged
            // on every fourth pixel, which picks the same filters almost always at half the cost.
            long score[5] = {0, 0, 0, 0, 0};
            // Distance from zero with the byte's wrap taken into account: 250 stands for -6 and
            // costs 6.
            auto cost = [](uint8_t v) { return v < 128 ? static_cast<long>(v) : 256L - v; };
            // After a pixel's last byte the step of 13 skips three pixels, from byte 3 to byte 16.
            for (size_t i = 0; i < stride; i += (i % 4 == 3) ? 13 : 1) {
                const int a = i >= 4 ? row[i - 4] : 0;
                const int b = up[i];
                const int c = i >= 4 ? up[i - 4] : 0;
                score[0] += cost(row[i]);
                score[1] += cost(static_cast<uint8_t>(row[i] - a));
                score[2] += cost(static_cast<uint8_t>(row[i] - b));
                score[3] += cost(static_cast<uint8_t>(row[i] - ((a + b) >> 1)));
                score[4] += cost(static_cast<uint8_t>(row[i] - Paeth(a, b, c)));
            }
            int best = 0;
            for (int f = 1; f < 5; ++f) {
                if (score[f] < score[best]) {
                    best = f;
                }
            }
            uint8_t* dst = raw.data() + static_cast<size_t>(y) * (stride + 1);
            dst[0] = static_cast<uint8_t>(best);
            ++dst;
            // Neighbours come from the original row, not from dst, because a decoder predicts from
            // bytes it has already restored. The difference wraps at 256: 5 - 10 is stored as 251,
            // and adding 10 gives 5 again.
            for (size_t i = 0; i < stride; ++i) {
                const int a = i >= 4 ? row[i - 4] : 0;
                const int b = up[i];
                const int c = i >= 4 ? up[i - 4] : 0;
                int pred = 0;
                switch (best) {
                    case 1:
                        pred = a;
                        break;
                    case 2:
                        pred = b;
                        break;
                    case 3:
                        pred = (a + b) >> 1;
                        break;
                    case 4:
                        pred = Paeth(a, b, c);
                        break;
                    default:
                        break;
                }
                dst[i] = static_cast<uint8_t>(row[i] - pred);
            }
        }
    });

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    PutU32(ihdr, static_cast<uint32_t>(width));
    PutU32(ihdr, static_cast<uint32_t>(height));
    ihdr.push_back(8);  // bit depth
    ihdr.push_back(6);  // colour type: RGBA
    ihdr.push_back(0);  // compression: deflate
    ihdr.push_back(0);  // filter method 0
    ihdr.push_back(0);  // no interlace
    Chunk(out, "IHDR", ihdr);
    Chunk(out, "IDAT", Deflate::Zlib(raw, mode));
    Chunk(out, "IEND", {});
    return out;
}

std::vector<uint8_t> PngWriter::EncodeIndexed(int width, int height,
                                              const std::vector<uint8_t>& palette,
                                              const std::vector<uint8_t>& indices,
                                              Deflate::Mode mode) {
    const size_t entries = palette.size() / 4;
    // The remainder test catches a palette cut off inside an entry, which the division hides: 10
    // bytes still give 2 entries. An index equal to the entry count is already out of range.
    if (width <= 0 || height <= 0 || palette.size() % 4 != 0 || entries == 0 || entries > 256 ||
        indices.size() != static_cast<size_t>(width) * static_cast<size_t>(height) ||
        std::any_of(indices.begin(), indices.end(),
                    [entries](uint8_t i) { return i >= entries; })) {
        throw std::invalid_argument("PNG: palette data does not match the picture");
    }
    const size_t stride = static_cast<size_t>(width);
    // No row filter: on indices a filter only scrambles the runs that deflate finds.
    std::vector<uint8_t> raw;
    raw.reserve((stride + 1) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const auto row = indices.begin() + static_cast<long>(static_cast<size_t>(y) * stride);
        raw.insert(raw.end(), row, row + static_cast<long>(stride));
    }
    std::vector<uint8_t> plte, trns;
    for (size_t i = 0; i < entries; ++i) {
        plte.insert(plte.end(), palette.begin() + static_cast<long>(i * 4),
                    palette.begin() + static_cast<long>(i * 4 + 3));
        trns.push_back(palette[i * 4 + 3]);
    }
    // Entries past the last see-through one are opaque without saying so.
    while (!trns.empty() && trns.back() == 255) {
        // Alphas are matched to palette entries by position, so only the tail can go: 0, 128, 255,
        // 255 shrinks to 0, 128, but the 255 in 255, 0 has to stay.
        trns.pop_back();
    }
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    PutU32(ihdr, static_cast<uint32_t>(width));
    PutU32(ihdr, static_cast<uint32_t>(height));
    ihdr.push_back(8);  // bit depth
    ihdr.push_back(3);  // colour type: palette
    ihdr.push_back(0);
    ihdr.push_back(0);
    ihdr.push_back(0);
    Chunk(out, "IHDR", ihdr);
    Chunk(out, "PLTE", plte);
    // An opaque palette needs no tRNS; when present, it has to stand after PLTE and before IDAT.
    if (!trns.empty()) {
        Chunk(out, "tRNS", trns);
    }
    Chunk(out, "IDAT", Deflate::Zlib(raw, mode));
    Chunk(out, "IEND", {});
    return out;
}

std::vector<uint8_t> PngWriter::EncodeSmallest(const Image& image) {
    const std::vector<uint8_t> rgba = image.ToRgba8();
    // The RGBA form is the first candidate, so there is a result even when no palette form is
    // accepted.
    std::vector<uint8_t> smallest = Encode(image.Width(), image.Height(), rgba);
    // Fewer colours pack tighter; the search stops at the first count that can be told apart.
    for (int colours = 256; colours >= 16; colours /= 2) {
        PaletteQuantizer::Tolerance tolerance;
        tolerance.colours = colours;
        const std::optional<PaletteQuantizer::Result> quantised =
            PaletteQuantizer::Quantize(rgba, tolerance);
        if (!quantised) {
            break;
        }
        std::vector<uint8_t> indexed =
            EncodeIndexed(image.Width(), image.Height(), quantised->palette, quantised->indices);
        if (indexed.size() < smallest.size()) {
            smallest = std::move(indexed);
        }
        // An exact palette already holds the picture's own colours, so lower limits are not tried:
        // a picture of 20 colours stops after the round of 256.
        if (quantised->exact) {
            break;
        }
    }
    return smallest;
}

}  // namespace assetgen
