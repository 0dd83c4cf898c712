/*
 * Paints the pictures of an advert out of plain shapes: a full-screen farm scene, a card, and two
 * round badges. AddTo hands the drawing functions to the sprite book; each makes a sprite, puts a
 * Painter on its image, paints and returns it. Later shapes cover earlier ones, so the order of
 * the calls is the depth order, from back to front. Coordinates are pixels with y growing
 * downwards, and the shared helpers place a barn, a plot or a coin pile relative to a given point.
 */
#include "assetgen/AdArt.h"

#include <cmath>
#include <vector>

#include "assetgen/AnimalArt.h"
#include "assetgen/Random.h"
#include "assetgen/Style.h"

namespace assetgen {

namespace {

Sprite Make(const char* name, int w, int h) {
    Sprite s;
    s.name = name;
    s.group = "ad";
    s.image = Image(w, h);
    return s;
}

void Sunburst(Painter& p, Vec2 centre, float reach, int rays, Color light) {
    for (int i = 0; i < rays; ++i) {
        const float a = static_cast<float>(i) * 2 * kPi / static_cast<float>(rays);
        // Half the angle of one ray, a quarter of the step between rays, so rays and gaps are
        // equally wide: 18 rays stand 20 degrees apart, each 5 degrees to either side of its
        // middle. The count must not be 0.
        const float half = kPi / static_cast<float>(rays) * 0.5f;
        p.Fill(Shape::Polygon(
                   {centre, centre + Polar(reach, a - half), centre + Polar(reach, a + half)}),
               light);
    }
}

void Confetti(Painter& p, Random& rng, Rect area, int count) {
    const Color colours[] = {Color::Hex(0xFF6F91), Color::Hex(0x4FA9F2), Color::Hex(0x5CC753),
                             Color::Hex(0xFFD84A), Color::Hex(0xB58BFF), Color::Hex(0xFFFFFF)};
    for (int i = 0; i < count; ++i) {
        // Braces evaluate from left to right, so x is always drawn before y. As plain function
        // arguments the order would be up to the compiler, and one seed could give different
        // pictures.
        const Vec2 c{rng.Range(area.x0, area.x1), rng.Range(area.y0, area.y1)};
        // Half a turn is enough, since a rectangle looks the same after 180 degrees.
        const float angle = rng.Range(0, kPi);
        const Shape bit =
            Shape::RoundedRect(c, {rng.Range(3, 6), rng.Range(6, 11)}, 2).Rotate(c, angle);
        // The 6 must match the number of colours above.
        p.Fill(bit, colours[i % 6]);
    }
}

// A tilled plot seen at a slant: a trapezoid of brown furrows with a darker rim.
void Plot(Painter& p, Vec2 centre, float width, float depth) {
    // The far edge is shorter, which gives the slant: a plot 104 wide is about 81 at the top.
    const float top = width * 0.78f;
    const Shape soil = Shape::Polygon({{centre.x - top / 2, centre.y - depth / 2},
                                       {centre.x + top / 2, centre.y - depth / 2},
                                       {centre.x + width / 2, centre.y + depth / 2},
                                       {centre.x - width / 2, centre.y + depth / 2}});
    p.Outlined(soil, Color::Hex(0x9B6A43), Style::kInk, 2.5f);
    for (int i = 1; i < 4; ++i) {
        const float y = centre.y - depth / 2 + depth * static_cast<float>(i) / 4.0f;
        // Half the plot's width at this furrow, between the top and bottom edges, less 5 to stay
        // off the rim. For width 104 the middle furrow gets (81.12 + 11.44) / 2 - 5, about 41.
        const float half = (top + (width - top) * static_cast<float>(i) / 4.0f) / 2 - 5;
        p.Fill(Shape::Capsule({centre.x - half, y}, {centre.x + half, y}, 1.6f),
               Color::Hex(0x7A4E2F));
    }
    // Two sprouts per plot.
    for (float dx : {-width * 0.18f, width * 0.18f}) {
        const Vec2 base{centre.x + dx, centre.y + depth * 0.05f};
        // The two leaves are mirror images, turned by opposite angles about the foot of the
        // sprout.
        p.Fill(Shape::Ellipse(base + Vec2{-4, -5}, {5, 3}).Rotate(base, -0.5f),
               Color::Hex(0x6CC24A));
        p.Fill(Shape::Ellipse(base + Vec2{4, -5}, {5, 3}).Rotate(base, 0.5f), Color::Hex(0x6CC24A));
    }
}

void Barn(Painter& p, Vec2 base, float k) {
    const Color red = Color::Hex(0xE2554F);
    // Maps the barn's own units to the canvas: the origin is the middle of its bottom edge, and
    // negative y goes up. Line widths passed as plain numbers don't scale, so the ink is equally
    // thick at any k.
    const auto at = [base, k](float x, float y) { return base + Vec2{x, y} * k; };
    const Shape body =
        Shape::Polygon({at(-60, 0), at(-60, -70), at(0, -112), at(60, -70), at(60, 0)});
    Style::Part(p, body, red, 0.14f);
    // Comes after the body so that the roof beam covers its upper edges.
    p.Outlined(Shape::Polyline({at(-70, -64), at(0, -118), at(70, -64)}, 9 * k),
               Color::Hex(0x8A5A3A), Style::kInk, 3);
    p.Outlined(Shape::RoundedRect(at(0, -30), Vec2{26, 30} * k, 4 * k), Color::Hex(0xFFF6EA),
               Style::kInk, 3);
    p.Outlined(Shape::Circle(at(0, -80), 11 * k), Color::Hex(0xFFE27A), Style::kInk, 3);
}

void CoinPile(Painter& p, Vec2 base, float k) {
    const Color gold = Color::Hex(0xFFC83A);
    // Rows of 4, 3, 2 and 1 from the bottom up, 16 apart while a coin is 18 high, so each row
    // overlaps the one below; reordering them would break the stacking.
    const Vec2 coins[] = {{-40, 0}, {-14, 0},  {12, 0},    {38, 0},   {-27, -16},
                          {0, -16}, {25, -16}, {-13, -32}, {12, -32}, {0, -48}};
    for (Vec2 c : coins) {
        const Vec2 at = base + c * k;
        const Shape coin = Shape::Ellipse(at, Vec2{15, 9} * k);
        p.Outlined(coin, gold, Style::kInk, 2.5f);
        p.Fill(Shape::Ellipse(at + Vec2{0, -1} * k, Vec2{9, 5} * k), Color::Hex(0xFFE68A));
    }
}

Sprite VideoScene() {
    Sprite s = Make("ad_video_scene", 540, 960);
    s.group = "screen";  // fills its canvas: a full-screen picture
    Painter p(s.image);
    const Vec2 sun{270, 430};
    p.Fill(Shape::Everything({0, 0, 540, 960}),
           Painter::Radial(sun, 560, Color::Hex(0xFFEFA8), Color::Hex(0xFF9C7A)));
    // A reach of 900 goes well past the farthest corner, about 595 from the sun, so the straight
    // outer ends of the rays stay off the canvas.
    Sunburst(p, sun, 900, 18, Color::Hex(0xFFFFFF, 0.18f));
    p.Soft(Shape::Circle(sun, 120), Color::Hex(0xFFF8D0, 0.8f), 60);
    // The fixed seed keeps the picture the same from run to run. Confetti and flowers draw from
    // this one generator, so changing the confetti count also moves every flower.
    Random rng(23);
    Confetti(p, rng, {10, 360, 530, 580}, 46);
    // Far hills with the barn, a row of plots, then the near meadow for the animals.
    const Shape hills =
        Shape::Ellipse({120, 640}, {300, 110}).Union(Shape::Ellipse({450, 650}, {260, 120}));
    p.Outlined(hills, Color::Hex(0xB3E38F), Color::Hex(0x8FCB6B), 2);
    Barn(p, {80, 600}, 0.7f);
    // The centre lies below the canvas, so only the upper arc shows, a gentle horizon with its top
    // at y = 600 that runs past both sides.
    const Shape meadow = Shape::Ellipse({270, 1040}, {620, 440});
    p.Outlined(meadow,
               Painter::Linear({0, 600}, Color::Hex(0x9ED873), {0, 960}, Color::Hex(0x6FBF50)),
               Color::Hex(0x5FA845), 3);
    for (int i = 0; i < 3; ++i) {
        // Centres 120 apart with plots 104 wide leave gaps of 16.
        Plot(p, {190.0f + static_cast<float>(i) * 120.0f, 640}, 104, 34);
    }
    CoinPile(p, {470, 760}, 0.9f);
    const Color petals[] = {Color::Hex(0xFF7FA6), Color::Hex(0xFFD84A), Color::Hex(0xFFFFFF)};
    for (int i = 0; i < 22; ++i) {
        // The margins keep whole flowers on the canvas: a petal reaches 4.5 + 3.8 = 8.3 from the
        // centre.
        const Vec2 c{rng.Range(14, 526), rng.Range(700, 945)};
        std::vector<Shape> ring;
        for (int k = 0; k < 5; ++k) {
            ring.push_back(
                Shape::Circle(c + Polar(4.5f, static_cast<float>(k) * 2 * kPi / 5), 3.8f));
        }
        // Joined before the outline is drawn, so the ink runs round the flower and not across the
        // overlapping petals.
        p.Outlined(Shape::Union(ring), petals[i % 3], Style::kInk, 1.8f);
        p.Fill(Shape::Circle(c, 2.6f), Color::Hex(0xFFB13B));
    }
    return s;
}

Sprite Card() {
    Sprite s = Make("ad_card", 460, 700);
    Painter p(s.image);
    const Color frame = Color::Hex(0xC98B55);
    // Painted before the frame and 3 px lower, so only its soft edge shows from underneath.
    p.Soft(Shape::RoundedRect({230, 353}, {220, 338}, 40), Color::Hex(0x2A1A22, 0.3f), 6);
    const Shape outer = Shape::RoundedRect({230, 350}, {222, 342}, 40);
    p.Outlined(outer, frame, Style::kInk, 4);
    const Shape inner = Shape::RoundedRect({230, 352}, {206, 326}, 30);
    p.Outlined(inner,
               Painter::Linear({0, 20}, Color::Hex(0xFFF9EC), {0, 690}, Color::Hex(0xFCEBCB)),
               frame.Darker(0.28f), 2.5f);
    // The picture of the farm in the card's top part.
    const Shape picture = Shape::RoundedRect({230, 180}, {192, 140}, 24);
    p.Fill(picture, Painter::Linear({0, 40}, Color::Hex(0x62BDF0), {0, 250}, Color::Hex(0xE2F5FF)));
    const Vec2 sun{370, 90};
    p.Fill(Shape::Circle(sun, 30).Intersect(picture), Color::Hex(0xFFE25A));
    p.Fill(Shape::Ellipse({130, 280}, {180, 70})
               .Union(Shape::Ellipse({350, 290}, {170, 80}))
               .Intersect(picture),
           Color::Hex(0xA6DC80));
    // Not clipped like the land around it, so place and scale must keep it inside by themselves;
    // here the roof beam runs from about x 67 to 153.
    Barn(p, {110, 262}, 0.62f);
    p.Fill(Shape::Ellipse({230, 400}, {260, 120}).Intersect(picture), Color::Hex(0x84CB5E));
    // Pasted straight onto the image the painter works on, so the place in the sequence counts:
    // over the meadow, under the coins.
    s.image.Draw(AnimalArt::Draw(0, true), 150, 190, 0.42f);
    s.image.Draw(AnimalArt::Draw(4, true), 240, 186, 0.44f);
    CoinPile(p, {370, 290}, 0.72f);
    // Stroked last to lay a clean rim over the cut edges of the sun and the land.
    p.Stroke(picture, frame.Darker(0.2f), 3);
    // A thin rule between the title and the slogan.
    p.Fill(Shape::Capsule({130, 448}, {330, 448}, 1.5f), frame.WithAlpha(0.6f));
    // Each star sits 14 px beyond an end of the rule: 130 - 14 and 330 + 14.
    for (float x : {116.0f, 344.0f}) {
        p.Outlined(Shape::Star({x, 448}, 9, 4, 5), Color::Hex(0xFFD84A), Style::kInk, 1.5f);
    }
    return s;
}

Sprite Close() {
    Sprite s = Make("ad_close", 96, 96);
    Painter p(s.image);
    p.Fill(Shape::Circle({48, 48}, 40), Color::Hex(0x1A1218, 0.62f));
    p.Stroke(Shape::Circle({48, 48}, 40), Color::Hex(0xFFFFFF, 0.85f), 3);
    // The arms reach 15 px from the centre each way, about 21 along the diagonal, well inside the
    // disc of radius 40.
    const Shape cross =
        Shape::Capsule({33, 33}, {63, 63}, 4).Union(Shape::Capsule({63, 33}, {33, 63}, 4));
    p.Fill(cross, Style::kWhite);
    return s;
}

// The same disc as the close button, so the two match in size, but with a yellow rim and an empty
// middle.
Sprite Timer() {
    Sprite s = Make("ad_timer", 96, 96);
    Painter p(s.image);
    p.Fill(Shape::Circle({48, 48}, 40), Color::Hex(0x1A1218, 0.62f));
    p.Stroke(Shape::Circle({48, 48}, 40), Color::Hex(0xFFE27A, 0.9f), 3);
    return s;
}

}  // namespace

void AdArt::AddTo(SpriteBook& book) {
    // Passes the function itself, not a finished sprite. Each one takes no arguments and shares no
    // state with the others, so none relies on another having run first.
    book.Plan(VideoScene);
    book.Plan(Card);
    book.Plan(Close);
    book.Plan(Timer);
}

}  // namespace assetgen
