// The web page's pictures: palette PNGs where no one can tell them from the drawn sprite,
// read back by an independent decoder; pictures that need more colours stay as they are; and
// the web bundle's icons for the installed game.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "assetgen/AssetGenerator.h"
#include "assetgen/AssetReader.h"
#include "assetgen/PaletteQuantizer.h"
#include "assetgen/PngWriter.h"

using namespace assetgen;

namespace {

int ColourType(const std::vector<uint8_t>& png) {
    return png.at(25);  // IHDR's colour type
}

// How far b is from a, premultiplied as it is seen: the largest change of a channel and the
// PSNR over all of them.
struct Difference {
    int most = 0;
    double psnr = 0.0;
};

Difference Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    Difference d;
    double squares = 0.0;
    for (size_t i = 0; i < a.size(); i += 4) {
        for (size_t k = 0; k < 4; ++k) {
            const int x = k == 3 ? a[i + 3] : a[i + k] * a[i + 3] / 255;
            const int y = k == 3 ? b[i + 3] : b[i + k] * b[i + 3] / 255;
            d.most = std::max(d.most, std::abs(x - y));
            squares += static_cast<double>(x - y) * (x - y);
        }
    }
    const double mse = squares / static_cast<double>(a.size());
    d.psnr = mse > 0 ? 10.0 * std::log10(255.0 * 255.0 / mse) : INFINITY;
    return d;
}

std::map<std::string, const AssetGenerator::File*> ByPath(const AssetGenerator::Bundle& b) {
    std::map<std::string, const AssetGenerator::File*> files;
    for (const AssetGenerator::File& f : b.files) {
        files[f.path] = &f;
    }
    return files;
}

}  // namespace

TEST(PaletteQuantizer, APictureOfFewColoursIsKeptExactlyWithItsAlphas) {
    // Four colours, two of them see-through, one fully transparent with a colour of its own
    // (filtered edges show it).
    const std::vector<uint8_t> colours = {250, 20, 30,  255, 10, 200, 40, 128,
                                          0,   0,  255, 0,   90, 90,  90, 255};
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 7 * 5; ++i) {
        const size_t c = static_cast<size_t>((i * 7 + i / 3) % 4) * 4;
        rgba.insert(rgba.end(), colours.begin() + static_cast<long>(c),
                    colours.begin() + static_cast<long>(c + 4));
    }
    const auto q = PaletteQuantizer::Quantize(rgba);
    ASSERT_TRUE(q);
    EXPECT_TRUE(q->exact);
    EXPECT_EQ(q->palette.size(), 16u);
    const std::vector<uint8_t> png = PngWriter::EncodeIndexed(7, 5, q->palette, q->indices);
    EXPECT_EQ(ColourType(png), 3);
    const AssetReader::Png read = AssetReader::DecodePng(png);
    EXPECT_EQ(read.rgba, rgba);
    EXPECT_EQ(read.chunks, (std::vector<std::string>{"IHDR", "PLTE", "tRNS", "IDAT", "IEND"}));
}

TEST(PaletteQuantizer, ASmoothGradientIsLeftAsItIs) {
    const int w = 256, h = 64;
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            rgba.insert(rgba.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(255 - x),
                                     static_cast<uint8_t>(y * 4), 255});
        }
    }
    EXPECT_FALSE(PaletteQuantizer::Quantize(rgba));
    // Asked for loosely, it is quantised, and says how far it moved.
    PaletteQuantizer::Tolerance loose{255, 0.0, 256};
    const auto q = PaletteQuantizer::Quantize(rgba, loose);
    ASSERT_TRUE(q);
    EXPECT_FALSE(q->exact);
    EXPECT_LE(q->palette.size(), 256u * 4);
    const Difference d = Compare(
        rgba, AssetReader::DecodePng(PngWriter::EncodeIndexed(w, h, q->palette, q->indices)).rgba);
    EXPECT_EQ(d.most, q->maxError);
    EXPECT_NEAR(d.psnr, q->psnr, 0.01);
}

TEST(PngWriter, AnIndexedPictureMustFitItsPalette) {
    const std::vector<uint8_t> palette = {0, 0, 0, 255, 255, 255, 255, 255};
    EXPECT_THROW(PngWriter::EncodeIndexed(2, 1, palette, {0, 2}), std::invalid_argument);
    EXPECT_THROW(PngWriter::EncodeIndexed(2, 2, palette, {0, 1}), std::invalid_argument);
    EXPECT_THROW(PngWriter::EncodeIndexed(1, 1, std::vector<uint8_t>(std::size_t{257} * 4, 0), {0}),
                 std::invalid_argument);
    EXPECT_THROW(PngWriter::EncodeIndexed(1, 1, {1, 2, 3}, {0}), std::invalid_argument);
}

TEST(WebBundle, EverySpriteLooksAsDrawnAndIsNoLargerThanItsFullForm) {
    const AssetGenerator::Bundle web = AssetGenerator::Generate(AssetGenerator::Target::Web);
    const AssetGenerator::Bundle desktop = AssetGenerator::Generate();
    const auto webFiles = ByPath(web);
    const auto desktopFiles = ByPath(desktop);
    size_t palettes = 0;
    for (const Sprite& sprite : desktop.sprites.All()) {
        const std::string file = "Sprites/" + sprite.name + ".png";
        ASSERT_EQ(webFiles.count(file), 1u) << file;
        const std::vector<uint8_t>& small = webFiles.at(file)->bytes;
        const std::vector<uint8_t>& full = desktopFiles.at(file)->bytes;
        EXPECT_LE(small.size(), full.size()) << file;
        const AssetReader::Png a = AssetReader::DecodePng(full);
        const AssetReader::Png b = AssetReader::DecodePng(small);
        ASSERT_EQ(a.width, b.width) << file;
        ASSERT_EQ(a.height, b.height) << file;
        const Difference d = Compare(a.rgba, b.rgba);
        EXPECT_LE(d.most, PaletteQuantizer::Tolerance{}.maxError) << file;
        EXPECT_GE(d.psnr, PaletteQuantizer::Tolerance{}.psnr) << file;
        palettes += ColourType(small) == 3 ? 1 : 0;
    }
    EXPECT_GT(palettes, desktop.sprites.All().size() / 2);
    // The same sprites and sounds are listed; the web has the installed game's icons instead of
    // the contact sheet.
    EXPECT_EQ(webFiles.at("manifest.json")->bytes, desktopFiles.at("manifest.json")->bytes);
    EXPECT_EQ(webFiles.count("contact_sheet.png"), 0u);
    EXPECT_EQ(desktopFiles.count("Web/icon-512.png"), 0u);
    for (const int size : {192, 512}) {
        const std::string file = "Web/icon-" + std::to_string(size) + ".png";
        ASSERT_EQ(webFiles.count(file), 1u) << file;
        const AssetReader::Png icon = AssetReader::DecodePng(webFiles.at(file)->bytes);
        EXPECT_EQ(icon.width, size);
        EXPECT_EQ(icon.height, size);
        // Full-bleed (a launcher's mask cuts its own shape): no see-through pixel anywhere.
        for (size_t i = 3; i < icon.rgba.size(); i += 4) {
            ASSERT_EQ(icon.rgba[i], 255) << file << " pixel " << i / 4;
        }
    }
}
