/*
 * Decodes zlib streams, PNG pictures and WAV sounds from byte vectors already in memory, and
 * throws std::runtime_error at the first rule the input breaks. A PNG goes through chunk parsing
 * with CRC checks, then inflating of the joined IDAT data, then unfiltering row by row, and at
 * last palette lookup if it has one. A WAV is read straight from fixed offsets. The functions are
 * static and keep nothing between calls, so they can be called in any order.
 */
#pragma once

// Readers for what the asset generator writes, kept apart from the generator's own code so
// the tests check its files against an independent reading of the formats: zlib streams
// (stored and fixed-Huffman blocks), PNG files (chunk CRCs, filters) and WAV files.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

class AssetReader {
public:
    struct Png {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;
        // Repeated types stay repeated, so a test can compare the whole sequence and not just
        // which chunks are present.
        std::vector<std::string> chunks;  // chunk types in file order
    };
    struct Wav {
        int channels = 0;
        int sampleRate = 0;
        int bitsPerSample = 0;
        // Kept in file order, so with more than one channel the samples are interleaved.
        std::vector<int16_t> samples;
    };

    // Bit-by-bit CRC-32, as PNG defines it.
    static uint32_t Crc32(const uint8_t* data, size_t size) {
        // The register starts as all ones and is inverted at the end, so leading zero bytes still
        // change the result.
        uint32_t c = 0xFFFFFFFFu;
        for (size_t i = 0; i < size; ++i) {
            c ^= data[i];
            for (int k = 0; k < 8; ++k) {
                // The low bit is the one shifted out. Subtracting it from zero gives a mask of all
                // ones or all zeros, so the polynomial is mixed in only when that bit was 1.
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
            }
        }
        return ~c;
    }

    // a is one plus the sum of the bytes and b is the sum of every a so far, which makes the
    // result depend on byte order. Empty data gives 1, and the single byte 97 gives a = b = 98, or
    // 0x00620062.
    static uint32_t Adler32(const std::vector<uint8_t>& data) {
        uint32_t a = 1;
        uint32_t b = 0;
        for (uint8_t v : data) {
            // Reducing at each step keeps both sums below 65521, so each fits its 16-bit half of
            // the result.
            a = (a + v) % 65521;
            b = (b + a) % 65521;
        }
        return (b << 16) | a;
    }

