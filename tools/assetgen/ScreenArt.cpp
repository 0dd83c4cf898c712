/*
 * Draws three sprites for the start screen: a landscape, a narrow column that carries its sides
 * outwards, and an empty title board. Each is made by a function that sizes its own image and
 * paints back to front, so the order of the calls decides what hides what. The column repeats
 * colours and heights from the landscape as plain numbers; a change to the sky, hills, meadow or
 * rails in one has to be made in the other. Small helpers draw clouds, barn and trees at a given
 * place and scale, with y growing downwards.
 */
#include "assetgen/ScreenArt.h"

#include <cmath>
#include <vector>

#include "assetgen/AnimalArt.h"
#include "assetgen/Random.h"
#include "assetgen/Style.h"

namespace assetgen {

namespace {

constexpr float kW = 540;
constexpr float kH = 960;

// One union rather than four shapes, so an outline runs round the whole cloud and not through it.
// Offsets and radii both scale with k about c: at 0.5 the left puff has radius 17 and sits 24 to
// the left.
Shape CloudShape(Vec2 c, float k) {
    return Shape::Union({Shape::Circle(c + Vec2{-48, 10} * k, 34 * k),
                         Shape::Circle(c + Vec2{0, -8} * k, 44 * k),
                         Shape::Circle(c + Vec2{48, 8} * k, 36 * k),
                         Shape::RoundedRect(c + Vec2{0, 26} * k, Vec2{96, 18} * k, 18 * k)});
}

void Cloud(Painter& p, Vec2 c, float k) {
    const Shape s = CloudShape(c, k);
    p.Outlined(s, Style::kWhite, Color::Hex(0xC4D8EC), 3);
    p.Shade(s, {0, -8 * k}, Color::Hex(0xDCEAF7));
}

// The base is the middle of the barn's foot, and up is negative y: with base {150, 620} and k 1
// the gable point at(0, -112) lands on {150, 508}. The widths given to Outlined do not scale with
// k, so lines stay equally thick on a small barn.
void Barn(Painter& p, Vec2 base, float k) {
    const Color red = Color::Hex(0xE2554F);
    const Color trim = Color::Hex(0xFFF6EA);
    const auto at = [base, k](float x, float y) { return base + Vec2{x, y} * k; };
    const Shape body =
        Shape::Polygon({at(-60, 0), at(-60, -70), at(0, -112), at(60, -70), at(60, 0)}).Grow(2 * k);
    Style::Part(p, body, red, 0.14f);
    const Shape roof = Shape::Polyline({at(-70, -64), at(0, -118), at(70, -64)}, 9 * k);
    p.Outlined(roof, Color::Hex(0x8A5A3A), Style::kInk, 4);
    const Shape door = Shape::RoundedRect(at(0, -30), Vec2{26, 30} * k, 4 * k);
    p.Outlined(door, trim, Style::kInk, 3);
    // The red panel is 6 * k smaller than the door on each side, which leaves the trim showing as
    // a frame. The crossed boards come after it or it would cover them.
    p.Fill(Shape::RoundedRect(at(0, -30), Vec2{20, 24} * k, 2 * k), red.Darker(0.1f));
    p.Fill(Shape::Capsule(at(-20, -54), at(20, -6), 3 * k)
               .Union(Shape::Capsule(at(20, -54), at(-20, -6), 3 * k)),
           trim);
    p.Outlined(Shape::Circle(at(0, -80), 11 * k), Color::Hex(0xFFE27A), Style::kInk, 3);
}

// The trunk goes first because the canopy overlaps it: at k 1 the trunk's top is 42 above the
// base, while the middle circle reaches down to 30 above.
void RoundTree(Painter& p, Vec2 base, float k) {
    const Color leaf = Color::Hex(0x6CC24A);
    Style::Part(p, Shape::RoundedRect(base + Vec2{0, -20} * k, Vec2{9, 22} * k, 4 * k),
                Color::Hex(0xA8703F), 0.15f);
    const Shape canopy = Shape::Union({Shape::Circle(base + Vec2{0, -70} * k, 40 * k),
                                       Shape::Circle(base + Vec2{-30, -48} * k, 26 * k),
                                       Shape::Circle(base + Vec2{30, -48} * k, 26 * k)});
    Style::Part(p, canopy, leaf, 0.14f, Vec2{-5, -8} * k);
}

Sprite StartBackground() {
    Sprite s;
    s.name = "start_background";
    s.group = "screen";
    s.image = Image(static_cast<int>(kW), static_cast<int>(kH));
    Painter p(s.image);
    p.Fill(Shape::Everything({0, 0, kW, kH}),
           Painter::Linear({0, 0}, Color::Hex(0x62BDF0), {0, 600}, Color::Hex(0xE2F5FF)));
    // Sun with soft rays, all of it inside the picture: on a wider screen the picture's edges
    // meet the sky and the meadow drawn beside it.
    const Vec2 sun{405, 170};
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 2 * kPi / 12;
        // The angle halves while the radius nearly doubles, so a ray keeps its width, about 14 at
        // the inner end and 13 at the outer. Rays reach 130 from the centre, to x 535 at most,
        // just short of the right edge at 540.
        p.Fill(Shape::Polygon({sun + Polar(70, a - 0.1f), sun + Polar(130, a - 0.05f),
                               sun + Polar(130, a + 0.05f), sun + Polar(70, a + 0.1f)}),
               Color::Hex(0xFFF4C0, 0.6f));
    }
    p.Soft(Shape::Circle(sun, 70), Color::Hex(0xFFF3B0, 0.7f), 20);
    p.Outlined(Shape::Circle(sun, 54),
               Painter::Linear(sun - Vec2{0, 54}, Color::Hex(0xFFF08A), sun + Vec2{0, 54},
                               Color::Hex(0xFFCF3D)),
               Color::Hex(0xF0A92A), 4);
    Cloud(p, {110, 110}, 0.9f);
    Cloud(p, {300, 250}, 0.7f);
    Cloud(p, {470, 420}, 0.6f);
    Cloud(p, {70, 440}, 0.55f);
    // Far hills, the barn and trees, the near meadow.
    p.Fill(Shape::Ellipse({90, 640}, {260, 110}).Union(Shape::Ellipse({470, 650}, {240, 120})),
           Color::Hex(0xB3E38F));
    p.Fill(Shape::Ellipse({90, 640}, {260, 110})
               .Union(Shape::Ellipse({470, 650}, {240, 120}))
               .Outline(1.5f),
           Color::Hex(0x8FCB6B));
    RoundTree(p, {52, 600}, 0.8f);
    RoundTree(p, {486, 610}, 0.9f);
    RoundTree(p, {428, 596}, 0.7f);
    Barn(p, {150, 620}, 1.0f);
    // Painted after the barn so that it hides the barn's foot: at x 150 its edge lies near y 609,
    // above the barn's base at 620.
    const Shape meadow = Shape::Ellipse({270, 980}, {560, 380});
    p.Outlined(meadow,
               Painter::Linear({0, 600}, Color::Hex(0x9ED873), {0, 960}, Color::Hex(0x7CC65A)),
               Color::Hex(0x5FA845), 3);
    // A path from the barn down to the viewer.
    const Shape path =
        Shape::Polygon({{140, 622}, {170, 622}, {330, 960}, {170, 960}}).Intersect(meadow.Grow(2));
    p.Fill(path, Color::Hex(0xEBCB97));
    p.Fill(path.Outline(1.5f), Color::Hex(0xC9A26E));
    // Fence across the meadow.
    const Color wood = Color::Hex(0xE6B97E);
    for (float y : {700.0f, 722.0f}) {
        p.Outlined(Shape::Capsule({0, y}, {kW, y}, 4), wood, Style::kInk, 3);
    }
    // Posts follow the rails to stand in front of them. From 20 in steps of 62, the ones at 206
    // and 268 fall into the gap.
    for (float x = 20; x < kW; x += 62) {
        if (x > 190 && x < 300) {
            continue;  // the path runs through a gap
        }
        p.Outlined(
            Shape::Polygon({{x - 7, 740}, {x - 7, 690}, {x, 680}, {x + 7, 690}, {x + 7, 740}}),
            wood.Lighter(0.05f), Style::kInk, 3);
    }
    // The fixed seed gives the same meadow on each run. Tufts and flowers share this generator, so
    // another Range call in the first loop, or a different count, moves all the flowers.
    Random rng(17);
    for (int i = 0; i < 40; ++i) {
        // A blade leans at most half of 16 sideways, so a root 10 or more from the side keeps the
        // tuft inside the picture.
        const Vec2 c{rng.Range(10, kW - 10), rng.Range(760, 950)};
        const float size = rng.Range(10, 16);
        p.Fill(Shape::Union(
                   {Shape::Tapered(c, c + Vec2{-size * 0.5f, -size}, size * 0.15f, size * 0.04f),
                    Shape::Tapered(c, c + Vec2{0, -size * 1.2f}, size * 0.16f, size * 0.04f),
                    Shape::Tapered(c, c + Vec2{size * 0.5f, -size}, size * 0.15f, size * 0.04f)}),
               Color::Hex(0x5FA845, 0.8f));
    }
    const Color petals[] = {Color::Hex(0xFF7FA6), Color::Hex(0xFFD84A), Color::Hex(0xFFFFFF),
                            Color::Hex(0xB58BFF)};
    for (int i = 0; i < 16; ++i) {
        const Vec2 c{rng.Range(14, kW - 14), rng.Range(770, 945)};
        std::vector<Shape> ring;
        for (int k = 0; k < 5; ++k) {
            ring.push_back(Shape::Circle(c + Polar(5, static_cast<float>(k) * 2 * kPi / 5), 4.2f));
        }
        p.Outlined(Shape::Union(ring), petals[i % 4], Style::kInk, 2);
        p.Fill(Shape::Circle(c, 3), Color::Hex(0xFFB13B));
    }
    // Two animals greeting at the sides.
    s.image.Draw(AnimalArt::Draw(0, true), 14, 700, 0.78f);
    s.image.Draw(AnimalArt::Draw(2, false), 340, 690, 0.8f);
    return s;
}

// What the start picture has at its left and right edges, one column of it: the sky, the far
// hills' band, the meadow with the fence's rails; and half the picture's height more of the sky
// above and of the meadow below. Stretched across a screen wider or taller than the picture,
// centred on it, it carries the sky and the grass on to the screen's edges.
Sprite StartBackdrop() {
    Sprite s;
    s.name = "start_backdrop";
    s.group = "screen";
    constexpr float kWide = 8;
    // A height y in the start picture is kTop + y here, so the picture covers 480 to 1440 of this
    // column's 1920.
    constexpr float kTop = kH / 2;  // the picture's top, in this column
    s.image = Image(static_cast<int>(kWide), static_cast<int>(2 * kH));
    Painter p(s.image);
    p.Fill(Shape::Everything({0, 0, kWide, 2 * kH}),
           Painter::Linear({0, kTop}, Color::Hex(0x62BDF0), {0, kTop + 600}, Color::Hex(0xE2F5FF)));
    // 536 is where the far hills meet the picture's sides: their ellipses give about 536.8 at x 0
    // and 535.2 at x 540.
    p.Fill(Shape::Everything({0, kTop + 536, kWide, 2 * kH}), Color::Hex(0xB3E38F));
    // Running 20 past both sides keeps the round ends out of the column, leaving a plain line that
    // can be stretched.
    p.Fill(Shape::Capsule({-20, kTop + 536}, {kWide + 20, kTop + 536}, 0.75f),
           Color::Hex(0x8FCB6B));
    // The meadow's ellipse crosses x 0 and x 540 at 980 - 380 * 0.876, about 647. Its gradient
    // still starts at 600, as in the picture, so the greens agree at equal heights.
    p.Fill(Shape::Everything({0, kTop + 647, kWide, 2 * kH}),
           Painter::Linear({0, kTop + 600}, Color::Hex(0x9ED873), {0, kTop + 960},
                           Color::Hex(0x7CC65A)));
    p.Fill(Shape::Capsule({-20, kTop + 647}, {kWide + 20, kTop + 647}, 1.5f), Color::Hex(0x5FA845));
    const Color wood = Color::Hex(0xE6B97E);
    for (float y : {700.0f, 722.0f}) {
        p.Outlined(Shape::Capsule({-20, kTop + y}, {kWide + 20, kTop + y}, 4), wood, Style::kInk,
                   3);
    }
    return s;
}

Sprite TitleBanner() {
    Sprite s;
    s.name = "title_banner";
    s.group = "screen";
    s.image = Image(512, 256);
    Painter p(s.image);
    const Color wood = Color::Hex(0xE6B97E);
    const Color dark = Color::Hex(0xA8703F);
    const Color leaf = Color::Hex(0x6CC24A);
    for (float x : {120.0f, 392.0f}) {
        p.Outlined(Shape::Capsule({x, 10}, {x, 40}, 4), Color::Hex(0xC9A26E), Style::kInk, 3);
    }
    p.Soft(Shape::RoundedRect({256, 142}, {228, 88}, 40), Color::Hex(0x2A1A22, 0.25f), 6);
    const Shape board = Shape::RoundedRect({256, 134}, {228, 88}, 40);
    Style::Part(p, board, wood, 0.12f);
    // The inset leaves a rim of wood 20 wide at the sides and 18 above and below; the gradient
    // spans the panel exactly, 134 - 70 to 134 + 70.
    p.Fill(Shape::RoundedRect({256, 134}, {208, 70}, 30),
           Painter::Linear({0, 64}, Color::Hex(0xFFF1D2), {0, 204}, Color::Hex(0xF7DDB0)));
    p.Fill(Shape::RoundedRect({256, 134}, {208, 70}, 30).Outline(1.8f), dark.WithAlpha(0.5f));
    for (Vec2 c : {Vec2{120, 52}, Vec2{392, 52}}) {
        Style::Part(p, Shape::Circle(c, 9), dark, 0.1f);
    }
    // Leaves and flowers on the corners.
    for (int side = 0; side < 2; ++side) {
        // Mirrors the right corner about x 256: cx goes from 40 to 472, and sx flips both the
        // sideways offset and the leaf's turn.
        const float sx = side == 0 ? 1.0f : -1.0f;
        const float cx = side == 0 ? 40.0f : 472.0f;
        for (int i = 0; i < 3; ++i) {
            const float a = -0.9f + static_cast<float>(i) * 0.7f;
            const Vec2 c = Vec2{cx, 200} + Vec2{sx * std::cos(a) * 30, std::sin(a) * 30};
            Style::Part(p, Shape::Ellipse(c, {22, 11}).Rotate(c, sx * a), leaf, 0.15f);
        }
        const Vec2 f{cx + sx * 6, 196};
        std::vector<Shape> ring;
        for (int k = 0; k < 5; ++k) {
            // Starting a quarter turn back puts the first petal straight up, so the flower is
            // symmetrical and needs no mirroring.
            ring.push_back(
                Shape::Circle(f + Polar(10, static_cast<float>(k) * 2 * kPi / 5 - kPi / 2), 8));
        }
        p.Outlined(Shape::Union(ring), side == 0 ? Color::Hex(0xFF7FA6) : Color::Hex(0xFFD84A),
                   Style::kInk, 3);
        p.Outlined(Shape::Circle(f, 6), Color::Hex(0xFFF3C4), Style::kInk, 2);
    }
    return s;
}

}  // namespace

// Hands over the functions themselves rather than finished sprites, so when each is drawn is up to
// the book.
void ScreenArt::AddTo(SpriteBook& book) {
    book.Plan(StartBackground);
    book.Plan(StartBackdrop);
    book.Plan(TitleBanner);
}

}  // namespace assetgen
