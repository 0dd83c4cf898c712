/*
 * Reduces an 8-bit RGBA picture to a palette and one index byte per pixel, or returns nothing when
 * the loss would be too great. Equal pixels are first merged into weighted colours, so the search
 * works on distinct colours and not on pixels. If they fit the palette they are taken as they are;
 * otherwise a median cut supplies starting centres, k-means refines them and they are rounded to
 * bytes. Finally every pixel is compared with its palette entry, and the tolerance decides whether
 * a lossy result is kept.
 */
#include "assetgen/PaletteQuantizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <unordered_map>

namespace assetgen {

namespace {

struct Colour {
    std::array<float, 4> c;  // straight r, g, b and a, 0..255
    double weight = 0.0;     // how many pixels have it
    uint32_t key = 0;        // the packed 8-bit colour
};

// Two pixels share a key only when all four bytes match, so transparent pixels with different
// hidden colours count as different. The casts come before the shifts because a byte of 128 or
// more shifted by 24 would not fit a signed int.
uint32_t Pack(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// The distance that matters on screen: colour counts as much as the pixel is seen (with a
// little for transparent pixels, whose colour shows at filtered edges), alpha twice.
float Distance(const std::array<float, 4>& a, const std::array<float, 4>& b) {
    // Runs from 24/279, about 0.09, when both are transparent to 1 when either is opaque. A red
    // difference of 10 thus adds 100 between opaque colours but only about 0.74 between fully
    // transparent ones, while an alpha difference of 10 adds 200 at any opacity.
    const float seen = (std::max(a[3], b[3]) + 24.0f) / 279.0f;
    float d = 0.0f;
    for (int k = 0; k < 3; ++k) {
        d += (a[k] - b[k]) * (a[k] - b[k]);
    }
    return d * seen * seen + 2.0f * (a[3] - b[3]) * (a[3] - b[3]);
}

// Median cut: the box with the most weighted spread is split at its weighted median along its
// widest channel until there are `count` boxes; each gives its weighted mean.
std::vector<std::array<float, 4>> MedianCut(std::vector<Colour>& colours, size_t count) {
    // A half-open range of `colours`. The boxes cover the vector without overlapping, so sorting
    // inside one leaves the others intact.
    struct Box {
        size_t begin, end;
        int channel = 0;
        double score = 0.0;
    };
    auto measure = [&colours](Box& box) {
        std::array<float, 4> lo{255, 255, 255, 255}, hi{0, 0, 0, 0};
        double weight = 0.0;
        for (size_t i = box.begin; i < box.end; ++i) {
            for (int k = 0; k < 4; ++k) {
                lo[k] = std::min(lo[k], colours[i].c[k]);
                hi[k] = std::max(hi[k], colours[i].c[k]);
            }
            weight += colours[i].weight;
        }
        float widest = -1.0f;
        for (int k = 0; k < 4; ++k) {
            // Alpha is favoured: a range of 80 in alpha counts as 112 and beats a range of 100 in
            // red.
            const float range = (hi[k] - lo[k]) * (k == 3 ? 1.4f : 1.0f);
            if (range > widest) {
                widest = range;
                box.channel = k;
            }
        }
        // The square root damps the pixel count, so a hundred times the pixels raises the score
        // only tenfold. A single colour cannot be split and gets -1.
        box.score = box.end - box.begin > 1 ? widest * std::sqrt(weight) : -1.0;
    };
    std::vector<Box> boxes{{0, colours.size()}};
    measure(boxes[0]);
    while (boxes.size() < count) {
        auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
            return a.score < b.score;
        });
        // The colours are distinct, so a box of two or more scores above zero; stopping here means
        // that each box is down to one colour.
        if (widest->score <= 0.0) {
            break;
        }
        Box box = *widest;
        const int k = box.channel;
        std::sort(colours.begin() + static_cast<long>(box.begin),
                  colours.begin() + static_cast<long>(box.end),
                  [k](const Colour& a, const Colour& b) { return a.c[k] < b.c[k]; });
        double total = 0.0;
        for (size_t i = box.begin; i < box.end; ++i) {
            total += colours[i].weight;
        }
        double run = 0.0;
        // The cut stays between begin + 1 and end - 1, so neither half is empty. Weights 1, 1, 8
        // never reach half of 10 before the last colour, and the loop ends with the heavy one
        // alone in the upper box.
        size_t cut = box.begin + 1;
        for (size_t i = box.begin; i + 1 < box.end; ++i) {
            run += colours[i].weight;
            cut = i + 1;
            if (run >= total / 2) {
                break;
            }
        }
        Box low{box.begin, cut}, high{cut, box.end};
        measure(low);
        measure(high);
        *widest = low;
        // Comes after the assignment through `widest`, because growing the vector may invalidate
        // that iterator.
        boxes.push_back(high);
    }
    std::vector<std::array<float, 4>> centres;
    for (const Box& box : boxes) {
        std::array<double, 4> sum{0, 0, 0, 0};
        double weight = 0.0;
        for (size_t i = box.begin; i < box.end; ++i) {
            for (int k = 0; k < 4; ++k) {
                sum[k] += colours[i].c[k] * colours[i].weight;
            }
            weight += colours[i].weight;
        }
        // No box is empty and each colour stands for at least one pixel, so the weight is not
        // zero.
        centres.push_back({static_cast<float>(sum[0] / weight), static_cast<float>(sum[1] / weight),
                           static_cast<float>(sum[2] / weight),
                           static_cast<float>(sum[3] / weight)});
    }
    return centres;
}

// Ties go to the lower index. The list must not be empty, as 0 is returned even then.
size_t Nearest(const std::vector<std::array<float, 4>>& centres, const std::array<float, 4>& c) {
    size_t best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t j = 0; j < centres.size(); ++j) {
        const float d = Distance(c, centres[j]);
        if (d < bestDistance) {
            bestDistance = d;
            best = j;
        }
    }
    return best;
}

}  // namespace

