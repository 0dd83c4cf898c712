/*
 * Paints the scenery of the game world, from the ground, plants and sky to the shop, the gift
 * balloon and the buff post. Each function makes its own sprite through Make, paints it back to
 * front, and returns it with a pivot and, where needed, a tiling mode or an anchor. AddTo hands
 * these functions to the book as recipes. They share no changing state, only the palette constants
 * and a few helpers, so one picture can be altered without touching the others, apart from colours
 * and edges that have to meet in the scene.
 */
#include "assetgen/WorldArt.h"

#include <string>

#include "assetgen/Random.h"
#include "assetgen/Style.h"

namespace assetgen {

namespace {

// Both the base of the ground tile and the lower end of the horizon's gradient. Keeping one
// constant for the two is what lets the ground run into the horizon without a visible line.
constexpr Color kGrass = Color::Hex(0x8FD16A);
constexpr Color kGrassDark = Color::Hex(0x6DB54E);
constexpr Color kWood = Color::Hex(0xE6B97E);
constexpr Color kWoodDark = Color::Hex(0xA8703F);
constexpr Color kLeaf = Color::Hex(0x6CC24A);

// Pivots are fractions of the picture with y counted from the top, so callers write 300.0f /
// 320.0f for a base line at pixel 300. The image gets its size here, before a caller builds a
// Painter on it.
Sprite Make(const std::string& name, int w, int h, float pivotX, float pivotY) {
    Sprite s;
    s.name = name;
    s.group = "world";
    s.image = Image(w, h);
    s.pivotX = pivotX;
    s.pivotY = pivotY;
    return s;
}

// Draws a shape and its copies one tile over in every direction, so the tile repeats
// without seams.
void Wrapped(Painter& p, const Shape& s, Color c, float size, bool soft = false, float blur = 0) {
    // A blob at x = 250 with radius 30 runs 24 pixels past a 256 tile; its copy at -6 paints those
    // 24 at the left edge. Shapes should stay well under one tile across, or see-through copies
    // would overlap and darken. The widest here is 120 plus its blur.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const Shape t =
                s.Translate({static_cast<float>(dx) * size, static_cast<float>(dy) * size});
            if (soft) {
                p.Soft(t, c, blur);
            } else {
                p.Fill(t, c);
            }
        }
    }
}

// Three blades rise from the root at `at`, since up is negative y. For size 10 the outer tips are
// 5.5 to either side and 10 up, the middle one 12.5 up.
Shape Tuft(Vec2 at, float size) {
    return Shape::Union(
        {Shape::Tapered(at, at + Vec2{-size * 0.55f, -size}, size * 0.16f, size * 0.04f),
         Shape::Tapered(at, at + Vec2{0, -size * 1.25f}, size * 0.17f, size * 0.04f),
         Shape::Tapered(at, at + Vec2{size * 0.55f, -size}, size * 0.16f, size * 0.04f)});
}

Sprite GroundGrass() {
    Sprite s = Make("ground_grass", 256, 256, 0.5f, 0.5f);
    s.tiling = "both";
    // Covers the whole tile first, so no gaps remain between the see-through patches painted on
    // it.
    s.image.Fill(kGrass);
    Painter p(s.image);
    // The seed is fixed and each number depends on the calls before it, so an added or removed
    // call rearranges whatever is drawn later. The values are drawn inside braces, which C++
    // evaluates from left to right; as plain function arguments their order would be open.
    Random rng(11);
    for (int i = 0; i < 14; ++i) {
        const Vec2 c{rng.Range(0, 256), rng.Range(0, 256)};
        const Vec2 r{rng.Range(30, 60), rng.Range(20, 40)};
        const bool light = i % 2 == 0;
        Wrapped(p, Shape::Ellipse(c, r),
                light ? Color::Hex(0xA6DE7E, 0.35f) : Color::Hex(0x79BE57, 0.3f), 256, true, 18);
    }
    for (int i = 0; i < 26; ++i) {
        const Vec2 c{rng.Range(0, 256), rng.Range(0, 256)};
        const float size = rng.Range(9, 15);
        Wrapped(p, Tuft(c, size), kGrassDark.WithAlpha(0.75f), 256);
        // A smaller, lighter tuft one pixel up and left of the dark one leaves a dark edge at the
        // lower right, as if lit from the upper left.
        Wrapped(p, Tuft(c + Vec2{-1, -1}, size * 0.8f), Color::Hex(0xA9E07F, 0.6f), 256);
    }
    for (int i = 0; i < 7; ++i) {
        const Vec2 c{rng.Range(0, 256), rng.Range(0, 256)};
        const Color petal = i % 2 == 0 ? Color::Hex(0xFFFFFF, 0.9f) : Color::Hex(0xFFE27A, 0.9f);
        for (int k = 0; k < 5; ++k) {
            // Five petals at steps of a fifth of a circle, 3.2 from the middle. Each petal is
            // wrapped by itself, so a flower on the tile's edge continues on the other side.
            Wrapped(p, Shape::Circle(c + Polar(3.2f, static_cast<float>(k) * 2 * kPi / 5), 2.4f),
                    petal, 256);
        }
        Wrapped(p, Shape::Circle(c, 1.8f), Color::Hex(0xF2A93B), 256);
    }
    return s;
}

