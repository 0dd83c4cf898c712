/*
 * Checks drawing, image scaling, sound synthesis and the parallel loop against values worked out
 * by hand or by a slower direct calculation. Shapes are tested first as pure distance functions,
 * then through Painter, which turns distances into pixel coverage that the tests read back as
 * alpha. The tests share just the two alpha helpers and build their own images and buffers, so
 * they can run in any order.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "assetgen/Image.h"
#include "assetgen/Painter.h"
#include "assetgen/Parallel.h"
#include "assetgen/Shape.h"
#include "assetgen/Synth.h"

using namespace assetgen;

namespace {

float Alpha(const Image& img, int x, int y) {
    return img.At(x, y)[3];
}

// With a fully opaque colour on an empty image, this sum is the painted area in pixels, soft edges
// counted by their fraction.
float TotalAlpha(const Image& img) {
    float sum = 0;
    for (int y = 0; y < img.Height(); ++y) {
        for (int x = 0; x < img.Width(); ++x) {
            sum += Alpha(img, x, y);
        }
    }
    return sum;
}

TEST(Shape, SignedDistancesOfThePrimitivesAndCombinations) {
    const Shape circle = Shape::Circle({0, 0}, 10);
    const Shape box = Shape::RoundedRect({0, 0}, {10, 5}, 2);
    const Shape capsule = Shape::Capsule({0, 0}, {10, 0}, 2);
    const Shape square = Shape::Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // An L: the square with its top-right quarter missing.
    const Shape ell = Shape::Polygon({{0, 0}, {5, 0}, {5, 5}, {10, 5}, {10, 10}, {0, 10}});
    const Shape ellipse = Shape::Ellipse({0, 0}, {20, 10});
    // Negative distances lie inside a shape, positive ones outside, and zero is on the edge.
    struct Case {
        const char* what;
        Shape shape;
        Vec2 p;
        float expected;
    };
    // Combinations follow from the single distances. A union takes the smaller: at (22, 0) the
    // circles give 12 and 3, so 3. A subtraction takes the larger of the first distance and the
    // negated second: max(-10, 4) = 4. An outline of 1 takes the absolute distance less 1: 10 - 1
    // = 9. The rounded corner is measured from the arc's centre at (8, 3): the offset (4, 4) has
    // length sqrt(32), less the radius 2.
    const std::vector<Case> cases = {
        {"circle outside", circle, {13, 0}, 3},
        {"circle centre", circle, {0, 0}, -10},
        {"box side", box, {15, 0}, 5},
        {"box top", box, {0, 8}, 3},
        {"box rounded corner", box, {12, 7}, std::sqrt(32.0f) - 2},
        {"capsule side", capsule, {5, 5}, 3},
        {"capsule end", capsule, {-3, 0}, 1},
        {"square inside", square, {5, 5}, -5},
        {"square outside", square, {15, 5}, 5},
        {"L notch is outside", ell, {8, 2}, 3},
        {"L arm is inside", ell, {2, 8}, -2},
        {"ellipse on the long axis", ellipse, {25, 0}, 5},
        {"ellipse on the short axis", ellipse, {0, 13}, 3},
        {"union takes the nearer", circle.Union(Shape::Circle({30, 0}, 5)), {22, 0}, 3},
        {"union of many, outside",
         Shape::Union({circle, Shape::Circle({30, 0}, 5), Shape::Circle({0, 40}, 2)}),
         {22, 0},
         3},
        {"union of many, inside two",
         Shape::Union({circle, Shape::Circle({6, 0}, 10), Shape::Circle({0, 40}, 2)}),
         {9, 0},
         -7},
        {"subtraction carves", circle.Subtract(Shape::Circle({0, 0}, 4)), {0, 0}, 4},
        {"intersection keeps the overlap", circle.Intersect(Shape::Circle({15, 0}, 10)), {0, 0}, 5},
        {"grow", circle.Grow(2), {13, 0}, 1},
        {"translate", circle.Translate({5, 5}), {5, 5}, -10},
        {"rotate a quarter turn", capsule.Rotate({0, 0}, kPi / 2), {0, 10}, -2},
        {"outline", circle.Outline(1), {0, 0}, 9},
    };
    // The names go into the failure message, since every case shares this one line.
    for (const Case& c : cases) {
        EXPECT_NEAR(c.shape.Distance(c.p), c.expected, 1e-3f) << c.what;
    }
    // Stretching keeps inside and outside apart.
    const Shape wide = circle.Scale({0, 0}, {2, 1});
    // Only signs are checked, because an uneven stretch does not preserve distances. The stretched
    // circle reaches x = 20 but still y = 10, so (18, 0) is inside and (0, 12) outside.
    EXPECT_LT(wide.Distance({18, 0}), 0);
    EXPECT_GT(wide.Distance({0, 12}), 0);
}

TEST(Painter, AFilledCircleCoversItsAreaWithSoftEdges) {
    for (float scale : {1.0f, 2.0f}) {
        Image img(96, 96);
        Painter p(img, scale, {8, 8});
        // Dividing the radius and centre by the scale cancels it out, so both passes expect a disc
        // with a radius of 40 pixels.
        const float r = 40 / scale;
        p.Fill(Shape::Circle(Vec2{40, 40} / scale, r), Color::Hex(0xFFFFFF));
        // The exact area is about 5027 pixels and the tolerance about 25.
        EXPECT_NEAR(TotalAlpha(img), kPi * 40 * 40, kPi * 40 * 40 * 0.005f) << scale;
        EXPECT_FLOAT_EQ(Alpha(img, 48, 48), 1.0f);
        EXPECT_FLOAT_EQ(Alpha(img, 2, 2), 0.0f);
        int partial = 0;
        for (int y = 0; y < 96; ++y) {
            for (int x = 0; x < 96; ++x) {
                const float a = Alpha(img, x, y);
                partial += (a > 0.02f && a < 0.98f) ? 1 : 0;
            }
        }
        // The rim is anti-aliased: about one partly covered pixel per pixel of perimeter.
        EXPECT_GT(partial, 150) << scale;
    }
}

TEST(Painter, SkippingBlocksGivesTheSamePixelsAsAskingEveryPixel) {
    // The slanted edges, the thin capsule and the carved hole make the outline cross the image at
    // many angles, which gives block skipping many chances to drop a partly covered pixel.
    const Shape s =
        Shape::Union({Shape::Polygon({{10, 60}, {50, 8}, {90, 60}}), Shape::Circle({70, 70}, 22),
                      Shape::Capsule({5, 90}, {95, 30}, 3)})
            .Subtract(Shape::Circle({50, 45}, 9));
    Image fast(100, 100);
    Painter(fast).Fill(s, Color::Hex(0xFFFFFF));
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const float d =
                s.Distance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            // Coverage falls from 1 to 0 over one pixel across the edge: a pixel centre exactly on
            // it gets 0.5, one half a pixel inside gets 1. ASSERT ends the test at the first
            // mismatch instead of reporting up to 10,000 pixels.
            const float expected = std::clamp(0.5f - d, 0.0f, 1.0f);
            ASSERT_NEAR(Alpha(fast, x, y), expected, 1e-6f) << x << "," << y;
        }
    }
}

TEST(Painter, OutlinedPutsAnInkRimAroundTheFill) {
    Image img(64, 64);
    Painter p(img);
    p.Outlined(Shape::Circle({32, 32}, 12), Color::Hex(0xFF0000), Color::Hex(0x000000), 5);
    // The fill ends at 12. A rim 5 wide centred on that edge would end at 14.5 and leave this
    // pixel half covered, so full alpha shows that the rim lies outside the fill.
    const float* rim = img.At(32 + 14, 32);  // 14.5 from the centre: inside the rim
    const float* fill = img.At(32 + 5, 32);
    EXPECT_FLOAT_EQ(rim[3], 1.0f);
    EXPECT_FLOAT_EQ(rim[0], 0.0f);
    EXPECT_FLOAT_EQ(fill[0], 1.0f);
    EXPECT_FLOAT_EQ(Alpha(img, 32 + 20, 32), 0.0f);
}

TEST(Image, ShrinkingAveragesAndNineSliceKeepsCornersUnstretched) {
    Image checker(2, 2);
    checker.Blend(0, 0, Color::Hex(0xFFFFFF), 1);
    checker.Blend(1, 1, Color::Hex(0xFFFFFF), 1);
    Image one(1, 1);
    // Two of the four source pixels are opaque, so halving the size must give (1 + 0 + 0 + 1) / 4
    // = 0.5; picking a single source pixel would give 0 or 1.
    one.Draw(checker, 0, 0, 0.5f);
    EXPECT_NEAR(one.At(0, 0)[3], 0.5f, 1e-6f);

    // A 12 x 12 frame: red corners (4 px), blue middle.
    Image frame(12, 12);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool corner = (x < 4 || x >= 8) && (y < 4 || y >= 8);
            frame.Blend(x, y, corner ? Color::Hex(0xFF0000) : Color::Hex(0x0000FF), 1);
        }
    }
    Image big(40, 30);
    const int border[4] = {4, 4, 4, 4};
    big.DrawNineSlice(frame, border, {0, 0, 40, 30});
    // One point in each 4 x 4 corner of the target; (38, 28), for instance, lies in columns 36 to
    // 39 and rows 26 to 29. The middle must then be pure blue, with no red mixed in from the
    // corners.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{1, 1}, {38, 1}, {1, 28}, {38, 28}}) {
        EXPECT_NEAR(big.At(x, y)[0], 1.0f, 1e-6f) << x << "," << y;
    }
    EXPECT_NEAR(big.At(20, 15)[2], 1.0f, 1e-6f);
    EXPECT_NEAR(big.At(20, 15)[0], 0.0f, 1e-6f);
}

TEST(Synth, LoopingBuffersWrapTailsToTheStart) {
    const Timbre t{{{1, 1.0f, 0}}, 0.005f, 0, 0.05f};
    Synth loop(1.0, 8000, true);
    Synth once(1.0, 8000, false);
    // The tone starts at 0.9 s and lasts 0.3 s in a buffer of 1 s, so 0.2 s runs past the end. The
    // looping buffer must carry that part on from sample 0, the other must drop it.
    loop.Tone(0.9, 0.3, 440, 0.5f, t);
    once.Tone(0.9, 0.3, 440, 0.5f, t);
    float loopStart = 0;
    float onceStart = 0;
    // The first 800 samples are 0.1 s at 8000 Hz, well inside the wrapped part. The plain buffer
    // must be exactly zero there, since nothing was written before 0.9 s.
    for (int i = 0; i < 800; ++i) {
        loopStart = std::max(loopStart, std::fabs(loop.Samples()[static_cast<size_t>(i)]));
        onceStart = std::max(onceStart, std::fabs(once.Samples()[static_cast<size_t>(i)]));
    }
    EXPECT_GT(loopStart, 0.3f);
    EXPECT_EQ(onceStart, 0.0f);
    loop.Normalize(0.8f);
    float peak = 0;
    for (float s : loop.Samples()) {
        peak = std::max(peak, std::fabs(s));
    }
    EXPECT_NEAR(peak, 0.8f, 1e-6f);
    // Note 69 is the 440 Hz reference, twelve notes up doubles the frequency, and note 60 is nine
    // down: 440 * 2^(-9/12) = 261.6256.
    EXPECT_NEAR(Synth::Midi(69), 440.0, 1e-9);
    EXPECT_NEAR(Synth::Midi(81), 880.0, 1e-9);
    EXPECT_NEAR(Synth::Midi(60), 261.6256, 1e-3);
}

TEST(Parallel, RunsEveryJobOnceNestsInlineAndPassesOnAFailure) {
    // The counters are atomic because a nested loop raises hits[i + 1] while the job that owns
    // that slot may be running on another thread.
    std::vector<std::atomic<int>> hits(1000);
    Parallel::For(hits.size(), [&](size_t i) {
        hits[i]++;
        if (i % 100 == 0) {
            Parallel::For(3, [&](size_t) { hits[i + 1]++; });
        }
    });
    for (size_t i = 0; i < hits.size(); ++i) {
        // Index 201 is counted once by its own job and three times by the loop nested in job 200,
        // so it must read 4. Indexes not following a multiple of 100 must read 1, which shows up
        // both skipped and repeated jobs.
        EXPECT_EQ(hits[i].load(), i % 100 == 1 ? 4 : 1) << i;
    }
    // An exception that leaves a worker thread ends the program, so the loop has to catch it and
    // throw it again in the caller with its type kept.
    EXPECT_THROW(Parallel::For(50,
                               [](size_t i) {
                                   if (i == 7) {
                                       throw std::runtime_error("job 7");
                                   }
                               }),
                 std::runtime_error);
}

}  // namespace