    // Undoes a whole zlib stream: two header bytes, deflate blocks up to the one marked final,
    // then a checksum of the output. Blocks share one output buffer, so a match may reach back
    // into an earlier block.
    static std::vector<uint8_t> InflateZlib(const std::vector<uint8_t>& z) {
        // The low four bits must name deflate (8), the two bytes read as one big-endian number
        // must divide by 31, and bit 0x20 would announce a preset dictionary, which is refused.
        // For example 0x78 0x01 is 30721 = 31 * 991 and passes.
        if (z.size() < 6 || (z[0] & 0x0F) != 8 || ((z[0] << 8) | z[1]) % 31 != 0 ||
            (z[1] & 0x20) != 0) {
            throw std::runtime_error("bad zlib header");
        }
        Bits in{z, 2};
        std::vector<uint8_t> out;
        bool final = false;
        while (!final) {
            final = in.Get(1) != 0;
            const uint32_t type = in.Get(2);
            if (type == 0) {
                // A stored block's lengths begin on a byte boundary, so the bits left over after
                // the block type are dropped first.
                in.Align();
                if (in.pos + 4 > z.size()) {
                    throw std::runtime_error("truncated stored block");
                }
                const uint32_t len = z[in.pos] | (z[in.pos + 1] << 8);
                const uint32_t nlen = z[in.pos + 2] | (z[in.pos + 3] << 8);
                // The length comes twice, the second time with its bits inverted: a length of 5 is
                // paired with 0xFFFA. The data must also lie wholly within the stream before it is
                // copied.
                if (len != (~nlen & 0xFFFFu) || in.pos + 4 + len > z.size()) {
                    throw std::runtime_error("bad stored block");
                }
                out.insert(out.end(), z.begin() + static_cast<long>(in.pos + 4),
                           z.begin() + static_cast<long>(in.pos + 4 + len));
                in.pos += 4 + len;
            } else if (type == 1) {
                for (;;) {
                    const int sym = FixedSymbol(in);
                    if (sym < 256) {
                        out.push_back(static_cast<uint8_t>(sym));
                        continue;
                    }
                    // Symbol 256 ends the block, and the outer loop then reads the next block
                    // header from the very next bit.
                    if (sym == 256) {
                        break;
                    }
                    // Symbols 257 to 285 index these tables from 0. Symbol 266 gives index 9, base
                    // 13 and one extra bit, so a length of 13 or 14.
                    static constexpr std::array<int, 29> lbase = {
                        3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                        31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
                    static constexpr std::array<int, 29> lextra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1,
                                                                   1, 1, 2, 2, 2, 2, 3, 3, 3, 3,
                                                                   4, 4, 4, 4, 5, 5, 5, 5, 0};
                    static constexpr std::array<int, 30> dbase = {
                        1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                        33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                        1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
                    static constexpr std::array<int, 30> dextra = {
                        0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                        6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
                    // The fixed code has bit patterns for 286 and 287 too, and they would index
                    // past the length tables.
                    if (sym > 285) {
                        throw std::runtime_error("bad length symbol");
                    }
                    const size_t li = static_cast<size_t>(sym - 257);
                    const int length = lbase[li] + static_cast<int>(in.Get(lextra[li]));
                    // Distance symbols are plain five-bit numbers sent highest bit first, while
                    // Get puts the first bit lowest, so they are put together one bit at a time.
                    // Symbol 4 has base 5 and one extra bit, so a distance of 5 or 6.
                    uint32_t dcode = 0;
                    for (int i = 0; i < 5; ++i) {
                        dcode = (dcode << 1) | in.Get(1);
                    }
                    if (dcode >= 30) {
                        throw std::runtime_error("bad distance symbol");
                    }
                    const size_t distance =
                        static_cast<size_t>(dbase[dcode] + static_cast<int>(in.Get(dextra[dcode])));
                    if (distance > out.size()) {
                        throw std::runtime_error("distance before the start");
                    }
                    // Copies byte by byte because a match may overlap its own output. With
                    // distance 1 and length 4, the last byte is repeated four times, each copy
                    // reading the one just written.
                    for (int i = 0; i < length; ++i) {
                        out.push_back(out[out.size() - distance]);
                    }
                }
            } else {
                throw std::runtime_error("unexpected block type");
            }
        }
        // The checksum starts on a byte boundary and is big-endian, unlike the little-endian
        // lengths of a stored block.
        in.Align();
        if (in.pos + 4 > z.size()) {
            throw std::runtime_error("missing Adler-32");
        }
        const uint32_t adler = (static_cast<uint32_t>(z[in.pos]) << 24) |
                               (static_cast<uint32_t>(z[in.pos + 1]) << 16) |
                               (static_cast<uint32_t>(z[in.pos + 2]) << 8) | z[in.pos + 3];
        if (adler != Adler32(out)) {
            throw std::runtime_error("Adler-32 mismatch");
        }
        return out;
    }

    // An 8-bit RGBA or palette PNG (the alphas of a palette in tRNS), as RGBA.
    static Png DecodePng(const std::vector<uint8_t>& file) {
        static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        if (file.size() < 8 || !std::equal(signature, signature + 8, file.begin())) {
            throw std::runtime_error("not a PNG");
        }
        Png png;
        std::vector<uint8_t> idat, plte, trns;
        int colourType = 0;
        size_t pos = 8;
        while (pos < file.size()) {
            // Twelve bytes is the smallest chunk: length, type and CRC of four bytes each, with no
            // data.
            if (pos + 12 > file.size()) {
                throw std::runtime_error("truncated chunk");
            }
            const uint32_t len = U32(file, pos);
            const std::string type(file.begin() + static_cast<long>(pos + 4),
                                   file.begin() + static_cast<long>(pos + 8));
            if (pos + 12 + len > file.size()) {
                throw std::runtime_error("truncated chunk data");
            }
            // The CRC covers the type and the data but not the length field, hence the start at
            // pos + 4 and the size len + 4.
            if (Crc32(file.data() + pos + 4, len + 4) != U32(file, pos + 8 + len)) {
                throw std::runtime_error("CRC mismatch in " + type);
            }
            png.chunks.push_back(type);
            const size_t data = pos + 8;
            // Appends rather than replaces, because the picture's zlib stream may be split over
            // several IDAT chunks and only inflates once they are joined.
            const auto body = [&](std::vector<uint8_t>& into) {
                into.insert(into.end(), file.begin() + static_cast<long>(data),
                            file.begin() + static_cast<long>(data + len));
            };
            if (type == "IHDR") {
                png.width = static_cast<int>(U32(file, data));
                png.height = static_cast<int>(U32(file, data + 4));
                colourType = file[data + 9];
                if (file[data + 8] != 8 || (colourType != 6 && colourType != 3) ||
                    file[data + 12] != 0) {
                    throw std::runtime_error("not 8-bit RGBA or palette without interlace");
                }
            } else if (type == "IDAT") {
                body(idat);
            } else if (type == "PLTE") {
                body(plte);
            } else if (type == "tRNS") {
                body(trns);
            }
            pos += 12 + len;
        }
        // Filters look back by one whole pixel: four bytes for RGBA, one for a palette index.
        const size_t bpp = colourType == 6 ? 4 : 1;
        // The palette holds three bytes per colour and tRNS one alpha per colour, so there may be
        // fewer alphas than colours but not more.
        if (colourType == 3 &&
            (plte.empty() || plte.size() % 3 != 0 || trns.size() * 3 > plte.size())) {
            throw std::runtime_error("a palette PNG without a sound palette");
        }
        const std::vector<uint8_t> raw = InflateZlib(idat);
        const size_t stride = static_cast<size_t>(png.width) * bpp;
        // Each row has one filter byte ahead of its pixels. A 7 by 5 palette picture must inflate
        // to (7 + 1) * 5 = 40 bytes.
        if (raw.size() != (stride + 1) * static_cast<size_t>(png.height)) {
            throw std::runtime_error("pixel data of the wrong size");
        }
        std::vector<uint8_t> pixels(stride * static_cast<size_t>(png.height));
        for (size_t y = 0; y < static_cast<size_t>(png.height); ++y) {
            const uint8_t filter = raw[y * (stride + 1)];
            const uint8_t* src = &raw[y * (stride + 1) + 1];
            uint8_t* row = &pixels[y * stride];
            // Prediction uses rows already rebuilt in pixels, not the filtered bytes, so rows must
            // be done from top to bottom and bytes from left to right.
            const uint8_t* up = y > 0 ? row - stride : nullptr;
            for (size_t i = 0; i < stride; ++i) {
                // Neighbours to the left (a), above (b) and above left (c) count as 0 where they
                // fall outside the picture.
                const int a = i >= bpp ? row[i - bpp] : 0;
                const int b = up ? up[i] : 0;
                const int c = (up && i >= bpp) ? up[i - bpp] : 0;
                int pred = 0;
                switch (filter) {
                    case 0:
                        break;
                    case 1:
                        pred = a;
                        break;
                    case 2:
                        pred = b;
                        break;
                    case 3:
                        pred = (a + b) / 2;
                        break;
                    case 4: {
                        // The Paeth filter takes whichever neighbour is nearest to a + b - c, with
                        // ties going to a, then b. For a = 100, b = 50, c = 60 the estimate is 90,
                        // the distances are 10, 40 and 30, and a is chosen.
                        const int p = a + b - c;
                        const int pa = std::abs(p - a);
                        const int pb = std::abs(p - b);
                        const int pc = std::abs(p - c);
                        pred = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
                        break;
                    }
                    default:
                        throw std::runtime_error("unknown filter");
                }
                // The sum wraps modulo 256 by design of the format: 250 plus a prediction of 10
                // gives 4.
                row[i] = static_cast<uint8_t>(src[i] + pred);
            }
        }
        if (colourType == 6) {
            png.rgba = std::move(pixels);
            return png;
        }
        png.rgba.reserve(pixels.size() * 4);
        for (const uint8_t index : pixels) {
            if (static_cast<size_t>(index) * 3 >= plte.size()) {
                throw std::runtime_error("an index past the palette");
            }
            const long at = static_cast<long>(index) * 3;
            png.rgba.insert(png.rgba.end(), plte.begin() + at, plte.begin() + at + 3);
            // Colours beyond the end of tRNS are opaque, so a file may leave out trailing alphas
            // of 255.
            png.rgba.push_back(index < trns.size() ? trns[index] : 255);
        }
        return png;
    }

    // Accepts only the 44-byte layout with fmt directly followed by data, and no other chunks.
    // Both size fields must match the real file length.
    static Wav DecodeWav(const std::vector<uint8_t>& file) {
        if (file.size() < 44 || Tag(file, 0) != "RIFF" || Tag(file, 8) != "WAVE" ||
            Tag(file, 12) != "fmt " || Tag(file, 36) != "data") {
            throw std::runtime_error("not a plain PCM WAV");
        }
        if (U32le(file, 4) != file.size() - 8 || U32le(file, 16) != 16 || U16le(file, 20) != 1) {
            throw std::runtime_error("bad RIFF or fmt sizes");
        }
        Wav w;
        w.channels = U16le(file, 22);
        w.sampleRate = static_cast<int>(U32le(file, 24));
        const uint32_t byteRate = U32le(file, 28);
        const int blockAlign = U16le(file, 32);
        w.bitsPerSample = U16le(file, 34);
        const uint32_t dataBytes = U32le(file, 40);
        // The derived header fields must agree with the basic ones: 16-bit stereo has a block of 2
        // * 16 / 8 = 4 bytes, and at 44100 samples a second a byte rate of 176400.
        if (byteRate != static_cast<uint32_t>(w.sampleRate * blockAlign) ||
            blockAlign != w.channels * w.bitsPerSample / 8 || dataBytes != file.size() - 44) {
            throw std::runtime_error("inconsistent WAV header");
        }
        for (size_t i = 44; i + 1 < file.size(); i += 2) {
            // Low byte first, and the cast restores the sign: 0xFF 0xFF becomes 65535 and then -1.
            w.samples.push_back(static_cast<int16_t>(file[i] | (file[i + 1] << 8)));
        }
        return w;
    }

private:
    // A bit cursor over a deflate stream: pos is the byte in use and bit the next bit in it, from
    // 0 to 7. It holds a reference, so the data must outlive it.
    struct Bits {
        const std::vector<uint8_t>& data;
        size_t pos;
        int bit = 0;
        // Takes bits from the low end of each byte, and the first one read becomes the lowest of
        // the result. Asking for 0 bits reads nothing and gives 0, which symbols without extra
        // bits rely on.
        uint32_t Get(int n) {
            uint32_t v = 0;
            for (int i = 0; i < n; ++i) {
                if (pos >= data.size()) {
                    throw std::runtime_error("stream ends early");
                }
                v |= ((data[pos] >> bit) & 1u) << i;
                if (++bit == 8) {
                    bit = 0;
                    ++pos;
                }
            }
            return v;
        }
        // Skips the rest of a partly read byte and does nothing on a boundary, so no whole byte is
        // lost.
        void Align() {
            if (bit != 0) {
                bit = 0;
                ++pos;
            }
        }
    };

    // The fixed literal/length code of RFC 1951 section 3.2.6, read a bit at a time.
    static int FixedSymbol(Bits& in) {
        uint32_t code = 0;
        // Codes arrive highest bit first. The ranges cannot be confused: 7-bit codes end at 23, so
        // longer ones start at 24 * 2 = 0x30, and 8-bit codes end at 0xC7, so 9-bit ones start at
        // 0x190.
        for (int len = 1; len <= 9; ++len) {
            code = (code << 1) | in.Get(1);
            if (len == 7 && code <= 23) {
                return 256 + static_cast<int>(code);
            }
            // Literals 0 to 143 land here: 0x71 is 0x41, the letter A.
            if (len == 8 && code >= 0x30 && code <= 0xBF) {
                return static_cast<int>(code - 0x30);
            }
            if (len == 8 && code >= 0xC0 && code <= 0xC7) {
                return 280 + static_cast<int>(code - 0xC0);
            }
            if (len == 9 && code >= 0x190 && code <= 0x1FF) {
                return 144 + static_cast<int>(code - 0x190);
            }
        }
        throw std::runtime_error("bad fixed code");
    }

    // Big-endian, as PNG stores its numbers. Like the readers below it does no bounds check, so
    // the caller makes sure the bytes exist.
    static uint32_t U32(const std::vector<uint8_t>& d, size_t p) {
        return (static_cast<uint32_t>(d[p]) << 24) | (static_cast<uint32_t>(d[p + 1]) << 16) |
               (static_cast<uint32_t>(d[p + 2]) << 8) | d[p + 3];
    }
    static uint32_t U32le(const std::vector<uint8_t>& d, size_t p) {
        return d[p] | (static_cast<uint32_t>(d[p + 1]) << 8) |
               (static_cast<uint32_t>(d[p + 2]) << 16) | (static_cast<uint32_t>(d[p + 3]) << 24);
    }
    static int U16le(const std::vector<uint8_t>& d, size_t p) { return d[p] | (d[p + 1] << 8); }
    static std::string Tag(const std::vector<uint8_t>& d, size_t p) {
        return std::string(d.begin() + static_cast<long>(p), d.begin() + static_cast<long>(p + 4));
    }
};