Sprite FieldPlot() {
    Sprite s = Make("field_plot", 256, 256, 0.5f, 0.5f);
    Painter p(s.image);
    const Color soil = Color::Hex(0xB27A4B);
    const Color soilDark = Color::Hex(0x8E5A35);
    const Color rim = Color::Hex(0xD8A66E);
    const Shape plot = Shape::RoundedRect({128, 128}, {118, 118}, 30);
    p.Outlined(plot, rim, Color::Hex(0x6B4430), 4);
    const Shape bed = Shape::RoundedRect({128, 128}, {102, 102}, 22);
    p.Fill(bed, soil);
    // Subtracting the bed moved down by 6 leaves a thin strip along its upper edge, which softened
    // looks like the shadow the rim casts into the bed.
    p.Soft(bed.Subtract(bed.Translate({0, 6})), soilDark.WithAlpha(0.8f), 2);
    for (int row = 0; row < 5; ++row) {
        // Rows are centred at 52, 90, 128, 166 and 204. Each is 24 high, so 14 pixels of soil stay
        // between them, and the shadow 4 lower falls into that gap.
        const float y = 52 + static_cast<float>(row) * 38;
        const Shape ridge = Shape::RoundedRect({128, y}, {92, 12}, 11).Intersect(bed.Grow(-4));
        p.Fill(ridge.Translate({0, 4}), soilDark);
        p.Fill(ridge,
               Painter::Linear({0, y - 12}, soil.Lighter(0.22f), {0, y + 12}, soil.Lighter(0.02f)));
    }
    Random rng(5);
    for (int i = 0; i < 18; ++i) {
        // The range of 40 to 216 keeps the specks on the bed, which spans 26 to 230, and off the
        // rim.
        const Vec2 c{rng.Range(40, 216), rng.Range(40, 216)};
        p.Fill(Shape::Ellipse(c, {rng.Range(2, 4), rng.Range(1.5f, 3)}), soilDark.WithAlpha(0.6f));
    }
    // Grass creeping over the rim at the corners.
    for (Vec2 c : {Vec2{24, 34}, Vec2{234, 42}, Vec2{30, 236}, Vec2{226, 232}, Vec2{128, 26},
                   Vec2{18, 142}}) {
        p.Fill(Tuft(c, 16), kGrassDark);
        p.Fill(Tuft(c + Vec2{-1, -1}, 13), kGrass);
    }
    return s;
}

Sprite FieldSign() {
    Sprite s = Make("field_sign", 192, 160, 0.5f, 0.95f);
    Painter p(s.image);
    Style::GroundShadow(p, {96, 152}, {30, 6});
    Style::Part(p, Shape::RoundedRect({96, 120}, {9, 34}, 4), kWoodDark, 0.15f);
    // The board reaches down to y 110 and the post begins at 86, so drawing the board second hides
    // the post's top. Its face is left empty.
    const Shape board = Shape::RoundedRect({96, 66}, {80, 44}, 14);
    Style::Part(p, board, kWood, 0.12f);
    p.Fill(board.Grow(-9).Outline(1.5f), kWoodDark.WithAlpha(0.35f));
    for (Vec2 c : {Vec2{28, 34}, Vec2{164, 34}, Vec2{28, 98}, Vec2{164, 98}}) {
        p.Fill(Shape::Circle(c, 4), kWoodDark);
    }
    Style::Gloss(p, {50, 36}, {18, 5}, 0.4f, 0);
    return s;
}

