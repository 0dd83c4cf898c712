/*
 * Draws nine front-facing animals, each in an idle and a happy pose, and plans the eighteen
 * pictures with the sprite book, along with two sets that name them. Draw picks a figure function
 * from a table by index, paints the ground shadow, then runs the function through a painter that
 * is shifted up for the jump. Figures are built back to front, so a later shape hides the inner
 * ends of earlier ones, and they lean on common helpers for faces and limbs. Coordinates are fixed
 * to the 256-unit canvas with y growing downwards; most paired parts are given for the left and
 * mirrored.
 */
#include "assetgen/AnimalArt.h"

#include <string>

#include "assetgen/Style.h"

namespace assetgen {

namespace {

// The y of the ground line, used for the shadow, the length of the legs and the sprite's pivot, so
// these move together. Figures that do not call Legs place their feet with their own numbers,
// which would have to be moved by hand.
constexpr float kGround = 238.0f;
// How far a happy animal rises: its painter is shifted by this much while the shadow stays put.
constexpr float kLift = 18.0f;

struct Pose {
    // Chooses the raised limbs, arched eyes and open mouth. The lift off the ground is added by
    // Draw, so a figure must not add it again.
    bool happy = false;
};

// Reflects a point about the vertical centre line x = 128, so 100 becomes 156. The canvas width is
// written out here and must follow AnimalArt::kSize if that changes. Only points are mirrored; a
// caller that also rotates has to negate the angle itself.
Vec2 Mirror(Vec2 v) {
    return {256.0f - v.x, v.y};
}

void Eyes(Painter& p, Vec2 left, float s, bool happy, Color ink = Style::kInk) {
    for (Vec2 c : {left, Mirror(left)}) {
        if (happy) {
            // Closed, laughing eyes: the middle point lies 1.2 s above the centre and the ends
            // 0.45 s below it, which bends the line into an arch.
            p.Fill(Shape::Curve(c + Vec2{-s, s * 0.45f}, c + Vec2{0, -s * 1.2f},
                                c + Vec2{s, s * 0.45f}, s * 0.27f),
                   ink);
        } else {
            p.Fill(Shape::Ellipse(c, {s * 0.8f, s}), ink);
            // The highlights keep the same offset in both eyes instead of being mirrored, so the
            // light seems to come from one side. With s = 10 the large one sits 2.5 left and 3.8
            // up, the small one 3.2 right and 3.8 down.
            p.Fill(Shape::Circle(c + Vec2{-s * 0.25f, -s * 0.38f}, s * 0.36f), Style::kWhite);
            p.Fill(Shape::Circle(c + Vec2{s * 0.32f, s * 0.38f}, s * 0.16f), Style::kWhite);
        }
    }
}

void Cheeks(Painter& p, Vec2 left, Vec2 radii, bool happy) {
    const Color c = happy ? Style::kCheek.WithAlpha(0.65f) : Style::kCheek;
    for (Vec2 at : {left, Mirror(left)}) {
        p.Soft(Shape::Ellipse(at, radii), c, 3.0f);
    }
}

// A small smile; open with a tongue when happy.
void Mouth(Painter& p, Vec2 c, float w, bool happy) {
    if (happy) {
        // An ellipse cut off at c.y, keeping the part below, gives a straight upper lip. With w =
        // 7 the opening reaches 8.05 below c (0.2 w + 0.95 w).
        const Shape open =
            Shape::Ellipse(c + Vec2{0, w * 0.2f}, {w, w * 0.95f})
                .Intersect(Shape::HalfPlane(c, {0, -1}, Rect::Around(c, {w * 2, w * 2})));
        p.Outlined(open, Color::Hex(0x7A2E3E), Style::kInk, 2.5f);
        // The tongue's circle reaches 1.6 w below c, past the opening's 1.15 w, so it is clipped
        // to `open`. It has to be painted after the mouth's fill, which would cover it.
        p.Fill(Shape::Circle(c + Vec2{0, w * 1.05f}, w * 0.55f).Intersect(open),
               Color::Hex(0xFF7F93));
    } else {
        p.Fill(Shape::Curve(c + Vec2{-w, -w * 0.15f}, c + Vec2{0, w * 0.9f},
                            c + Vec2{w, -w * 0.15f}, 2.2f),
               Style::kInk);
    }
}

// The "ω" mouth of rabbits, cats and pandas.
void CatMouth(Painter& p, Vec2 c, float w, bool happy) {
    if (happy) {
        // One open mouth replaces the two curves, slightly lower and narrower: w = 9 gives Mouth a
        // centre 3.6 further down and a half-width of 8.1.
        Mouth(p, c + Vec2{0, w * 0.4f}, w * 0.9f, true);
        return;
    }
    // Both strokes start at c and run out to the sides, so c is the point right under the nose,
    // not the middle of the mouth.
    p.Fill(Shape::Curve(c, c + Vec2{-w * 0.1f, w * 0.9f}, c + Vec2{-w, w * 0.5f}, 2.2f),
           Style::kInk);
    p.Fill(Shape::Curve(c, c + Vec2{w * 0.1f, w * 0.9f}, c + Vec2{w, w * 0.5f}, 2.2f), Style::kInk);
}

// Two front legs, shortened when the animal jumps; hooves are the darker bottom.
void Legs(Painter& p, Color fur, Color hoof, float halfWidth, bool happy, float top = 200) {
    // Feet end 2 above the ground line when standing and 10 above it in a jump, before Draw adds
    // its lift. With `top` at 200 the legs are 36 and 28 long.
    const float bottom = happy ? kGround - 10 : kGround - 2;
    const float hy = (top + bottom) / 2;
    const Vec2 half{halfWidth, (bottom - top) / 2};
    for (float x : {104.0f, 152.0f}) {
        const Shape leg = Shape::RoundedRect({x, hy}, half, halfWidth * 0.8f);
        Style::Part(p, leg, fur, 0.18f);
        // A hoof colour with zero alpha leaves the leg in a single colour.
        if (hoof.a > 0) {
            // Cutting the leg's own shape with a half plane lets the hoof follow the rounded
            // corners; it takes up the lowest 11 units.
            const Shape h =
                leg.Intersect(Shape::HalfPlane({x, bottom - 11}, {0, -1}, leg.Bounds()));
            p.Fill(h, hoof);
        }
    }
}

// Each ear turns about its own centre, and the right one takes the negated angle because a
// reflection reverses the sense of rotation. Callers draw the ears before the head, which then
// covers their inner ends.
void Ears(Painter& p, Vec2 left, Vec2 radii, float angle, Color fur, Color inner) {
    for (int side = 0; side < 2; ++side) {
        const Vec2 c = side == 0 ? left : Mirror(left);
        const float a = side == 0 ? angle : -angle;
        const Shape ear = Shape::Ellipse(c, radii).Rotate(c, a);
        Style::Part(p, ear, fur, 0.12f);
        if (inner.a > 0) {
            // Sharing the ear's centre and angle keeps the patch inside it at any tilt; zero alpha
            // leaves the patch out.
            p.Fill(Shape::Ellipse(c, radii * 0.55f).Rotate(c, a), inner);
        }
    }
}

void Nostrils(Painter& p, Vec2 left, Color c) {
    for (Vec2 at : {left, Mirror(left)}) {
        p.Fill(Shape::Ellipse(at, {3.6f, 5.2f}), c);
    }
}

// One ball of radius 80 about (128, 152) serves as both head and belly. Feet, tuft and wings are
// painted before it so that it covers their inner ends, and the face goes on last.
void Chick(Painter& p, const Pose& pose) {
    const Color yellow = Color::Hex(0xFFD84A);
    const Color orange = Color::Hex(0xFF9A3C);
    // Feet under the ball.
    for (float x : {108.0f, 148.0f}) {
        const float y = pose.happy ? 222.0f : 230.0f;
        // United first, so that the outline runs once round the whole foot instead of crossing it
        // where the toes meet.
        Shape foot = Shape::Union({Shape::Capsule({x, y - 16}, {x, y}, 4.5f),
                                   Shape::Capsule({x, y}, {x - 11, y + 5}, 4.5f),
                                   Shape::Capsule({x, y}, {x + 11, y + 5}, 4.5f),
                                   Shape::Capsule({x, y}, {x, y + 7}, 4.5f)});
        p.Outlined(foot, orange, Style::kInk, 3.5f);
    }
    // Tuft.
    const Shape tuft = Shape::Union({Shape::Tapered({124, 78}, {110, 52}, 9, 5),
                                     Shape::Tapered({128, 78}, {130, 42}, 10, 5),
                                     Shape::Tapered({132, 78}, {148, 54}, 9, 5)});
    Style::Part(p, tuft, yellow, 0.1f);
    // Wings behind the body, raised when happy.
    for (int side = 0; side < 2; ++side) {
        // The wing centres lie near the ball's edge, 77 from its middle when idle and 87 when
        // raised against a radius of 80, so a good part of each wing stays visible.
        Vec2 c = pose.happy ? Vec2{48, 118} : Vec2{52, 166};
        float a = pose.happy ? -0.9f : 0.45f;
        if (side == 1) {
            c = Mirror(c);
            a = -a;
        }
        Style::Part(p, Shape::Ellipse(c, {17, 30}).Rotate(c, a), yellow.Darker(0.05f), 0.15f);
    }
    const Shape body = Shape::Circle({128, 152}, 80);
    Style::Part(p, body, yellow, 0.13f);
    p.Soft(Shape::Ellipse({128, 196}, {48, 28}), Color::Hex(0xFFF3B8, 0.7f), 6);
    Style::Gloss(p, {92, 100}, {18, 10});
    Eyes(p, {100, 140}, 10.5f, pose.happy);
    Cheeks(p, {82, 164}, {13, 8}, pose.happy);
    // Used for the closed beak only; the happy pose builds its own from two halves.
    const Shape beak = Shape::Polygon({{116, 152}, {128, 145}, {140, 152}, {128, 166}}).Grow(3);
    if (pose.happy) {
        const Shape top = Shape::Polygon({{114, 150}, {128, 143}, {142, 150}, {128, 156}}).Grow(3);
        const Shape bottom = Shape::Polygon({{118, 162}, {138, 162}, {128, 174}}).Grow(2.5f);
        // Dark throat first, then the lower half, then the upper, so each overlaps the one behind
        // it.
        p.Fill(Shape::Ellipse({128, 160}, {8, 7}), Color::Hex(0x7A2E3E));
        p.Outlined(bottom, orange.Darker(0.1f), Style::kInk, 3);
        p.Outlined(top, orange, Style::kInk, 3);
    } else {
        p.Outlined(beak, orange, Style::kInk, 3);
        p.Fill(Shape::Capsule({119, 154}, {137, 154}, 1.2f), Style::kInk.WithAlpha(0.6f));
    }
}

void Duck(Painter& p, const Pose& pose) {
    const Color white = Color::Hex(0xFCFBF6);
    const Color orange = Color::Hex(0xFF9A3C);
    for (float x : {106.0f, 150.0f}) {
        const float y = pose.happy ? 222.0f : 230.0f;
        const Shape foot =
            Shape::Polygon({{x - 3, y - 12}, {x + 3, y - 12}, {x + 14, y + 6}, {x - 14, y + 6}})
                .Grow(3);
        p.Outlined(foot, orange, Style::kInk, 3.5f);
    }
    // Raised wings go behind the body, while the folded ones further down are painted over it to
    // lie on the flanks.
    if (pose.happy) {
        for (int side = 0; side < 2; ++side) {
            Vec2 c{58, 140};
            float a = -0.8f;
            if (side == 1) {
                c = Mirror(c);
                a = -a;
            }
            Style::Part(p, Shape::Ellipse(c, {18, 32}).Rotate(c, a), white, 0.1f);
        }
    }
    const Shape body = Shape::Ellipse({128, 186}, {72, 48});
    Style::Part(p, body, white, 0.1f);
    if (!pose.happy) {
        for (int side = 0; side < 2; ++side) {
            Vec2 c{72, 186};
            float a = 0.35f;
            if (side == 1) {
                c = Mirror(c);
                a = -a;
            }
            Style::Part(p, Shape::Ellipse(c, {18, 30}).Rotate(c, a), white.Darker(0.04f), 0.1f);
        }
    }
    // Little bow tie.
    const Color blue = Color::Hex(0x5BB8F0);
    // Built here but painted after the head, whose lower edge is at y = 162. The bow spans roughly
    // 150 to 172 and would lose its upper half if it came first.
    const Shape bow =
        Shape::Union({Shape::Polygon({{128, 160}, {108, 150}, {108, 172}}).Grow(2.5f),
                      Shape::Polygon({{128, 160}, {148, 150}, {148, 172}}).Grow(2.5f)});
    const Shape head = Shape::Circle({128, 106}, 56);
    const Shape curl = Shape::Curve({128, 54}, {140, 34}, {152, 46}, 5);
    // The curl starts at y = 54, just inside the head's top edge at 50, so the head painted next
    // hides its root.
    p.Outlined(curl, white, Style::kInk, 4);
    Style::Part(p, head, white, 0.08f);
    Style::Part(p, bow, blue, 0.15f);
    p.Outlined(Shape::Circle({128, 161}, 6), blue.Darker(0.1f), Style::kInk, 3);
    Style::Gloss(p, {100, 72}, {14, 8});
    Eyes(p, {106, 100}, 9.5f, pose.happy);
    Cheeks(p, {88, 122}, {12, 7}, pose.happy);
    if (pose.happy) {
        // Lower bill, mouth gap and upper bill, in that order. Compared with the closed bill the
        // lower half drops from y = 134 to 138 and the upper rises from 125 to 123.
        p.Outlined(Shape::RoundedRect({128, 138}, {18, 8}, 7), orange.Darker(0.1f), Style::kInk, 3);
        p.Fill(Shape::RoundedRect({128, 133}, {14, 3}, 2), Color::Hex(0x7A2E3E));
        p.Outlined(Shape::RoundedRect({128, 123}, {26, 9}, 9), orange, Style::kInk, 3);
    } else {
        p.Outlined(Shape::RoundedRect({128, 134}, {20, 7}, 7), orange.Darker(0.1f), Style::kInk, 3);
        p.Outlined(Shape::RoundedRect({128, 125}, {26, 9}, 9), orange, Style::kInk, 3);
    }
    Nostrils(p, {121, 121}, orange.Darker(0.35f));
}

void Rabbit(Painter& p, const Pose& pose) {
    const Color fur = Color::Hex(0xFBF4EE);
    const Color pink = Color::Hex(0xFFB3C7);
    const float earAngle = pose.happy ? 0.38f : 0.14f;
    for (int side = 0; side < 2; ++side) {
        Vec2 c = pose.happy ? Vec2{96, 72} : Vec2{104, 58};
        float a = -earAngle;
        if (side == 1) {
            c = Mirror(c);
            a = -a;
        }
        // The ear swings about a point 40 below its centre, near its lower end, so the root stays
        // inside the head while the tip spreads. When idle that pivot is at y = 98, and the head's
        // top is at 78.
        const Shape ear = Shape::Ellipse(c, {17, 46}).Rotate({c.x, c.y + 40}, a);
        Style::Part(p, ear, fur, 0.1f);
        // The pink patch is centred 4 lower, yet it must turn about the same pivot as the ear, or
        // the two would drift apart as the angle grows.
        p.Fill(Shape::Ellipse(c + Vec2{0, 4}, {8, 34}).Rotate({c.x, c.y + 40}, a), pink);
    }
    const Shape body = Shape::Ellipse({128, 200}, {50, 36});
    Style::Part(p, body, fur, 0.1f);
    const float fy = pose.happy ? 222 : 229;
    for (float x : {100.0f, 156.0f}) {
        const Shape foot = Shape::Ellipse({x, fy}, {22, 11});
        Style::Part(p, foot, fur, 0.1f);
        p.Fill(Shape::Circle({x, fy + 1}, 4.5f), pink);
    }
    for (float x : {110.0f, 146.0f}) {
        // The head is painted later and reaches down to y = 190, so raised paws are half hidden
        // behind it while lowered ones mostly show.
        const float y = pose.happy ? 186.0f : 198.0f;
        Style::Part(p, Shape::Ellipse({x, y}, {10, 13}), fur, 0.08f);
    }
    const Shape head = Shape::Ellipse({128, 134}, {68, 56});
    Style::Part(p, head, fur, 0.09f);
    Style::Gloss(p, {90, 102}, {16, 9});
    Eyes(p, {102, 132}, 10, pose.happy);
    Cheeks(p, {84, 154}, {13, 8}, pose.happy);
    const Shape nose = Shape::Polygon({{121, 143}, {135, 143}, {128, 151}}).Grow(2.5f);
    p.Outlined(nose, Color::Hex(0xFF8FAB), Style::kInk, 2.5f);
    // The tooth gives way to the open mouth, which takes up the same place under the nose.
    if (!pose.happy) {
        p.Outlined(Shape::RoundedRect({128, 162}, {5, 4.5f}, 1.5f), Style::kWhite, Style::kInk, 2);
    }
    CatMouth(p, {128, 152}, 9, pose.happy);
}

void Pig(Painter& p, const Pose& pose) {
    const Color pink = Color::Hex(0xFFB7C8);
    const Color deep = Color::Hex(0xF48FAA);
    Legs(p, pink, deep.Darker(0.12f), 14, pose.happy);
    Style::Part(p, Shape::Ellipse({128, 192}, {62, 42}), pink, 0.12f);
    for (int side = 0; side < 2; ++side) {
        // The corners of the left ear. Mirroring each corner yields the right ear, with no angle
        // to negate.
        std::vector<Vec2> tri = pose.happy ? std::vector<Vec2>{{70, 84}, {76, 42}, {110, 68}}
                                           : std::vector<Vec2>{{72, 90}, {82, 52}, {112, 72}};
        if (side == 1) {
            for (Vec2& v : tri) {
                v = Mirror(v);
            }
        }
        const Shape ear = Shape::Polygon(tri).Grow(6);
        Style::Part(p, ear, pink, 0.12f);
        const Vec2 mid = (tri[0] + tri[1] + tri[2]) / 3.0f;
        // The inner ear is the same triangle halved about its centroid, then rounded by 2. For the
        // left idle ear the centroid is (88.7, 71.3); scaling about another point would push the
        // patch off centre.
        p.Fill(Shape::Polygon(tri).Scale(mid, {0.5f, 0.5f}).Grow(2), deep);
    }
    const Shape head = Shape::Ellipse({128, 124}, {72, 60});
    Style::Part(p, head, pink, 0.1f);
    Style::Gloss(p, {88, 92}, {17, 9});
    Eyes(p, {98, 116}, 9.5f, pose.happy);
    Cheeks(p, {80, 142}, {13, 8}, pose.happy);
    const Shape snout = Shape::Ellipse({128, 143}, {27, 18});
    p.Outlined(snout, Color::Hex(0xFF9CB6), Style::kInk, 4);
    Nostrils(p, {119, 143}, Color::Hex(0xB8506F));
    Mouth(p, {128, 170}, 7, pose.happy);
}

void Sheep(Painter& p, const Pose& pose) {
    const Color wool = Color::Hex(0xFFFAF1);
    const Color face = Color::Hex(0xF7DFCB);
    const Color dark = Color::Hex(0x5E4B55);
    Legs(p, dark, Color{}, 11, pose.happy, 204);
    // The ellipse fills the middle and ten circles, 36 degrees apart, make the bumpy edge. The
    // first one, at angle 0, is centred at (184, 188) and reaches x = 204.
    std::vector<Shape> puffs = {Shape::Ellipse({128, 188}, {56, 36})};
    for (int i = 0; i < 10; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 10.0f;
        puffs.push_back(
            Shape::Circle(Vec2{128, 188} + Vec2{std::cos(a) * 56, std::sin(a) * 34}, 20));
    }
    const Shape fleece = Shape::Union(puffs);
    Style::Part(p, fleece, wool, 0.0f);
    // Taking away an ellipse set up and to the left of the fleece's centre leaves a darker band,
    // mainly at the right and the bottom, that follows the bumps.
    p.Fill(fleece.Subtract(Shape::Ellipse({122, 180}, {74, 46})), wool.Darker(0.08f));
    for (Vec2 c : {Vec2{96, 196}, Vec2{150, 206}, Vec2{170, 180}, Vec2{112, 214}}) {
        p.Fill(Shape::Curve(c + Vec2{-8, 2}, c + Vec2{0, -8}, c + Vec2{8, 2}, 1.6f),
               wool.Darker(0.16f));
    }
    Ears(p, {72, 126}, {24, 11}, pose.happy ? -0.2f : 0.35f, face, Color::Hex(0xFFB3C2));
    const Shape head = Shape::Ellipse({128, 134}, {50, 48});
    Style::Part(p, head, face, 0.1f);
    // The tuft lies on the forehead, so it has to come after the head.
    const Shape tuft = Shape::Union({Shape::Circle({102, 94}, 17), Shape::Circle({128, 84}, 21),
                                     Shape::Circle({154, 94}, 17), Shape::Circle({115, 104}, 14),
                                     Shape::Circle({141, 104}, 14)});
    Style::Part(p, tuft, wool, 0.06f, {-3, -6});
    Style::Gloss(p, {110, 78}, {10, 6});
    Eyes(p, {109, 136}, 9, pose.happy);
    Cheeks(p, {92, 154}, {11, 7}, pose.happy);
    Nostrils(p, {122, 152}, face.Darker(0.35f));
    Mouth(p, {128, 163}, 6, pose.happy);
}

void Goat(Painter& p, const Pose& pose) {
    const Color fur = Color::Hex(0xF2E6D4);
    const Color horn = Color::Hex(0xB88C69);
    const Color hoof = Color::Hex(0x6A5046);
    Legs(p, fur, hoof, 13, pose.happy);
    Style::Part(p, Shape::Ellipse({128, 194}, {58, 40}), fur, 0.1f);
    for (int side = 0; side < 2; ++side) {
        // Samples the horn's centre line from root to tip. Mirroring the samples gives the other
        // horn the same taper.
        std::vector<Vec2> path = Shape::CurvePoints({106, 84}, {96, 46}, {70, 48}, 12);
        if (side == 1) {
            for (Vec2& v : path) {
                v = Mirror(v);
            }
        }
        std::vector<Shape> beads;
        for (size_t i = 0; i < path.size(); ++i) {
            // t runs from 0 at the root to 1 at the tip, so the radius falls from 11 to 5 and is 8
            // half way. The path needs at least two points, as the divisor is its size less one.
            const float t = static_cast<float>(i) / static_cast<float>(path.size() - 1);
            beads.push_back(Shape::Circle(path[i], Lerp(11, 5, t)));
        }
        Style::Part(p, Shape::Union(beads), horn, 0.15f);
    }
    Ears(p, {70, 124}, {25, 10}, pose.happy ? 0.15f : 0.5f, fur, Color::Hex(0xFFB9C4));
    const Shape head = Shape::Ellipse({128, 124}, {56, 54});
    Style::Part(p, head, fur, 0.1f);
    // The muzzle is painted over the beard's top edge, so the beard seems to grow from beneath it.
    const Shape beard = Shape::Polygon({{117, 168}, {139, 168}, {128, 200}}).Grow(3);
    Style::Part(p, beard, fur.Darker(0.05f), 0.1f);
    const Shape muzzle = Shape::Ellipse({128, 152}, {31, 20});
    p.Outlined(muzzle, Color::Hex(0xF9DCCB), Style::kInk, 4);
    Style::Gloss(p, {98, 96}, {14, 8});
    Eyes(p, {104, 120}, 9, pose.happy);
    Cheeks(p, {84, 142}, {11, 7}, pose.happy);
    Nostrils(p, {120, 148}, Color::Hex(0xB0857A));
    Mouth(p, {128, 160}, 6, pose.happy);
}

void Cow(Painter& p, const Pose& pose) {
    const Color white = Color::Hex(0xFFFDF7);
    const Color spot = Color::Hex(0x463E4A);
    const Color horn = Color::Hex(0xFBE6B4);
    Legs(p, white, spot, 14, pose.happy);
    const Shape body = Shape::Ellipse({128, 192}, {62, 42});
    Style::Part(p, body, white, 0.09f);
    p.Fill(body.Intersect(Shape::Ellipse({90, 196}, {24, 18}).Rotate({90, 196}, 0.4f)), spot);
    // Intersecting with the body keeps a spot within its outline: this one would reach x = 198,
    // but the body ends at 190.
    p.Fill(body.Intersect(Shape::Ellipse({176, 184}, {22, 16})), spot);
    for (int side = 0; side < 2; ++side) {
        Vec2 a{96, 80};
        Vec2 b{80, 50};
        if (side == 1) {
            a = Mirror(a);
            b = Mirror(b);
        }
        Style::Part(p, Shape::Tapered(a, b, 10, 6), horn, 0.12f);
    }
    Ears(p, {64, 112}, {25, 12}, pose.happy ? -0.2f : 0.3f, white, Color::Hex(0xFFC1CD));
    const Shape head = Shape::Ellipse({128, 118}, {64, 56});
    Style::Part(p, head, white, 0.08f);
    p.Fill(head.Intersect(Shape::Ellipse({164, 84}, {26, 20}).Rotate({164, 84}, -0.3f)), spot);
    p.Fill(head.Intersect(Shape::Ellipse({84, 100}, {13, 11})), spot);
    Style::Gloss(p, {96, 82}, {14, 8});
    // Red collar with a golden bell.
    p.Fill(Shape::Curve({84, 166}, {128, 184}, {172, 166}, 5).Intersect(body.Grow(3)),
           Color::Hex(0xE84F5A));
    const Color gold = Color::Hex(0xFFCB3D);
    Style::Part(p, Shape::Circle({128, 184}, 12), gold, 0.15f);
    p.Fill(Shape::Capsule({122, 188}, {134, 188}, 1.8f), Style::kInk);
    // The face follows the patches and the collar so that neither cuts across the nose, eyes or
    // mouth.
    const Shape muzzle = Shape::Ellipse({128, 148}, {42, 24});
    p.Outlined(muzzle, Color::Hex(0xFFC8D3), Style::kInk, 4);
    Nostrils(p, {115, 146}, Color::Hex(0xCF7189));
    Eyes(p, {100, 114}, 9.5f, pose.happy);
    Cheeks(p, {78, 136}, {11, 7}, pose.happy);
    Mouth(p, {128, 160}, 6, pose.happy);
}

void Horse(Painter& p, const Pose& pose) {
    const Color fur = Color::Hex(0xD69B62);
    const Color mane = Color::Hex(0x7B4530);
    const Color hoof = Color::Hex(0x5A3A2C);
    Legs(p, fur, hoof, 13, pose.happy);
    Style::Part(p, Shape::Ellipse({128, 194}, {58, 40}), fur, 0.12f);
    for (int side = 0; side < 2; ++side) {
        std::vector<Vec2> tri = pose.happy ? std::vector<Vec2>{{88, 74}, {86, 34}, {112, 62}}
                                           : std::vector<Vec2>{{90, 74}, {94, 38}, {114, 64}};
        if (side == 1) {
            for (Vec2& v : tri) {
                v = Mirror(v);
            }
        }
        const Shape ear = Shape::Polygon(tri).Grow(5);
        Style::Part(p, ear, fur, 0.12f);
        const Vec2 mid = (tri[0] + tri[1] + tri[2]) / 3.0f;
        p.Fill(Shape::Polygon(tri).Scale(mid, {0.45f, 0.55f}).Grow(1.5f), Color::Hex(0xF4B9A8));
    }
    // Mane down the back of the head, behind it.
    const Shape back = Shape::Union({Shape::Circle({160, 86}, 22), Shape::Circle({176, 112}, 18),
                                     Shape::Circle({180, 140}, 14)});
    // The mane falls on one side only, so it is not mirrored. Its middle circle reaches x = 194,
    // about 9 past the head's edge at that height.
    Style::Part(p, back, mane, 0.15f);
    const Shape head = Shape::Ellipse({128, 122}, {58, 58});
    Style::Part(p, head, fur, 0.1f);
    // These locks hang over the brow and so come after the head; the union gives them one common
    // outline.
    const Shape forelock = Shape::Union({Shape::Tapered({120, 66}, {104, 96}, 16, 6),
                                         Shape::Tapered({132, 64}, {140, 94}, 15, 6),
                                         Shape::Tapered({146, 70}, {164, 90}, 12, 5)});
    Style::Part(p, forelock, mane, 0.15f, {-4, -6});
    const Shape muzzle = Shape::Ellipse({128, 154}, {40, 26});
    p.Outlined(muzzle, Color::Hex(0xF2CFA5), Style::kInk, 4);
    Nostrils(p, {115, 150}, Color::Hex(0x9C6A4B));
    Eyes(p, {102, 120}, 9.5f, pose.happy);
    Cheeks(p, {80, 140}, {11, 7}, pose.happy);
    Mouth(p, {128, 166}, 7, pose.happy);
}

void Panda(Painter& p, const Pose& pose) {
    const Color white = Color::Hex(0xFCFCFA);
    const Color black = Color::Hex(0x35303A);
    Legs(p, black, Color{}, 15, pose.happy, 206);
    Style::Part(p, Shape::Ellipse({128, 194}, {58, 42}), white, 0.1f);
    for (int side = 0; side < 2; ++side) {
        // Arms go over the body but before the head, which hides part of them when they are
        // raised.
        Vec2 c = pose.happy ? Vec2{70, 150} : Vec2{80, 192};
        float a = pose.happy ? -0.7f : 0.35f;
        if (side == 1) {
            c = Mirror(c);
            a = -a;
        }
        Style::Part(p, Shape::Ellipse(c, {16, 27}).Rotate(c, a), black, 0.2f);
    }
    for (Vec2 c : {Vec2{78, 76}, Mirror({78, 76})}) {
        Style::Part(p, Shape::Circle(c, 23), black, 0.2f);
    }
    const Shape head = Shape::Ellipse({128, 126}, {70, 58});
    Style::Part(p, head, white, 0.08f);
    Style::Gloss(p, {92, 92}, {14, 8});
    for (int side = 0; side < 2; ++side) {
        Vec2 c{100, 126};
        float a = 0.55f;
        if (side == 1) {
            c = Mirror(c);
            a = -a;
        }
        p.Fill(Shape::Ellipse(c, {16, 22}).Rotate(c, a), black);
    }
    // Happy eyes are thin arches that would vanish in ink against the black patches, so they are
    // drawn in white.
    Eyes(p, {102, 124}, 8, pose.happy, pose.happy ? Style::kWhite : Style::kInk);
    if (!pose.happy) {
        for (Vec2 c : {Vec2{102, 124}, Mirror({102, 124})}) {
            // A white ring sets the dark open eye apart from its dark patch. The radii are those
            // Eyes derives from size 8 (0.8 x 8 = 6.4 across, 8 high), so a new size, centre or
            // ratio there must be repeated here.
            p.Stroke(Shape::Ellipse(c, {6.4f, 8}), Style::kWhite, 2.2f);
        }
    }
    Cheeks(p, {80, 148}, {12, 7}, pose.happy);
    const Shape nose = Shape::Ellipse({128, 146}, {10, 6.5f});
    p.Fill(nose, black);
    p.Fill(Shape::Circle({125, 144}, 2), Style::kWhite.WithAlpha(0.7f));
    CatMouth(p, {128, 152}, 8, pose.happy);
}

using DrawFn = void (*)(Painter&, const Pose&);

}  // namespace

// A `kind` outside 0 to 8 yields a picture with nothing painted on it, not an error. The image is
// local to the call, so calls on different threads never share a canvas.
Image AnimalArt::Draw(int kind, bool happy) {
    // Must keep the order of kKinds, since one index picks both the name and the function;
    // swapping the first two would save the duck as animal_chick.
    static constexpr DrawFn kDraw[9] = {Chick, Duck, Rabbit, Pig, Sheep, Goat, Cow, Horse, Panda};
    Image image(kSize, kSize);
    if (kind < 0 || kind >= 9) {
        return image;
    }
    // The shadow has its own unshifted painter, so it stays on the ground during the jump. It is
    // painted first to lie under the feet, and shrinks from 66 by 12 to 52 by 9 to suggest height.
    Painter ground(image);
    Style::GroundShadow(ground, {128, kGround}, happy ? Vec2{52, 9} : Vec2{66, 12},
                        happy ? 0.6f : 1.0f);
    Painter body(image, 1.0f, {0, happy ? -kLift : 0.0f});
    kDraw[kind](body, Pose{happy});
    return image;
}

void AnimalArt::AddTo(SpriteBook& book) {
    for (int i = 0; i < 9; ++i) {
        for (bool happy : {false, true}) {
            // The drawing runs later, when the book carries out its plan, so the loop variables
            // are captured by value; references to them would be dead by then.
            book.Plan([i, happy]() {
                Sprite s;
                s.name = std::string("animal_") + kKinds[i] + (happy ? "_happy" : "");
                s.group = "animal";
                s.image = Draw(i, happy);
                s.pivotX = 0.5f;
                // The ground line as a fraction of the height, 238 / 256 or about 0.93. Both poses
                // share it, so switching sprites does not move the animal's footing.
                s.pivotY = kGround / kSize;
                return s;
            });
        }
    }
    // Sets refer to sprites by name, so these strings must be built just as in the recipe above.
    // Both lists follow kKinds, which puts an animal at the same index in each.
    std::vector<std::string> idle;
    std::vector<std::string> happy;
    for (const char* kind : kKinds) {
        idle.push_back(std::string("animal_") + kind);
        happy.push_back(std::string("animal_") + kind + "_happy");
    }
    book.AddSet("animals", idle);
    book.AddSet("animals_happy", happy);
}

}  // namespace assetgen