// Returns nullopt for an empty picture or when a lossy palette misses either limit of the
// tolerance; an exact palette is returned without that test.
std::optional<PaletteQuantizer::Result> PaletteQuantizer::Quantize(const std::vector<uint8_t>& rgba,
                                                                   Tolerance tolerance) {
    const size_t pixels = rgba.size() / 4;
    if (pixels == 0) {
        return std::nullopt;
    }
    std::unordered_map<uint32_t, uint32_t> slot;  // packed colour -> its place in `colours`
    std::vector<Colour> colours;
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* p = &rgba[i * 4];
        // The size before the push is the place the new colour is about to take. A colour seen
        // before keeps its place and only gains weight.
        const auto [it, added] = slot.emplace(Pack(p), static_cast<uint32_t>(colours.size()));
        if (added) {
            colours.push_back(
                {{float(p[0]), float(p[1]), float(p[2]), float(p[3])}, 0.0, it->first});
        }
        colours[it->second].weight += 1.0;
    }

    // The upper bound of 256 keeps every index within one byte.
    const size_t most = static_cast<size_t>(std::clamp(tolerance.colours, 2, 256));
    Result result;
    std::vector<uint8_t> chosen;  // the index of each entry of `colours`
    if (colours.size() <= most) {
        result.exact = true;
        for (const Colour& colour : colours) {
            for (int k = 0; k < 4; ++k) {
                result.palette.push_back(static_cast<uint8_t>(colour.c[k]));
            }
        }
        // The palette was filled in the order of `colours`, so each colour's index is its own
        // position.
        chosen.resize(colours.size());
        std::iota(chosen.begin(), chosen.end(), 0);
    } else {
        // MedianCut sorts what it is given, while `slot` and `chosen` rely on the order of
        // `colours`, so it works on a copy.
        std::vector<Colour> work = colours;
        std::vector<std::array<float, 4>> centres = MedianCut(work, most);
        // k-means: each colour goes to its nearest centre, each centre to its colours' mean.
        std::vector<size_t> nearest(colours.size());
        for (int round = 0; round < 6; ++round) {
            // Four weighted channel sums, with the total weight in the fifth place.
            std::vector<std::array<double, 5>> sums(centres.size(), {0, 0, 0, 0, 0});
            for (size_t i = 0; i < colours.size(); ++i) {
                nearest[i] = Nearest(centres, colours[i].c);
                for (int k = 0; k < 4; ++k) {
                    sums[nearest[i]][k] += colours[i].c[k] * colours[i].weight;
                }
                sums[nearest[i]][4] += colours[i].weight;
            }
            for (size_t j = 0; j < centres.size(); ++j) {
                // A centre that attracted no colour stays where it was instead of being divided by
                // zero.
                if (sums[j][4] > 0.0) {
                    for (int k = 0; k < 4; ++k) {
                        centres[j][k] = static_cast<float>(sums[j][k] / sums[j][4]);
                    }
                }
            }
        }
        for (const auto& centre : centres) {
            for (int k = 0; k < 4; ++k) {
                result.palette.push_back(
                    static_cast<uint8_t>(std::clamp(std::lround(centre[k]), 0L, 255L)));
            }
        }
        // The final entries as they are written, each colour to its nearest one of them.
        std::vector<std::array<float, 4>> written(centres.size());
        for (size_t j = 0; j < centres.size(); ++j) {
            for (int k = 0; k < 4; ++k) {
                written[j][k] = result.palette[j * 4 + static_cast<size_t>(k)];
            }
        }
        chosen.resize(colours.size());
        for (size_t i = 0; i < colours.size(); ++i) {
            // `nearest` cannot be reused: the centres moved once more after it was filled, and
            // rounding to bytes may change which one is closest.
            chosen[i] = static_cast<uint8_t>(Nearest(written, colours[i].c));
        }
    }

    // How far the picture moved, premultiplied (what is seen over the farm).
    double squares = 0.0;
    result.indices.resize(pixels);
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* p = &rgba[i * 4];
        const uint8_t index = chosen[slot.at(Pack(p))];
        result.indices[i] = index;
        const uint8_t* q = &result.palette[static_cast<size_t>(index) * 4];
        for (int k = 0; k < 4; ++k) {
            // Scaling by alpha makes hidden colour count for nothing. At alpha 51, a channel going
            // from 200 to 210 becomes 40 against 42, an error of 2.
            const int was = k == 3 ? p[3] : p[k] * p[3] / 255;
            const int now = k == 3 ? q[3] : q[k] * q[3] / 255;
            const int error = std::abs(was - now);
            result.maxError = std::max(result.maxError, error);
            squares += static_cast<double>(error) * error;
        }
    }
    const double mse = squares / (static_cast<double>(pixels) * 4.0);
    // An error-free picture gets infinity instead of a division by zero. A mean square error of
    // 6.5025 gives 10 * log10(10000), or 40 dB.
    result.psnr = mse > 0.0 ? 10.0 * std::log10(255.0 * 255.0 / mse)
                            : std::numeric_limits<double>::infinity();
    // The two limits catch different damage: maxError a single pixel that is far off, psnr a small
    // shift spread over the whole picture.
    if (!result.exact && (result.maxError > tolerance.maxError || result.psnr < tolerance.psnr)) {
        return std::nullopt;
    }
    return result;
}

}  // namespace assetgen