Sprite Fence() {
    // Repeats horizontally every 128 pixels.
    Sprite s = Make("fence", 256, 128, 0.5f, 0.92f);
    s.tiling = "x";
    Painter p(s.image);
    p.Soft(Shape::RoundedRect({128, 118}, {140, 5}, 5), Style::kShadow, 4);
    // The rails run from x = -12 to 268, past both edges of the 256-pixel picture. Their rounded
    // ends fall outside it, and neighbouring copies join as one unbroken rail; the shadow above is
    // overlong for the same reason.
    for (float y : {52.0f, 88.0f}) {
        const Shape rail = Shape::RoundedRect({128, y}, {140, 9}, 4);
        Style::Part(p, rail, kWood, 0.14f, {0, -4});
    }
    // The posts are 128 apart, and the first one of the next copy, at 256 + 64 = 320, is again 128
    // after the one at 192. Moving one post alone breaks that rhythm.
    for (float x : {64.0f, 192.0f}) {
        const Shape post =
            Shape::Polygon({{x - 15, 116}, {x - 15, 30}, {x, 12}, {x + 15, 30}, {x + 15, 116}})
                .Grow(2);
        Style::Part(p, post, kWood.Lighter(0.06f), 0.14f);
        p.Fill(Shape::Circle({x, 52}, 3), kWoodDark);
        p.Fill(Shape::Circle({x, 88}, 3), kWoodDark);
    }
    return s;
}

Sprite TreeRound() {
    Sprite s = Make("tree_round", 256, 320, 0.5f, 300.0f / 320.0f);
    Painter p(s.image);
    Style::GroundShadow(p, {128, 300}, {70, 13});
    const Shape trunk = Shape::Polygon({{112, 300}, {116, 200}, {140, 200}, {146, 300}})
                            .Grow(3)
                            .Union(Shape::Tapered({126, 292}, {100, 304}, 8, 5))
                            .Union(Shape::Tapered({134, 292}, {160, 304}, 8, 5));
    Style::Part(p, trunk, Color::Hex(0xA8703F), 0.18f);
    // The discs are joined before painting so that the crown gets one outline with no lines
    // inside. It reaches down to y 226 and covers the top of the trunk, which was painted first.
    const Shape canopy = Shape::Union({Shape::Circle({128, 110}, 84), Shape::Circle({64, 150}, 50),
                                       Shape::Circle({192, 150}, 50), Shape::Circle({100, 180}, 46),
                                       Shape::Circle({156, 180}, 46), Shape::Circle({80, 86}, 46),
                                       Shape::Circle({178, 86}, 46)});
    Style::Part(p, canopy, Painter::Linear({0, 30}, kLeaf.Lighter(0.15f), {0, 220}, kLeaf),
                kLeaf.Darker(0.14f), {-8, -12});
    for (Vec2 c : {Vec2{96, 70}, Vec2{150, 62}, Vec2{62, 128}, Vec2{178, 126}, Vec2{122, 120}}) {
        p.Fill(Shape::Curve(c + Vec2{-14, 4}, c + Vec2{0, -8}, c + Vec2{14, 4}, 3),
               kLeaf.Lighter(0.3f));
    }
    for (Vec2 c : {Vec2{84, 108}, Vec2{160, 96}, Vec2{120, 160}, Vec2{190, 160}, Vec2{62, 172},
                   Vec2{134, 64}}) {
        Style::Part(p, Shape::Circle(c, 11), Color::Hex(0xF0504E), 0.15f);
        // Each fruit is finished, highlight and stem included, before the next one starts, so
        // where two come close the later one lies wholly on top.
        p.Fill(Shape::Circle(c + Vec2{-3, -4}, 3), Style::kWhite.WithAlpha(0.7f));
        p.Fill(Shape::Capsule(c + Vec2{0, -11}, c + Vec2{2, -16}, 1.6f), Color::Hex(0x6B4430));
    }
    return s;
}

