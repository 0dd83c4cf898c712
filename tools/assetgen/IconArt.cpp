/*
 * Draws the interface icons and the buff icons and registers them with the sprite book. Each
 * function creates its own square image, paints in pixel coordinates with y down, and returns the
 * sprite. Paint order is depth order: later calls cover earlier ones, and many joins are hidden
 * that way. Coin and Seed are scalable motifs that take a centre and a size. AddTo plans the
 * functions and names the buff set.
 */
#include "assetgen/IconArt.h"

#include <string>
#include <vector>

#include "assetgen/Style.h"

namespace assetgen {

namespace {

constexpr Color kGold = Color::Hex(0xFFC93C);
constexpr Color kGoldDark = Color::Hex(0xE29A1B);
constexpr Color kGreen = Color::Hex(0x5CC753);
constexpr Color kRed = Color::Hex(0xFF5257);
constexpr Color kBlue = Color::Hex(0x4FA9F2);
constexpr Color kSilver = Color::Hex(0xC7D0DC);
constexpr Color kBrown = Color::Hex(0xC8864A);
constexpr float kInkW = 5.0f;

// Buff icons use this helper too, so they share the group "icon". The pivot keeps the Sprite
// default unless the caller sets it afterwards.
Sprite Make(const std::string& name, int size = 128) {
    Sprite s;
    s.name = name;
    s.group = "icon";
    s.image = Image(size, size);
    return s;
}

// Everything scales with r except the outline width. The dark disc, drawn first and a tenth of r
// lower, shows below the face as the coin's thickness.
void Coin(Painter& p, Vec2 c, float r) {
    p.Outlined(Shape::Circle(c + Vec2{0, r * 0.1f}, r), kGoldDark, Style::kInk, kInkW);
    const Shape face = Shape::Circle(c, r);
    p.Fill(face, Painter::Linear(c - Vec2{0, r}, kGold.Lighter(0.25f), c + Vec2{0, r}, kGold));
    p.Stroke(Shape::Circle(c, r * 0.74f), kGoldDark, r * 0.07f);
    p.Fill(Shape::Star(c, r * 0.48f, r * 0.22f, 5).Grow(r * 0.04f), kGoldDark);
    // The light star is smaller and slightly higher than the dark one beneath it, leaving a dark
    // edge that makes it look raised.
    p.Fill(Shape::Star(c - Vec2{0, r * 0.04f}, r * 0.44f, r * 0.2f, 5), kGold.Lighter(0.35f));
    Style::Gloss(p, c + Vec2{-r * 0.42f, -r * 0.5f}, {r * 0.22f, r * 0.11f}, 0.7f);
}

Sprite IconCoin() {
    Sprite s = Make("icon_coin");
    Painter p(s.image);
    // The centre sits above the middle to leave room for the rim: before the outline the coin
    // spans y = 8 to 60 + 5.2 + 52 = 117.2.
    Coin(p, {64, 60}, 52);
    return s;
}

// Offsets and sizes scale with k, but the stem's outline stays at 4. The body is painted after the
// stem and leaves, so it hides the stem's lower end. It reaches 42 * k below c, which callers need
// to allow for when placing it.
void Seed(Painter& p, Vec2 c, float k) {
    // Rotating about the leaf's own centre tilts it without moving it; the other leaf does the
    // same.
    const Shape leafL = Shape::Ellipse(c + Vec2{-13, -38} * k, Vec2{15, 8} * k)
                            .Rotate(c + Vec2{-13, -38} * k, 0.5f);
    const Shape leafR =
        Shape::Ellipse(c + Vec2{14, -44} * k, Vec2{17, 9} * k).Rotate(c + Vec2{14, -44} * k, -0.6f);
    p.Outlined(
        Shape::Curve(c + Vec2{0, -18} * k, c + Vec2{-2, -30} * k, c + Vec2{2, -40} * k, 3 * k),
        kGreen, Style::kInk, 4);
    Style::Part(p, leafL, kGreen, 0.15f);
    Style::Part(p, leafR, kGreen, 0.15f);
    const Shape seed = Shape::Ellipse(c + Vec2{0, 6} * k, Vec2{30, 36} * k)
                           .SmoothUnion(Shape::Circle(c + Vec2{0, -20} * k, 12 * k), 20 * k);
    Style::Part(p, seed, kBrown, 0.16f);
    p.Fill(
        Shape::Curve(c + Vec2{-4, -14} * k, c + Vec2{-12, 8} * k, c + Vec2{-4, 30} * k, 2.2f * k),
        kBrown.Darker(0.25f));
    Style::Gloss(p, c + Vec2{-12, -4} * k, Vec2{6, 10} * k, 0.5f, 0.2f);
}

Sprite IconSeed() {
    Sprite s = Make("icon_seed");
    Painter p(s.image);
    Seed(p, {64, 72}, 1.05f);
    return s;
}

Sprite IconLock() {
    Sprite s = Make("icon_lock");
    Painter p(s.image);
    // Only the upper part of the ring is kept. The two capsules continue its ends downwards at x =
    // 64 - 26 = 38 and 64 + 26 = 90, so changing the ring's radius means moving both legs.
    const Shape shackle = Shape::Ring({64, 50}, 26, 8)
                              .Intersect(Shape::HalfPlane({64, 56}, {0, 1}, {0, 0, 128, 128}))
                              .Union(Shape::Capsule({38, 50}, {38, 66}, 8))
                              .Union(Shape::Capsule({90, 50}, {90, 66}, 8));
    Style::Part(p, shackle, kSilver, 0.15f);
    // The body starts at y = 54 and is painted after the shackle, so it covers the ends of the
    // legs at y = 66.
    const Shape body = Shape::RoundedRect({64, 86}, {42, 32}, 10);
    Style::Part(p, body, kGold, 0.16f);
    p.Fill(Shape::Circle({64, 80}, 8).Union(Shape::Tapered({64, 82}, {64, 100}, 4, 5)),
           Style::kInk);
    Style::Gloss(p, {38, 68}, {8, 4}, 0.6f, 0);
    return s;
}

Sprite IconTick() {
    Sprite s = Make("icon_tick");
    Painter p(s.image);
    const Shape tick = Shape::Polyline({{24, 66}, {52, 94}, {106, 34}}, 11);
    p.Outlined(tick, kGreen, Style::kInk, kInkW);
    // The highlight follows the tick's path a few pixels higher and much thinner, so it stays
    // inside the green stroke.
    p.Fill(Shape::Polyline({{26, 62}, {52, 88}, {104, 30}}, 3), kGreen.Lighter(0.35f));
    return s;
}

Sprite RedDot() {
    Sprite s = Make("red_dot", 48);
    Painter p(s.image);
    p.Outlined(Shape::Circle({24, 24}, 15), kRed, Style::kWhite, 4);
    // This thin ring runs around the white rim and keeps its edge visible on a white background.
    p.Stroke(Shape::Circle({24, 24}, 19.5f), Style::kInk.WithAlpha(0.6f), 1.5f);
    Style::Gloss(p, {19, 18}, {5, 3}, 0.7f);
    return s;
}

Sprite IconClose() {
    Sprite s = Make("icon_close");
    Painter p(s.image);
    const Shape disc = Shape::Circle({64, 64}, 50);
    Style::Part(p, disc, kRed, 0.15f);
    const Shape x =
        Shape::Capsule({44, 44}, {84, 84}, 8).Union(Shape::Capsule({84, 44}, {44, 84}, 8));
    p.Fill(x, Style::kWhite);
    Style::Gloss(p, {44, 34}, {12, 6}, 0.5f);
    return s;
}

Sprite IconArrowUp() {
    Sprite s = Make("icon_arrow_up");
    Painter p(s.image);
    const Shape arrow =
        Shape::Polygon({{64, 14}, {112, 64}, {84, 64}, {84, 112}, {44, 112}, {44, 64}, {16, 64}})
            .Grow(2);
    Style::Part(p, arrow, Painter::Linear({0, 14}, kGreen.Lighter(0.2f), {0, 112}, kGreen),
                kGreen.Darker(0.15f));
    Style::Gloss(p, {52, 50}, {8, 14}, 0.45f, 0.6f);
    return s;
}

Sprite IconCamera() {
    Sprite s = Make("icon_camera");
    Painter p(s.image);
    // The bump reaches down to y = 42 and the body starts at 36; painting the body second hides
    // the join.
    Style::Part(p, Shape::RoundedRect({44, 34}, {14, 8}, 4), Color::Hex(0x5C6B82), 0.1f);
    const Shape body = Shape::RoundedRect({64, 72}, {52, 36}, 12);
    Style::Part(p, body, Color::Hex(0x7C8DA6), 0.15f);
    p.Outlined(Shape::Circle({64, 72}, 24), Color::Hex(0x3E4A5E), Style::kInk, 3);
    p.Fill(Shape::Circle({64, 72}, 15), Color::Hex(0x89D3FF));
    p.Fill(Shape::Circle({58, 66}, 5), Style::kWhite.WithAlpha(0.8f));
    p.Fill(Shape::Circle({98, 52}, 5), kGold);
    return s;
}

Sprite IconShop() {
    Sprite s = Make("icon_shop");
    Painter p(s.image);
    // The handle is a ring cut just below its middle. The basket, painted next, covers the cut
    // ends.
    p.Outlined(Shape::Ring({64, 56}, 30, 5)
                   .Intersect(Shape::HalfPlane({64, 60}, {0, 1}, {0, 0, 128, 128})),
               kBrown.Darker(0.1f), Style::kInk, 4);
    const Shape basket = Shape::Polygon({{14, 56}, {114, 56}, {98, 112}, {30, 112}}).Grow(4);
    Style::Part(p, basket, Color::Hex(0xE9B16D), 0.15f);
    for (float x : {40.0f, 64.0f, 88.0f}) {
        // Each slat's lower end moves a fifth of its offset towards the middle, following the
        // basket's taper: x = 40 ends at 44.8 and x = 88 at 83.2. The intersection trims anything
        // outside the basket.
        p.Fill(Shape::Capsule({x, 62}, {x + (x - 64) * -0.2f, 108}, 2.2f).Intersect(basket),
               kBrown.Darker(0.15f));
    }
    p.Fill(Shape::RoundedRect({64, 80}, {60, 3}, 2).Intersect(basket), kBrown.Darker(0.15f));
    // The two round fruits are painted after the basket, so they overlap its rim.
    Style::Part(p, Shape::Circle({46, 50}, 12), kRed, 0.15f);
    Style::Part(p, Shape::Circle({76, 46}, 13), kGreen, 0.15f);
    return s;
}

Sprite IconVideo() {
    Sprite s = Make("icon_video");
    Painter p(s.image);
    const Shape screen = Shape::RoundedRect({64, 64}, {52, 40}, 14);
    Style::Part(p, screen,
                Painter::Linear({0, 24}, Color::Hex(0xFF8A4C), {0, 104}, Color::Hex(0xFF5E4C)),
                Color::Hex(0xE0483A));
    // The triangle's corners average to x = (52 + 88 + 52) / 3 = 64, so its visual weight is
    // centred although its box is not.
    p.Fill(Shape::Polygon({{52, 44}, {88, 64}, {52, 84}}).Grow(4), Style::kWhite);
    Style::Gloss(p, {34, 38}, {10, 4}, 0.5f, 0);
    return s;
}

Sprite IconBolt() {
    Sprite s = Make("icon_bolt");
    Painter p(s.image);
    const Shape bolt =
        Shape::Polygon({{74, 8}, {30, 72}, {60, 72}, {50, 120}, {98, 52}, {68, 52}}).Grow(2);
    Style::Part(p, bolt, kGold, 0.15f);
    return s;
}

Sprite IconBulb() {
    Sprite s = Make("icon_bulb");
    Painter p(s.image);
    p.Soft(Shape::Circle({64, 52}, 44), Color::Hex(0xFFF0A0, 0.5f), 10);
    // The socket is painted before the glass, so the bulb's neck overlaps its top.
    Style::Part(p, Shape::RoundedRect({64, 100}, {16, 12}, 5), kSilver, 0.15f);
    const Shape glass =
        Shape::Circle({64, 52}, 34).SmoothUnion(Shape::RoundedRect({64, 86}, {16, 8}, 4), 14);
    Style::Part(p, glass, Color::Hex(0xFFE066), 0.12f);
    p.Fill(Shape::Polyline({{54, 84}, {58, 66}, {64, 74}, {70, 66}, {74, 84}}, 2.2f), kGoldDark);
    Style::Gloss(p, {50, 36}, {10, 6}, 0.7f);
    return s;
}

Sprite IconSack() {
    Sprite s = Make("icon_sack");
    Painter p(s.image);
    const Color cloth = Color::Hex(0xE3C48E);
    const Shape sack = Shape::Ellipse({64, 82}, {44, 38})
                           .SmoothUnion(Shape::RoundedRect({64, 44}, {18, 12}, 6), 20);
    Style::Part(p, sack, cloth, 0.15f);
    // The band crosses the neck of the sack, and the ellipse after it forms the gathered cloth
    // above the tie.
    p.Outlined(Shape::RoundedRect({64, 38}, {24, 5}, 4), Color::Hex(0xD9534F), Style::kInk, 3);
    Style::Part(p, Shape::Ellipse({64, 24}, {16, 9}), cloth, 0.1f);
    // At 0.55 the seed's body is 33 wide and ends near y = 115, inside the sack's lower edge at
    // 120.
    Seed(p, {64, 92}, 0.55f);
    return s;
}

Sprite IconHand() {
    // The tutorial's pointing finger; the pivot is the fingertip.
    Sprite s = Make("icon_hand");
    // This painter maps a drawing point to 10 + 0.9 times its coordinates; the pivot below has to
    // repeat the same mapping.
    Painter p(s.image, 0.9f, {10, 10});
    const Color glove = Color::Hex(0xFFFFFF);
    const Shape hand = Shape::Union(
        {Shape::Capsule({52, 14}, {52, 62}, 11), Shape::RoundedRect({66, 84}, {30, 30}, 14),
         Shape::Capsule({74, 56}, {74, 70}, 10), Shape::Capsule({92, 60}, {92, 74}, 9),
         Shape::Capsule({38, 78}, {26, 62}, 9)});
    Style::Part(p, hand.Rotate({52, 14}, -0.25f), glove, 0.12f);
    // The cuff needs the same rotation about the same point as the hand, or the two would come
    // apart.
    p.Fill(Shape::RoundedRect({66, 116}, {24, 6}, 4).Rotate({52, 14}, -0.25f),
           Color::Hex(0x4FA9F2));
    // The finger's top starts at (52, 3), 11 above the rotation centre. Turning by -0.25 radians
    // moves it to 52 - 11 * sin(0.25) = 49.3 and 14 - 11 * cos(0.25) = 3.3. Changing the finger,
    // the angle or the painter's mapping means working these numbers out again.
    s.pivotX = (10.0f + 49.3f * 0.9f) / 128.0f;  // the fingertip
    s.pivotY = (10.0f + 3.3f * 0.9f) / 128.0f;
    return s;
}

Sprite IconGear() {
    // The settings button: a cog of eight teeth around a hole.
    Sprite s = Make("icon_gear");
    Painter p(s.image);
    const Vec2 c{64, 64};
    std::vector<Shape> teeth;
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4.0f;
        // Each tooth is turned by its own angle about its own centre, so its long side points
        // outwards. It spans 29 to 51 from the middle and therefore overlaps the disc of radius
        // 38.
        teeth.push_back(
            Shape::RoundedRect(c + Polar(40, a), {11, 9}, 3).Rotate(c + Polar(40, a), a));
    }
    // The hole is cut after the disc and teeth are joined, so it goes through the finished cog.
    const Shape cog =
        Shape::Circle(c, 38).Union(Shape::Union(teeth)).Subtract(Shape::Circle(c, 15));
    Style::Part(p, cog, Painter::Linear({0, 12}, kSilver.Lighter(0.2f), {0, 116}, kSilver),
                kSilver.Darker(0.25f));
    p.Stroke(Shape::Circle(c, 27), kSilver.Darker(0.2f), 2.5f);
    Style::Gloss(p, {46, 40}, {10, 5}, 0.6f);
    return s;
}

// ---- Buff icons, in BuffType order. ----

Sprite BuffAuto() {
    Sprite s = Make("buff_auto");
    Painter p(s.image);
    const Vec2 centre{64, 64};
    const float r = 36;
    for (int k = 0; k < 2; ++k) {
        // The two arrows start half a turn apart. Each sweeps pi - 0.9, about 128 degrees, which
        // leaves gaps of 0.9 radians for the heads.
        const float a0 = static_cast<float>(k) * kPi + 0.45f;
        const float a1 = a0 + kPi - 0.9f;
        std::vector<Vec2> wedge = {centre};
        for (int i = 0; i <= 12; ++i) {
            // The wedge reaches 90 from the centre, well past the ring's outer edge at 44, so its
            // straight outer sides do not cut into the arc.
            wedge.push_back(centre + Polar(90, Lerp(a0, a1, static_cast<float>(i) / 12.0f)));
        }
        const Shape arc = Shape::Ring(centre, r, 8).Intersect(Shape::Polygon(wedge));
        const Vec2 end = centre + Polar(r, a1);
        const Vec2 radial = Polar(1, a1);
        // A quarter turn from the radius, in the direction of growing angle, so the head points
        // the way the arc runs.
        const Vec2 tangent{-radial.y, radial.x};
        const Shape head =
            Shape::Polygon({end + radial * 17, end + tangent * 24, end - radial * 17}).Grow(2);
        p.Outlined(arc.Union(head), kGreen, Style::kInk, kInkW);
    }
    Style::Part(p, Shape::Circle(centre, 11), kGold, 0.15f);
    return s;
}

Sprite BuffProfit() {
    Sprite s = Make("buff_profit");
    Painter p(s.image);
    for (int i = 2; i >= 0; --i) {
        const Vec2 c{50, 96.0f - static_cast<float>(i) * 16};
        const Shape coin = Shape::Ellipse(c, {36, 14});
        // A dark ellipse 5 pixels lower is painted before the face and shows beneath it as the
        // coin's edge.
        p.Outlined(Shape::Ellipse(c + Vec2{0, 5}, {36, 14}), kGoldDark, Style::kInk, 4);
        p.Outlined(coin, kGold, Style::kInk, 4);
        p.Fill(Shape::Ellipse(c, {24, 8}).Outline(1.5f), kGoldDark);
    }
    const Shape arrow =
        Shape::Polygon({{96, 18}, {116, 42}, {104, 42}, {104, 76}, {88, 76}, {88, 42}, {76, 42}})
            .Grow(2);
    Style::Part(p, arrow, kGreen, 0.15f);
    return s;
}

Sprite BuffSeedPer() {
    Sprite s = Make("buff_seedper");
    Painter p(s.image);
    // The seed sits left of and below the middle to make room for the plus sign in the upper
    // right.
    Seed(p, {54, 78}, 1.0f);
    const Shape plus =
        Shape::RoundedRect({100, 34}, {18, 6}, 3).Union(Shape::RoundedRect({100, 34}, {6, 18}, 3));
    p.Outlined(plus, kGold, Style::kInk, 4);
    return s;
}

Sprite BuffHalfTime() {
    Sprite s = Make("buff_halftime");
    Painter p(s.image);
    const Shape face = Shape::Circle({64, 66}, 48);
    // Painted before the face, which covers the button's lower edge where the two meet.
    Style::Part(p, Shape::RoundedRect({64, 14}, {12, 7}, 3), kRed, 0.1f);
    Style::Part(p, face, Style::kWhite, 0.08f);
    // Colours the right half of the face. Shrinking the disc by 6 first leaves a white margin
    // inside the outline.
    p.Fill(face.Grow(-6)
               .Intersect(Shape::HalfPlane({64, 66}, {-1, 0}, {0, 0, 128, 128}))
               .Intersect(Shape::HalfPlane({64, 66}, {0, -1}, {0, 0, 128, 128})
                              .Union(Shape::HalfPlane({64, 66}, {-1, 0}, {64, 0, 128, 128}))),
           Color::Hex(0x9BE38F));
    for (int i = 0; i < 12; ++i) {
        // Twelve marks stand 30 degrees apart, running from 36 to 40 from the centre.
        const Vec2 d = Polar(1, static_cast<float>(i) * kPi / 6);
        p.Fill(Shape::Capsule(Vec2{64, 66} + d * 36, Vec2{64, 66} + d * 40, 2),
               Style::kInk.WithAlpha(0.7f));
    }
    // The hands point to twelve and three. They come after the green fill and marks, and the red
    // hub comes last to cover where they meet.
    p.Fill(Shape::Capsule({64, 66}, {64, 38}, 4), Style::kInk);
    p.Fill(Shape::Capsule({64, 66}, {84, 66}, 4), Style::kInk);
    p.Fill(Shape::Circle({64, 66}, 6), kRed);
    return s;
}

Sprite BuffDiscount() {
    Sprite s = Make("buff_discount");
    Painter p(s.image);
    // The hole is cut before the turn so that it moves with the tag. The white arrow below repeats
    // the same rotation and shift, in the same order; changing one without the other would push it
    // off the tag.
    const Shape tag = Shape::Polygon({{36, 16}, {92, 16}, {92, 80}, {64, 108}, {36, 80}})
                          .Grow(4)
                          .Subtract(Shape::Circle({64, 32}, 7))
                          .Rotate({64, 62}, 0.45f)
                          .Translate({2, 6});
    Style::Part(p, tag, kRed, 0.15f);
    const Shape arrow =
        Shape::Polygon({{64, 98}, {84, 76}, {71, 76}, {71, 50}, {57, 50}, {57, 76}, {44, 76}});
    p.Fill(arrow.Grow(1).Rotate({64, 62}, 0.45f).Translate({2, 6}), Style::kWhite);
    return s;
}

Sprite BuffGetSeed() {
    Sprite s = Make("buff_getseed");
    Painter p(s.image);
    const Color pad = Color::Hex(0xFF9CB6);
    Style::Part(p, Shape::Ellipse({64, 84}, {30, 26}), pad, 0.15f);
    // Four toes mirrored about x = 64 (28 with 100, 50 with 78) complete a paw print around the
    // large pad.
    for (Vec2 c : {Vec2{28, 56}, Vec2{50, 34}, Vec2{78, 34}, Vec2{100, 56}}) {
        Style::Part(p, Shape::Ellipse(c, {12, 15}), pad, 0.15f);
    }
    Style::Gloss(p, {54, 74}, {8, 5}, 0.55f);
    return s;
}

}  // namespace

// Passes the functions themselves to the book instead of finished sprites, so each must take no
// arguments and return a Sprite. A new icon has to be added to one of these lists to be
// registered.
void IconArt::AddTo(SpriteBook& book) {
    for (Sprite (*make)() :
         {IconCoin, IconSeed, IconLock, IconTick, RedDot, IconClose, IconArrowUp, IconCamera,
          IconShop, IconVideo, IconBolt, IconBulb, IconSack, IconHand, IconGear}) {
        book.Plan(make);
    }
    for (Sprite (*make)() :
         {BuffAuto, BuffProfit, BuffSeedPer, BuffHalfTime, BuffDiscount, BuffGetSeed}) {
        book.Plan(make);
    }
    // The set refers to sprites by name, so these strings must match those given to Make, and
    // their order must stay in step with BuffType.
    book.AddSet("buff_icons", {"buff_auto", "buff_profit", "buff_seedper", "buff_halftime",
                               "buff_discount", "buff_getseed"});
}

}  // namespace assetgen
