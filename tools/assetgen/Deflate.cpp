/*
 * Packs bytes into a zlib stream: a two-byte header, deflate blocks and an Adler-32 of the input.
 * Stored mode copies the data in raw blocks, while Fixed mode searches for repeats and writes
 * Huffman codes through BitWriter. Input above 512 KB is cut into chunks that are compressed in
 * parallel and joined in order. That works because matches stay inside their own chunk and each
 * chunk ends on a whole byte.
 */
#include "assetgen/Deflate.h"

#include <algorithm>
#include <array>

#include "assetgen/Checksum.h"
#include "assetgen/Parallel.h"

namespace assetgen {

namespace {

// Entry li belongs to symbol 257 + li and gives the shortest length it covers; the extra bits add
// the rest. The distance tables below work the same way, with symbols starting at 0.
constexpr std::array<uint16_t, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                  15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                  67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> kDistBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> kDistExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

constexpr int kWindow = 32768;
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr int kHashBits = 15;
// Limits how many earlier positions are tried for one match, which bounds the time spent on
// repetitive data.
constexpr int kMaxChain = 24;
constexpr size_t kChunk = 512 * 1024;
constexpr int kFullInsert = 32;

// Bits go out least significant first, as deflate wants, gathered in a 64-bit word.
class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& o) : out(o) {}
    // The value must have no bits set above count, or they would spill into the next field. At
    // most 7 bits remain after a call, so the shift stays well inside the 64-bit word.
    void Bits(uint32_t value, int count) {
        acc |= static_cast<uint64_t>(value) << fill;
        fill += count;
        while (fill >= 8) {
            out.push_back(static_cast<uint8_t>(acc));
            acc >>= 8;
            fill -= 8;
        }
    }
    // Pads the last partial byte with zero bits; on a byte boundary it writes nothing.
    void Flush() {
        if (fill > 0) {
            out.push_back(static_cast<uint8_t>(acc));
        }
        acc = 0;
        fill = 0;
    }

private:
    std::vector<uint8_t>& out;
    uint64_t acc = 0;
    int fill = 0;
};

// Huffman codes are sent from their top bit down, but BitWriter sends low bits first. The 8-bit
// code 0x30 therefore becomes 0x0C.
uint32_t Reverse(uint32_t code, int length) {
    uint32_t r = 0;
    for (int i = 0; i < length; ++i) {
        r = (r << 1) | ((code >> i) & 1u);
    }
    return r;
}

// The fixed literal/length codes, bit-reversed so they can be written LSB first.
struct FixedCodes {
    std::array<uint16_t, 288> code{};
    std::array<uint8_t, 288> length{};
    std::array<uint8_t, 30> dist{};
    FixedCodes() {
        for (uint32_t s = 0; s < 288; ++s) {
            uint32_t c = 0;
            int len = 0;
            if (s < 144) {
                c = 0x30 + s;
                len = 8;
            } else if (s < 256) {
                c = 0x190 + (s - 144);
                len = 9;
            } else if (s < 280) {
                c = s - 256;
                len = 7;
            } else {
                c = 0xC0 + (s - 280);
                len = 8;
            }
            code[s] = static_cast<uint16_t>(Reverse(c, len));
            length[s] = static_cast<uint8_t>(len);
        }
        for (uint32_t s = 0; s < 30; ++s) {
            dist[s] = static_cast<uint8_t>(Reverse(s, 5));
        }
    }
};

// Built on first use; initialisation of a local static is thread-safe, which matters because
// chunks are compressed in parallel.
const FixedCodes& Codes() {
    static const FixedCodes codes;
    return codes;
}

void Literal(BitWriter& w, int symbol) {
    const FixedCodes& c = Codes();
    w.Bits(c.code[static_cast<size_t>(symbol)], c.length[static_cast<size_t>(symbol)]);
}

// Expects a length of 3 to 258 and a distance of at least 1, so both searches stop at index 0 at
// the latest. Length 20 finds base 19, giving symbol 269 and the value 1 in 2 extra bits. Distance
// 100 finds base 97, giving symbol 13 and the value 3 in 5 bits.
void Match(BitWriter& w, int length, int distance) {
    int li = 28;
    while (kLengthBase[static_cast<size_t>(li)] > length) {
        --li;
    }
    Literal(w, 257 + li);
    w.Bits(static_cast<uint32_t>(length - kLengthBase[static_cast<size_t>(li)]),
           kLengthExtra[static_cast<size_t>(li)]);
    int di = 29;
    while (kDistBase[static_cast<size_t>(di)] > distance) {
        --di;
    }
    w.Bits(Codes().dist[static_cast<size_t>(di)], 5);
    w.Bits(static_cast<uint32_t>(distance - kDistBase[static_cast<size_t>(di)]),
           kDistExtra[static_cast<size_t>(di)]);
}

void WriteStored(std::vector<uint8_t>& out, const std::vector<uint8_t>& data) {
    size_t pos = 0;
    // Running the body at least once gives empty data its required final block. A block's length
    // field has 16 bits, so 100000 bytes become blocks of 65535 and 34465.
    do {
        const size_t n = std::min<size_t>(65535, data.size() - pos);
        const bool last = pos + n == data.size();
        out.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00, padded to the byte
        out.push_back(static_cast<uint8_t>(n & 0xFF));
        out.push_back(static_cast<uint8_t>(n >> 8));
        // The length is repeated inverted as a check: 5 is written as 05 00 FA FF.
        out.push_back(static_cast<uint8_t>(~n & 0xFF));
        out.push_back(static_cast<uint8_t>((~n >> 8) & 0xFF));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(pos),
                   data.begin() + static_cast<std::ptrdiff_t>(pos + n));
        pos += n;
    } while (pos < data.size());
}