Sprite TreePine() {
    Sprite s = Make("tree_pine", 192, 320, 0.5f, 300.0f / 320.0f);
    Painter p(s.image);
    Style::GroundShadow(p, {96, 300}, {52, 11});
    Style::Part(p, Shape::RoundedRect({96, 276}, {14, 26}, 5), Color::Hex(0x9A6438), 0.18f);
    const Color pine = Color::Hex(0x3FA866);
    // Goes from the lowest tier to the highest, so each tier overlaps the one below. Before
    // growing, tier 2 spans y 144 to 254, tier 1 spans 82 to 192 and tier 0 spans 20 to 130: 48
    // pixels of overlap each time. The lowest also hides the top of the trunk.
    for (int tier = 2; tier >= 0; --tier) {
        const float top = 20 + static_cast<float>(tier) * 62;
        const float half = 42 + static_cast<float>(tier) * 17;
        const float bottom = top + 110;
        const Shape t =
            Shape::Polygon({{96, top}, {96 + half, bottom}, {96 - half, bottom}}).Grow(8);
        Style::Part(p, t, Painter::Linear({0, top}, pine.Lighter(0.15f), {0, bottom}, pine),
                    pine.Darker(0.16f), {-8, -8});
        p.Fill(Shape::Curve({96 - half * 0.5f, bottom - 6}, {96 - half * 0.2f, bottom - 14},
                            {96, bottom - 4}, 2.5f),
               pine.Lighter(0.28f));
    }
    return s;
}

Sprite Bush() {
    Sprite s = Make("bush", 192, 128, 0.5f, 0.92f);
    Painter p(s.image);
    Style::GroundShadow(p, {96, 118}, {80, 9});
    // The wide rounded box gives the three discs a level base at y 118, where the shadow lies and
    // close to the pivot at 0.92 * 128.
    const Shape b =
        Shape::Union({Shape::Circle({58, 84}, 34), Shape::Circle({96, 64}, 44),
                      Shape::Circle({138, 82}, 36), Shape::RoundedRect({96, 100}, {76, 18}, 16)});
    Style::Part(p, b, Painter::Linear({0, 20}, kLeaf.Lighter(0.18f), {0, 118}, kLeaf.Darker(0.04f)),
                kLeaf.Darker(0.16f), {-6, -10});
    for (Vec2 c : {Vec2{70, 62}, Vec2{118, 48}, Vec2{150, 80}, Vec2{90, 92}, Vec2{46, 90}}) {
        for (int k = 0; k < 5; ++k) {
            p.Fill(Shape::Circle(c + Polar(4.5f, static_cast<float>(k) * 2 * kPi / 5), 3.6f),
                   Color::Hex(0xFFF6FA));
        }
        p.Fill(Shape::Circle(c, 2.8f), Color::Hex(0xFFC23D));
    }
    return s;
}

Sprite Rock() {
    Sprite s = Make("rock", 128, 96, 0.5f, 0.9f);
    Painter p(s.image);
    Style::GroundShadow(p, {64, 86}, {52, 8});
    const Shape r =
        Shape::Union({Shape::Ellipse({56, 60}, {42, 28}), Shape::Ellipse({86, 68}, {28, 18})});
    Style::Part(p, r, Color::Hex(0xB9BFCB), 0.14f);
    Style::Gloss(p, {42, 46}, {12, 5}, 0.5f, -0.2f);
    return s;
}

Sprite Flowers() {
    Sprite s = Make("flowers", 128, 96, 0.5f, 0.9f);
    Painter p(s.image);
    const Color petals[] = {Color::Hex(0xFF7FA6), Color::Hex(0xFFD84A), Color::Hex(0xB58BFF),
                            Color::Hex(0xFFFFFF)};
    const Vec2 at[] = {{30, 50}, {64, 34}, {98, 52}, {48, 66}, {84, 68}};
    // All stems and leaves go down before any blossom, so a stem cannot cross a neighbour's
    // petals.
    for (int i = 0; i < 5; ++i) {
        const Vec2 c = at[i];
        p.Outlined(Shape::Capsule(c, {c.x, 86}, 2.2f), kGrassDark, Style::kInk, 2);
        p.Outlined(Shape::Ellipse(c + Vec2{6, 18}, {7, 3.5f}).Rotate(c + Vec2{6, 18}, -0.5f), kLeaf,
                   Style::kInk, 2);
    }
    for (int i = 0; i < 5; ++i) {
        const Vec2 c = at[i];
        std::vector<Shape> ring;
        for (int k = 0; k < 5; ++k) {
            // Taking off a quarter turn starts the ring with a petal pointing straight up.
            ring.push_back(
                Shape::Circle(c + Polar(8, static_cast<float>(k) * 2 * kPi / 5 - kPi / 2), 6.5f));
        }
        // There are five flowers and four colours, so the remainder gives the last flower the
        // first colour again.
        p.Outlined(Shape::Union(ring), petals[i % 4], Style::kInk, 3);
        p.Outlined(Shape::Circle(c, 5), Color::Hex(0xFFB13B), Style::kInk, 2);
    }
    return s;
}

