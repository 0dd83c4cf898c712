/*
 * Encodes data with the generator's writers and compares the result with published check values,
 * exact expected numbers or what a separate reader decodes. Deflate, PNG and WAV output goes
 * through AssetReader, whose exceptions also fail the test, and JSON goes through nlohmann::json.
 * Bytes and Noise supply the raw input, with the noise seeds fixed in the code. The compressed
 * formats are tried in both Deflate modes, so a mistake in one cannot hide behind the other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "assetgen/AssetReader.h"
#include "assetgen/Checksum.h"
#include "assetgen/Deflate.h"
#include "assetgen/Image.h"
#include "assetgen/JsonWriter.h"
#include "assetgen/PngWriter.h"
#include "assetgen/Random.h"
#include "assetgen/WavWriter.h"

using namespace assetgen;

namespace {

std::vector<uint8_t> Bytes(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

// Keeps the low byte of each generator step. Such data has few repeats, so it drives the
// compressor down the path where matching gains little.
std::vector<uint8_t> Noise(size_t n, uint64_t seed) {
    Random rng(seed);
    std::vector<uint8_t> v(n);
    for (auto& b : v) {
        b = static_cast<uint8_t>(rng.Next());
    }
    return v;
}

TEST(Checksum, MatchesTheStandardCheckValues) {
    const auto digits = Bytes("123456789");
    EXPECT_EQ(Checksum::Crc32(digits.data(), digits.size()), 0xCBF43926u);
    // Empty input must give 0 and must not read through the null pointer.
    EXPECT_EQ(Checksum::Crc32(nullptr, 0), 0u);
    const auto wiki = Bytes("Wikipedia");
    EXPECT_EQ(Checksum::Adler32(wiki.data(), wiki.size()), 0x11E60398u);
    // Continuing a run equals one run over everything; long runs stay exact past the
    // point where the sums are reduced.
    const auto big = Noise(300000, 1);
    const uint32_t half = Checksum::Crc32(big.data(), 1000);
    // The third argument is the finished checksum of the first 1000 bytes, not a raw register, so
    // Crc32 has to undo its final inversion before going on.
    EXPECT_EQ(Checksum::Crc32(big.data() + 1000, big.size() - 1000, half),
              Checksum::Crc32(big.data(), big.size()));
    EXPECT_EQ(Checksum::Crc32(big.data(), big.size()), AssetReader::Crc32(big.data(), big.size()));
    // Bytes of 0xFF make the Adler sums grow as fast as they can, so a reduction put off too long
    // would overflow 32 bits and differ from the reader, which reduces after every byte.
    const std::vector<uint8_t> ff(1 << 20, 0xFF);
    EXPECT_EQ(Checksum::Adler32(ff.data(), ff.size()), AssetReader::Adler32(ff));
}

TEST(Deflate, EveryModeRoundTripsThroughAnIndependentInflate) {
    std::vector<uint8_t> runs;
    for (int i = 0; i < 5000; ++i) {
        // Run lengths cycle through 1 to 300, which takes in every deflate match length from 3 to
        // 258, runs too short to match and runs that need more than one match. The value changes
        // with each run, so neighbouring runs do not merge.
        runs.insert(runs.end(), static_cast<size_t>(i % 300 + 1), static_cast<uint8_t>(i));
    }
    std::vector<uint8_t> mixed = Noise(400000, 2);
    // resize keeps the 400,000 noise bytes and appends 900,000 zeros, so the stream holds both
    // poorly and highly compressible parts.
    mixed.resize(1300000, 0);  // past the size at which the stream is cut into chunks
    // Empty input still needs a complete stream with a final block and checksum. The 70,000 zeros
    // exceed the 65,535 bytes a stored block can hold, so Stored mode has to split them.
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> inputs = {
        {"empty", {}},
        {"one byte", {42}},
        {"repeats", Bytes(std::string(2000, 'a') + "abcabcabcabcabcabc" + std::string(700, 'b'))},
        {"incompressible", Noise(10000, 3)},
        {"beyond one stored block", std::vector<uint8_t>(70000, 0)},
        {"runs of every length", runs},
        {"chunked", mixed},
    };
    for (const auto& [name, data] : inputs) {
        for (Deflate::Mode mode : {Deflate::Mode::Stored, Deflate::Mode::Fixed}) {
            SCOPED_TRACE(name);
            const std::vector<uint8_t> z = Deflate::Zlib(data, mode);
            EXPECT_EQ(AssetReader::InflateZlib(z), data);
        }
    }
    // The matcher must actually find repeats: a run of zeros shrinks to almost nothing.
    EXPECT_LT(Deflate::Zlib(std::vector<uint8_t>(70000, 0)).size(), 700u);
}

TEST(PngWriter, PixelsRoundTripExactlyWithValidChunks) {
    // The sizes include a single pixel, which has no neighbours to predict from, and images both
    // taller and wider than they are high. For 1 x 1, h / 2 is 0 and the smooth region below is
    // empty.
    const std::vector<std::pair<int, int>> sizes = {{1, 1}, {3, 5}, {17, 2}, {300, 7}, {64, 64}};
    for (auto [w, h] : sizes) {
        std::vector<uint8_t> rgba =
            Noise(static_cast<size_t>(w * h * 4), static_cast<uint64_t>(w * 31 + h));
        // A smooth region too, where the prediction filters win.
        for (int y = 0; y < h / 2; ++y) {
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &rgba[static_cast<size_t>((y * w + x) * 4)];
                p[0] = static_cast<uint8_t>(x * 3);
                p[1] = static_cast<uint8_t>(y * 5);
                p[2] = 200;
                // Fully transparent pixels keep their colour values here, so the comparison also
                // fails if the encoder clears or premultiplies them.
                p[3] = x % 7 == 0 ? 0 : 255;
            }
        }
        for (Deflate::Mode mode : {Deflate::Mode::Stored, Deflate::Mode::Fixed}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
            const AssetReader::Png png =
                AssetReader::DecodePng(PngWriter::Encode(w, h, rgba, mode));
            EXPECT_EQ(png.width, w);
            EXPECT_EQ(png.height, h);
            EXPECT_EQ(png.rgba, rgba);
            // Exactly one IDAT is expected; splitting the data over several would be valid PNG but
            // would fail here.
            EXPECT_EQ(png.chunks, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
        }
    }
}

TEST(PngWriter, RejectsPixelDataThatDoesNotMatchTheSize) {
    // One byte short of the 64 that 4 x 4 RGBA needs.
    EXPECT_THROW(PngWriter::Encode(4, 4, std::vector<uint8_t>(4 * 4 * 4 - 1)),
                 std::invalid_argument);
    // Zero width needs zero bytes, so the empty vector matches and the length test alone would let
    // this through; the dimensions need their own check.
    EXPECT_THROW(PngWriter::Encode(0, 4, {}), std::invalid_argument);
    EXPECT_THROW(PngWriter::Encode(Image()), std::invalid_argument);
}

TEST(Image, EightBitPixelsAreStraightAlphaWithColourBledIntoInvisibleNeighbours) {
    Image img(8, 8);
    img.Blend(3, 3, Color::Hex(0xFF0000), 0.5f);
    const std::vector<uint8_t> px = img.ToRgba8();
    auto at = [&px](int x, int y) { return &px[static_cast<size_t>((y * 8 + x) * 4)]; };
    // The colour stays at 255 instead of being halved with the alpha, and 0.5 * 255 = 127.5 rounds
    // up to 128.
    EXPECT_EQ(std::vector<uint8_t>(at(3, 3), at(3, 3) + 4), (std::vector<uint8_t>{255, 0, 0, 128}));
    // Next to the red pixel: invisible, but red, so scaling the texture shows no dark rim.
    EXPECT_EQ(std::vector<uint8_t>(at(4, 3), at(4, 3) + 4), (std::vector<uint8_t>{255, 0, 0, 0}));
    // The bleed must still reach a pixel two steps away on the diagonal, but not one four steps
    // away, which stays black.
    EXPECT_EQ(std::vector<uint8_t>(at(5, 5), at(5, 5) + 4), (std::vector<uint8_t>{255, 0, 0, 0}));
    EXPECT_EQ(std::vector<uint8_t>(at(7, 7), at(7, 7) + 4), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(WavWriter, WritesAPlainMonoPcmFileWithClampedSamples) {
    const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f, -3.0f};
    const std::vector<uint8_t> file = WavWriter::Encode(samples, 22050);
    // ASSERT stops here on a wrong size: the expected file is 44 header bytes plus 7 * 2 = 14
    // bytes of samples.
    ASSERT_EQ(file.size(), 44u + samples.size() * 2);
    const AssetReader::Wav wav = AssetReader::DecodeWav(file);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.sampleRate, 22050);
    EXPECT_EQ(wav.bitsPerSample, 16);
    // The scale is 32767 on both sides, so -1.0 gives -32767 and not -32768. 0.5 gives 16383.5 and
    // rounds away from zero, and 2.0 and -3.0 are clamped first instead of wrapping around.
    EXPECT_EQ(wav.samples, (std::vector<int16_t>{0, 16384, -16384, 32767, -32767, 32767, -32767}));
}

TEST(JsonWriter, WritesValidJsonWithEscapesAndUtf8) {
    JsonWriter w;
    // The calls follow the document's order: inside an object each value comes right after its
    // Key, and each Begin has its matching End before the text is read.
    w.BeginObject();
    w.Key("quote\"and\\slash");
    // JSON forbids raw control characters in strings, so the newline, the tab and byte 0x01 must
    // all be written as escapes for the parse below to succeed.
    w.String("line\nbreak\ttab\x01");
    w.Key("按钮");
    w.String("金币");
    w.Key("numbers");
    w.Numbers({1.0, 0.25, -3.5});
    w.Key("empty");
    w.BeginArray();
    w.EndArray();
    w.Key("nested");
    w.BeginObject();
    w.Key("n");
    w.Int(-7);
    w.Key("b");
    w.Bool(true);
    w.Key("x");
    w.Number(0.9375);
    w.EndObject();
    w.EndObject();
    // parse throws on malformed text, so a misplaced comma or bracket fails the test before any
    // value is compared.
    const nlohmann::json j = nlohmann::json::parse(w.Text());
    EXPECT_EQ(j["quote\"and\\slash"], "line\nbreak\ttab\x01");
    EXPECT_EQ(j["按钮"], "金币");
    // The parser compares numbers by value, so it does not matter whether 1.0 was written as 1 or
    // 1.0.
    EXPECT_EQ(j["numbers"], nlohmann::json::parse("[1, 0.25, -3.5]"));
    EXPECT_TRUE(j["empty"].is_array() && j["empty"].empty());
    EXPECT_EQ(j["nested"]["n"], -7);
    EXPECT_EQ(j["nested"]["b"], true);
    // 0.9375 is 15/16 and exact in binary, so a difference here would come from the number
    // formatting.
    EXPECT_DOUBLE_EQ(j["nested"]["x"].get<double>(), 0.9375);
    // JSON has no notation for NaN, so the writer falls back to 0 to keep the document parseable.
    EXPECT_EQ(JsonWriter::FormatNumber(std::nan("")), "0");
}

}  // namespace