// One fixed-Huffman block of `size` bytes; repeats are found within the block only. A final
// block ends the stream; any other is followed by an empty stored block, which pads the
// stream to a whole byte so that independently made blocks can be laid end to end.
void WriteFixed(std::vector<uint8_t>& out, const uint8_t* bytes, size_t size, bool final) {
    BitWriter w(out);
    w.Bits(final ? 1 : 0, 1);  // BFINAL
    w.Bits(1, 2);              // BTYPE 01: fixed Huffman codes
    const int n = static_cast<int>(size);
    out.reserve(out.size() + size / 4);
    // head holds the latest position for each hash, and prev links a position to the one before it
    // with the same hash. A value of -1 ends a chain.
    std::vector<int> head(1 << kHashBits, -1);
    std::vector<int> prev(kWindow, -1);
    auto hash = [bytes](int i) {
        const uint32_t v = static_cast<uint32_t>(bytes[i]) |
                           (static_cast<uint32_t>(bytes[i + 1]) << 8) |
                           (static_cast<uint32_t>(bytes[i + 2]) << 16);
        // Reads three bytes, so callers must first make sure that they exist. The top 15 bits of
        // the wrapped product index head.
        return static_cast<int>((v * 2654435761u) >> (32 - kHashBits));
    };
    auto insert = [&](int i) {
        if (i + kMinMatch > n) {
            return;
        }
        const int h = hash(i);
        prev[static_cast<size_t>(i % kWindow)] = head[static_cast<size_t>(h)];
        head[static_cast<size_t>(h)] = i;
    };
    int i = 0;
    while (i < n) {
        int bestLen = 0;
        int bestDist = 0;
        if (i + kMinMatch <= n) {
            int cand = head[static_cast<size_t>(hash(i))];
            const int maxLen = std::min(kMaxMatch, n - i);
            for (int chain = 0; cand >= 0 && i - cand <= kWindow - 1 && chain < kMaxChain;
                 ++chain) {
                // A candidate can beat the current best only if it also matches at offset bestLen.
                // A full-length match leaves the loop, so this offset stays inside the block.
                if (bestLen == 0 || bytes[cand + bestLen] == bytes[i + bestLen]) {
                    const uint8_t* a = bytes + cand;
                    const uint8_t* b = bytes + i;
                    int len = 0;
                    // The two ranges may overlap: a run of one repeated byte is coded as a copy
                    // from distance 1.
                    while (len < maxLen && a[len] == b[len]) {
                        ++len;
                    }
                    // Candidates run from near to far, so on a tie the shorter distance stays.
                    if (len > bestLen) {
                        bestLen = len;
                        bestDist = i - cand;
                        if (len == maxLen) {
                            break;
                        }
                    }
                }
                const int next = prev[static_cast<size_t>(cand % kWindow)];
                if (next >= cand) {
                    break;  // the slot was overwritten by a newer position
                }
                cand = next;
            }
        }
        if (bestLen >= kMinMatch) {
            Match(w, bestLen, bestDist);
            // Long repeats (runs of transparency) are indexed only at their ends, which
            // keeps the chains short at a small cost in compression.
            if (bestLen <= kFullInsert) {
                for (int k = 0; k < bestLen; ++k) {
                    insert(i + k);
                }
            } else {
                for (int k = 0; k < 4; ++k) {
                    insert(i + k);
                    insert(i + bestLen - 4 + k);
                }
            }
            i += bestLen;
        } else {
            Literal(w, bytes[i]);
            insert(i);
            ++i;
        }
    }
    Literal(w, 256);  // end of block
    if (!final) {
        // The zero bits, the padding and the four bytes below form the empty stored block. Flush
        // must come first because those bytes go straight to out, past the writer's pending bits.
        w.Bits(0, 3);  // stored block header, not final
        w.Flush();
        out.insert(out.end(), {0x00, 0x00, 0xFF, 0xFF});
    }
    w.Flush();
}

}  // namespace

std::vector<uint8_t> Deflate::Zlib(const std::vector<uint8_t>& data, Mode mode) {
    std::vector<uint8_t> out = {0x78, 0x01};  // 32K window, no preset dictionary
    if (mode == Mode::Stored) {
        WriteStored(out, data);
    } else if (data.size() <= kChunk) {
        WriteFixed(out, data.data(), data.size(), true);
    } else {
        // Large pictures: chunks compressed side by side, then an empty final block.
        const size_t chunks = (data.size() + kChunk - 1) / kChunk;
        std::vector<std::vector<uint8_t>> parts(chunks);
        Parallel::For(chunks, [&](size_t i) {
            const size_t begin = i * kChunk;
            WriteFixed(parts[i], data.data() + begin, std::min(kChunk, data.size() - begin), false);
        });
        for (const auto& part : parts) {
            out.insert(out.end(), part.begin(), part.end());
        }
        WriteFixed(out, nullptr, 0, true);
    }
    // The checksum covers the uncompressed data and is written high byte first, unlike the stored
    // block lengths.
    const uint32_t adler = Checksum::Adler32(data.data(), data.size());
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(adler >> shift));
    }
    return out;
}

}  // namespace assetgen