Sprite HayBale() {
    Sprite s = Make("hay_bale", 192, 144, 0.5f, 0.92f);
    Painter p(s.image);
    const Color hay = Color::Hex(0xF2CB6B);
    Style::GroundShadow(p, {96, 132}, {78, 9});
    const Shape body = Shape::RoundedRect({110, 80}, {66, 50}, 44);
    Style::Part(p, body, hay, 0.14f);
    for (float y : {50.0f, 80.0f, 110.0f}) {
        p.Fill(Shape::Curve({70, y}, {120, y + 6}, {170, y - 2}, 2).Intersect(body),
               hay.Darker(0.16f));
    }
    // The round end covers the left part of the body and the starts of the straw lines, so it is
    // drawn after them. It reaches x = 102, which leaves the red band at 105 to 115 in view.
    const Shape face = Shape::Ellipse({62, 80}, {40, 50});
    Style::Part(p, face, hay.Lighter(0.08f), 0.1f);
    for (float r : {12.0f, 24.0f, 36.0f}) {
        // The factor 0.8 is the end's own proportion, 40 / 50, so the rings stay parallel to its
        // edge: the outermost is 28.8 by 36.
        p.Fill(Shape::Ellipse({62, 80}, {r * 0.8f, r}).Outline(1.6f), hay.Darker(0.2f));
    }
    p.Fill(Shape::RoundedRect({110, 80}, {5, 50}, 2).Intersect(body), Color::Hex(0xD9534F));
    return s;
}

Sprite Cloud() {
    Sprite s = Make("cloud", 256, 128, 0.5f, 0.5f);
    Painter p(s.image);
    const Shape c =
        Shape::Union({Shape::Circle({80, 76}, 36), Shape::Circle({128, 58}, 46),
                      Shape::Circle({178, 74}, 38), Shape::RoundedRect({128, 94}, {100, 20}, 20)});
    // A pale blue outline takes the place of the ink used on solid things, which keeps the cloud
    // light against the sky.
    p.Outlined(c, Painter::Linear({0, 20}, Style::kWhite, {0, 114}, Color::Hex(0xE6F1FB)),
               Color::Hex(0xC4D8EC), 3);
    p.Shade(c, {0, -8}, Color::Hex(0xD5E5F5));
    return s;
}

Sprite Sky() {
    // The colour changes only from top to bottom, so 16 pixels of width are enough and the copies
    // join sideways without a seam.
    Sprite s = Make("sky", 16, 512, 0.5f, 0.5f);
    s.tiling = "x";
    Painter p(s.image);
    p.Fill(Shape::Everything({0, 0, 16, 512}),
           Painter::Linear({0, 0}, Color::Hex(0x6EC3F2), {0, 512}, Color::Hex(0xE3F5FF)));
    return s;
}

// Lies beyond the far edge of the grass, its top away from the viewer: the grass fades through
// a light haze into the sky's own colour, so no view shows where the ground ends.
Sprite Horizon() {
    Sprite s = Make("horizon", 16, 256, 0.5f, 0.5f);
    s.tiling = "x";
    Painter p(s.image);
    const Color sky = Color::Hex(0x8ECEEB);
    const Color haze = Color::Hex(0xC9E9DC);
    // Both fills use the same haze colour at y 96, so the two gradients meet without a step.
    // Moving that height means changing the rectangle and the gradient end in both lines.
    p.Fill(Shape::Everything({0, 0, 16, 96}), Painter::Linear({0, 0}, sky, {0, 96}, haze));
    p.Fill(Shape::Everything({0, 96, 16, 256}), Painter::Linear({0, 96}, haze, {0, 256}, kGrass));
    return s;
}

Sprite Balloon() {
    // The gift box hangs from the pivot, where the ropes meet.
    Sprite s = Make("balloon", 256, 384, 0.5f, 376.0f / 384.0f);
    Painter p(s.image);
    // The outer ropes keep a quarter of their distance from the middle, ending at x = 122 and 134
    // beside the centre rope at 128. They start at y 250, where the envelope and the ring, painted
    // later, cover their upper ends.
    for (float x : {104.0f, 152.0f}) {
        p.Fill(Shape::Capsule({x, 250}, {128 + (x - 128) * 0.25f, 376}, 2.2f),
               Color::Hex(0x8A5A3A));
    }
    p.Fill(Shape::Capsule({128, 250}, {128, 376}, 2.2f), Color::Hex(0x8A5A3A));
    const Shape top = Shape::Circle({128, 122}, 110);
    const Shape taper = Shape::Polygon({{28, 160}, {228, 160}, {150, 262}, {106, 262}});
    // The smooth union rounds the corner where the disc meets the narrowing skirt, so the outline
    // flows from one into the other.
    const Shape envelope = top.SmoothUnion(taper, 30);
    const Color red = Color::Hex(0xFF5E6C);
    const Color yellow = Color::Hex(0xFFD64F);
    const Color blue = Color::Hex(0x62C4F5);
    p.Outlined(envelope, red, Style::kInk, Style::kOutline);
    // Coloured panels come from ever narrower ellipses laid on top of each other, with half widths
    // 78, 44 and 14, so the widest has to come first. The cut to the envelope makes them meet at
    // its foot.
    p.Fill(envelope.Intersect(Shape::Ellipse({128, 140}, {78, 150})), yellow);
    p.Fill(envelope.Intersect(Shape::Ellipse({128, 140}, {44, 150})), blue);
    p.Fill(envelope.Intersect(Shape::Ellipse({128, 140}, {14, 150})), Style::kWhite);
    p.Shade(envelope, {-10, -12}, Color::Hex(0x2A1A22, 0.16f));
    p.Fill(envelope.Intersect(Shape::Ellipse({128, 140}, {120, 6}).Translate({0, 92})),
           Color::Hex(0xFFFFFF, 0.5f));
    Style::Gloss(p, {76, 62}, {26, 14}, 0.55f);
    Style::Gloss(p, {58, 96}, {7, 5}, 0.5f);
    // The rope ring under the envelope.
    Style::Part(p, Shape::RoundedRect({128, 264}, {26, 8}, 6), Color::Hex(0xC98B55), 0.15f);
    return s;
}

Sprite GiftBox() {
    // Pivot on the bow's knot, where the balloon's ropes hold it.
    Sprite s = Make("gift_box", 192, 192, 0.5f, 40.0f / 192.0f);
    Painter p(s.image);
    const Color box = Color::Hex(0xB06CF0);
    const Color ribbon = Color::Hex(0xFFD23F);
    // Draws the bow's left and right halves with sx as the mirror sign. They come before the lid,
    // which hides the lower ends of the ribbon tails, while the knot goes on after it.
    for (int side = 0; side < 2; ++side) {
        const float sx = side == 0 ? -1.0f : 1.0f;
        const Vec2 c{96 + sx * 26, 34};
        Style::Part(p, Shape::Ellipse(c, {26, 16}).Rotate(c, sx * -0.45f), ribbon, 0.15f);
        p.Fill(Shape::Ellipse(c + Vec2{sx * 4, 0}, {12, 6}).Rotate(c, sx * -0.45f),
               ribbon.Darker(0.25f));
        Style::Part(p, Shape::Tapered({96, 44}, {96 + sx * 30, 72}, 6, 8), ribbon.Darker(0.05f),
                    0.15f);
    }
    const Shape body = Shape::RoundedRect({96, 130}, {66, 50}, 12);
    Style::Part(p, body, box, 0.14f);
    p.Fill(body.Intersect(Shape::RoundedRect({96, 130}, {13, 60}, 1)), ribbon);
    // The shadow under the lid: the strip covers y 76 to 96, but the lid drawn next hides it down
    // to 90, so 6 pixels show on the box.
    p.Fill(body.Intersect(Shape::RoundedRect({96, 86}, {80, 10}, 1)), Color::Hex(0x2A1A22, 0.15f));
    const Shape lid = Shape::RoundedRect({96, 70}, {76, 20}, 10);
    Style::Part(p, lid, box.Lighter(0.08f), 0.12f);
    p.Fill(lid.Intersect(Shape::RoundedRect({96, 70}, {14, 30}, 1)), ribbon);
    Style::Part(p, Shape::Circle({96, 42}, 11), ribbon, 0.12f);
    for (Vec2 c : {Vec2{60, 120}, Vec2{134, 150}, Vec2{62, 162}, Vec2{136, 108}}) {
        p.Fill(Shape::Circle(c, 5), Color::Hex(0xFFFFFF, 0.55f));
    }
    Style::Gloss(p, {48, 64}, {12, 4}, 0.5f, 0);
    return s;
}

Sprite ShopStall() {
    Sprite s = Make("shop", 320, 320, 0.5f, 306.0f / 320.0f);
    Painter p(s.image);
    Style::GroundShadow(p, {160, 304}, {140, 14});
    // Back wall and posts.
    Style::Part(p, Shape::RoundedRect({160, 176}, {118, 66}, 8), Color::Hex(0xC58A57), 0.0f);
    // Gives six plank lines, from y 126 to 236. The counter painted later begins at 214 and hides
    // the lowest ones.
    for (float y = 126; y < 240; y += 22) {
        p.Fill(Shape::Capsule({46, y}, {274, y}, 1.5f), Color::Hex(0xA06C42));
    }
    for (float x : {48.0f, 272.0f}) {
        Style::Part(p, Shape::RoundedRect({x, 190}, {10, 100}, 4), kWoodDark, 0.15f);
    }
    // Counter with produce.
    const Shape counter = Shape::RoundedRect({160, 258}, {130, 44}, 10);
    Style::Part(p, counter, kWood, 0.14f);
    for (float x : {100.0f, 160.0f, 220.0f}) {
        p.Fill(Shape::Capsule({x, 222}, {x, 296}, 1.6f).Intersect(counter),
               kWoodDark.WithAlpha(0.45f));
    }
    p.Outlined(Shape::RoundedRect({160, 216}, {136, 8}, 4), kWoodDark, Style::kInk, 4);
    const Color apple = Color::Hex(0xF0504E);
    for (Vec2 c : {Vec2{70, 198}, Vec2{92, 200}, Vec2{80, 184}, Vec2{104, 188}}) {
        Style::Part(p, Shape::Circle(c, 12), apple, 0.15f, {-3, -4});
        p.Fill(Shape::Circle(c + Vec2{-4, -4}, 3), Style::kWhite.WithAlpha(0.6f));
    }
    for (int i = 0; i < 3; ++i) {
        // The tops are 14 apart and the tips only 12, so the three carrots fan out. The radius
        // goes from 3 at the lower tip b to 9 at a, where the two leaves start.
        const Vec2 a{142.0f + static_cast<float>(i) * 14, 176};
        const Vec2 b{150.0f + static_cast<float>(i) * 12, 210};
        Style::Part(p, Shape::Tapered(b, a, 3, 9), Color::Hex(0xFF9A3C), 0.15f);
        p.Fill(Shape::Tapered(a, a + Vec2{-6, -14}, 3, 1.5f), kLeaf);
        p.Fill(Shape::Tapered(a, a + Vec2{6, -14}, 3, 1.5f), kLeaf);
    }
    for (Vec2 c : {Vec2{226, 196}, Vec2{254, 198}}) {
        Style::Part(p, Shape::Circle(c, 16), Color::Hex(0x9ED763), 0.15f);
        p.Fill(Shape::Curve(c + Vec2{-8, 6}, c + Vec2{0, -10}, c + Vec2{8, 6}, 2),
               Color::Hex(0x6FAF3F));
    }
    // Striped awning with a scalloped edge.
    const Shape roof = Shape::Polygon({{60, 70}, {260, 70}, {300, 128}, {20, 128}}).Grow(4);
    std::vector<Shape> scallops = {roof};
    for (int i = 0; i < 8; ++i) {
        // Eight scallops, 35 apart, span the roof's 280-pixel lower edge from x 20 to 300. A
        // radius of 18, half a pixel over half the spacing, makes neighbours overlap, so no gap
        // opens between them.
        scallops.push_back(Shape::Circle({37.5f + 35.0f * static_cast<float>(i), 130}, 18));
    }
    const Shape awning = Shape::Union(scallops);
    p.Outlined(awning, Color::Hex(0xFFF6EA), Style::kInk, Style::kOutline);
    // Every second of eight bands is painted red. A band widens from 25 at the top to 35 at the
    // bottom, like the roof: for i = 2 it runs from x 110 to 135 at y 60 and from 90 to 125 at y
    // 160. The cut to the awning trims it to roof and scallops.
    for (int i = 0; i < 8; i += 2) {
        const float x0 = 20.0f + 35.0f * static_cast<float>(i);
        const float x1 = x0 + 35.0f;
        const float t0 = 60.0f + 25.0f * static_cast<float>(i);
        const float t1 = t0 + 25.0f;
        const Shape band = Shape::Polygon({{t0, 60}, {t1, 60}, {x1, 160}, {x0, 160}});
        p.Fill(awning.Intersect(band), Color::Hex(0xF25C5C));
    }
    p.Shade(awning, {0, -10}, Color::Hex(0x2A1A22, 0.12f));
    // Blank board on top for the shop's name.
    Style::Part(p, Shape::RoundedRect({160, 40}, {74, 28}, 12), kWood, 0.12f);
    p.Fill(Shape::RoundedRect({160, 40}, {62, 17}, 8).Outline(1.5f), kWoodDark.WithAlpha(0.4f));
    return s;
}

Sprite BuffPost() {
    // A tree stump; a visitor invited to the post stands on the anchor "stand".
    Sprite s = Make("buff_post", 192, 192, 0.5f, 176.0f / 192.0f);
    Painter p(s.image);
    Style::GroundShadow(p, {96, 174}, {70, 11});
    const Color bark = Color::Hex(0xA8703F);
    const Shape roots = Shape::Union({Shape::Tapered({60, 160}, {34, 172}, 12, 6),
                                      Shape::Tapered({132, 160}, {160, 172}, 12, 6),
                                      Shape::Tapered({96, 164}, {100, 178}, 12, 6)});
    // Roots come before the trunk so that it covers where they join.
    Style::Part(p, roots, bark, 0.15f);
    const Shape body =
        Shape::RoundedRect({96, 122}, {56, 44}, 14).Union(Shape::Ellipse({96, 160}, {56, 12}));
    Style::Part(p, body, bark, 0.16f);
    for (float x : {62.0f, 84.0f, 108.0f, 130.0f}) {
        p.Fill(Shape::Curve({x, 96}, {x + 4, 130}, {x - 2, 164}, 2).Intersect(body),
               bark.Darker(0.22f));
    }
    // The cut face lies over the upper ends of the bark lines, which start at y 96, inside this
    // ellipse. The rings below use 0.36 to match its proportion, 20 / 56.
    const Shape top = Shape::Ellipse({96, 84}, {56, 20});
    p.Outlined(top, Color::Hex(0xF2CF97), Style::kInk, 4);
    for (float r : {14.0f, 28.0f, 42.0f}) {
        p.Fill(Shape::Ellipse({96, 84}, {r, r * 0.36f}).Outline(1.4f), Color::Hex(0xC99A62));
    }
    p.Fill(Tuft({40, 176}, 16), kGrassDark);
    p.Fill(Tuft({154, 178}, 14), kGrassDark);
    // In picture pixels, and the same point as the centre of the cut face, so both have to move
    // together for a visitor to stand on the wood.
    s.anchors.push_back({"stand", 96, 84, 1.0f});
    return s;
}

Sprite BuffRing() {
    // Lies on the ground around the post; glows gold.
    Sprite s = Make("buff_ring", 256, 128, 0.5f, 0.5f);
    Painter p(s.image);
    const Shape ring = Shape::Ellipse({128, 64}, {104, 40}).Outline(6);
    // Three layers from soft to sharp make the glow: a faint wide pool of light, a blurred band,
    // and a thin bright line on top.
    p.Soft(Shape::Ellipse({128, 64}, {100, 38}), Color::Hex(0xFFE27A, 0.25f), 18);
    p.Soft(ring, Color::Hex(0xFFD23F, 0.8f), 6);
    p.Fill(Shape::Ellipse({128, 64}, {104, 40}).Outline(2), Color::Hex(0xFFF8D0));
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 2 * kPi / 6 + 0.3f;
        // Uses the ring's own radii, 104 and 40, so the stars sit on the line. With the offset of
        // 0.3 the first lands at about (227, 76), slightly off the ring's rightmost point.
        const Vec2 c = Vec2{128, 64} + Vec2{std::cos(a) * 104, std::sin(a) * 40};
        p.Fill(Shape::Star(c, 9, 3, 4), Color::Hex(0xFFFBE0));
    }
    return s;
}

}  // namespace

// Plans one sprite per function in the list, eighteen in all. The functions need no arguments, so
// they serve directly as recipes, and a new drawing joins the book only once its function is added
// here.
void WorldArt::AddTo(SpriteBook& book) {
    for (Sprite (*make)() :
         {GroundGrass, FieldPlot, FieldSign, Fence, TreeRound, TreePine, Bush, Rock, Flowers,
          HayBale, Cloud, Sky, Horizon, Balloon, GiftBox, ShopStall, BuffPost, BuffRing}) {
        book.Plan(make);
    }
}

}  // namespace assetgen
