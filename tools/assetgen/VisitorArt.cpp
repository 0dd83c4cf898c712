/*
 * Paints the visitor characters and the things they wear, and plans each picture as a sprite in
 * the book. A skin index gives the colours and a Pose the stance; from these a figure function
 * lays down the tail if there is one, the shared body and then its own head, back to front, so
 * later layers cover earlier ones. FigureAnchors works from the same Pose, which keeps worn parts
 * on the drawing as it turns and bobs. Its pixel positions repeat those of the drawing functions,
 * so the two have to be changed together.
 */
#include "assetgen/VisitorArt.h"

#include <string>

#include "assetgen/Style.h"

namespace assetgen {

namespace {

// The ground line in figure pixels, with y growing downwards. The shadow is centred on it, and
// AddTo turns it into the pivot, 306 / 320 = 0.956, so a figure is placed by its feet and not by
// the picture's lower edge.
constexpr float kGround = 306.0f;
// Standing positions. The hand feeds both the drawn arm and the weapon anchor, but kNeck and kHip
// serve the anchors alone, so they have to be moved by hand if the torso changes.
constexpr Vec2 kHand{70, 252};
constexpr Vec2 kNeck{128, 190};
constexpr Vec2 kHip{170, 262};

// Reflects about x = 128, the middle of a 256-pixel figure picture: the hand at x = 70 lands at
// 186. The worn parts have other widths, so it does not suit them.
Vec2 Mirror(Vec2 v) {
    return {256.0f - v.x, v.y};
}

struct Skin {
    Color fur;     // body, arms, legs, head
    Color accent;  // ears and patches
    Color face;    // muzzle, belly, face mask
};

// Index 0 has no case of its own and takes the default colours, as would an index past the last
// case. Raising VisitorArt::kSkins without new cases here, in FrogSkin and in MonkeySkin gives
// repeats of skin 0 under new names.
Skin DogSkin(int i) {
    switch (i) {
        case 1:
            return {Color::Hex(0xF7F0E6), Color::Hex(0xB9794B), Color::Hex(0xFFFFFF)};
        case 2:
            return {Color::Hex(0xA7B1C2), Color::Hex(0x66718A), Color::Hex(0xEEF1F6)};
        default:
            return {Color::Hex(0xEBAA5C), Color::Hex(0xA5633A), Color::Hex(0xFCEBD2)};
    }
}

Skin FrogSkin(int i) {
    switch (i) {
        case 1:
            return {Color::Hex(0x5FC7D9), Color::Hex(0x3E9FB8), Color::Hex(0xE1F8F4)};
        case 2:
            return {Color::Hex(0xF5A0B5), Color::Hex(0xE0708F), Color::Hex(0xFFE6EC)};
        default:
            return {Color::Hex(0x86D15E), Color::Hex(0x58A63F), Color::Hex(0xEAF7B8)};
    }
}

Skin MonkeySkin(int i) {
    switch (i) {
        case 1:
            return {Color::Hex(0xDE8F3E), Color::Hex(0xB56A28), Color::Hex(0xFCE2BF)};
        case 2:
            return {Color::Hex(0xBDB7B2), Color::Hex(0x8E8782), Color::Hex(0xF6BDB5)};
        default:
            return {Color::Hex(0x9C6441), Color::Hex(0x71442A), Color::Hex(0xF5D1A6)};
    }
}

// How a figure stands in one picture. The standing picture faces the viewer; the walking
// pictures are turned a quarter towards the viewer's right (the game mirrors them for walking
// left), so the face moves towards the right, the far ear and the far arm go behind the head
// and the body, the tail shows behind on the left, and the legs stride.
struct Pose {
    // Positions blend with this value, but the layer order is chosen by testing it against 0, so
    // even a slight turn puts the far arm behind the torso.
    float turn = 0;      // 0 facing the viewer, 1 turned towards the viewer's right
    // Subtracted from y for the torso, head, tail, hands and anchors. Ankles and feet ignore it,
    // so the legs stretch to make up the difference.
    float up = 0;        // the body above the legs rises by this much (pixels)
    float nearFoot = 0;  // the near foot's step ahead (+) or behind (-), pixels
    float farFoot = 0;
    float nearLift = 0;  // a foot off the ground while it swings through
    float farLift = 0;
    float nearHand = 0;  // the arms swing against the legs
    float farHand = 0;
};

// The walking cycle: contact, passing, the other contact, passing.
Pose WalkPose(int frame) {
    constexpr float kStep = 21;
    constexpr float kLift = 11;
    constexpr float kSwing = 10;
    // The values below fill Pose by position: turn, up, the two feet, the two lifts, the two
    // hands. Adding or reordering a field in Pose changes what each number means without a compile
    // error.
    switch (frame) {
        case 0:
            return {1, 0, kStep, -kStep, 0, 0, -4, kSwing};
        case 1:
            // The far foot swings through 11 pixels up while the near one carries the weight, and
            // the body rises 3 over the upright leg. The default frame does the same with the feet
            // exchanged.
            return {1, 3, 0, 0, 0, kLift, 0, 0};
        case 2:
            return {1, 0, -kStep, kStep, 0, 0, 4, -kSwing};
        default:
            return {1, 3, 0, 0, kLift, 0, 0, 0};
    }
}

// Has to agree with the cases of WalkPose. AddTo uses it for the pictures and for the names in the
// walk set, so a fifth frame would repeat the default pose until it has a case.
constexpr int kWalkFrames = 4;

// A pair of eyes centred on `centre`, `gap` from it either side; the far one (right) narrows
// as the head turns.
void Eyes(Painter& p, Vec2 centre, float gap, float s, float turn) {
    // Side 0 is the near eye. For the walking dog (gap 28, s 10, turn 1) it sits 28 left of the
    // centre with a half width of 8; the far eye sits 23.8 to the right with a half width of 6.56.
    for (int side = 0; side < 2; ++side) {
        const Vec2 c = centre + Vec2{side == 0 ? -gap : gap * (1.0f - 0.15f * turn), 0};
        const float wide = side == 0 ? 1.0f : 1.0f - 0.18f * turn;
        p.Fill(Shape::Ellipse(c, {s * 0.8f * wide, s}), Style::kInk);
        p.Fill(Shape::Circle(c + Vec2{-s * 0.25f, -s * 0.38f}, s * 0.36f), Style::kWhite);
        p.Fill(Shape::Circle(c + Vec2{s * 0.32f, s * 0.38f}, s * 0.16f), Style::kWhite);
    }
}

void Cheeks(Painter& p, Vec2 centre, float gap, Vec2 radii, float turn) {
    p.Soft(Shape::Ellipse(centre + Vec2{-gap, 0}, radii), Style::kCheek, 3.0f);
    p.Soft(Shape::Ellipse(centre + Vec2{gap * (1.0f - 0.2f * turn), 0},
                          {radii.x * (1.0f - 0.3f * turn), radii.y}),
           Style::kCheek, 3.0f);
}

void Smile(Painter& p, Vec2 c, float w, bool tongue) {
    // The half plane keeps the part below c.y, which makes a flat upper lip with c in its middle.
    // For w = 10 the mouth reaches 10 down: the ellipse's centre is 1.5 lower and its half height
    // is 8.5.
    const Shape open =
        Shape::Ellipse(c + Vec2{0, w * 0.15f}, {w, w * 0.85f})
            .Intersect(Shape::HalfPlane(c, {0, -1}, Rect::Around(c, {w * 2, w * 2})));
    p.Outlined(open, Color::Hex(0x7A2E3E), Style::kInk, 2.5f);
    if (tongue) {
        p.Fill(Shape::Circle(c + Vec2{0, w * 0.95f}, w * 0.5f).Intersect(open),
               Color::Hex(0xFF7F93));
    }
}

// The near hand (the figure's right, on the viewer's left), where weapons are held.
Vec2 NearHand(const Pose& pose) {
    // FigureAnchors takes the weapon anchor from here too, so the grip stays in the drawn hand.
    // Walk frame 0 gives (78 - 4, 250) = (74, 250), and frame 1, with its rise of 3, gives (78,
    // 247).
    return Lerp(kHand, Vec2{78, 250}, pose.turn) + Vec2{pose.nearHand, -pose.up};
}

Vec2 FarHand(const Pose& pose) {
    return Lerp(Mirror(kHand), Vec2{176, 248}, pose.turn) + Vec2{pose.farHand, -pose.up};
}

// The shared body: legs, torso with a lighter belly, arms at the sides.
void Body(Painter& p, const Skin& skin, Color limbs, Color belly, bool wideFeet, const Pose& pose) {
    const float up = pose.up;
    const float t = pose.turn;
    // Legs from the hips down to the feet; walking, the far leg first, behind the near one.
    struct Leg {
        float hip;
        float step;
        float lift;
        float outward;  // the foot's toes, standing: outwards; walking: ahead
    };
    // Turning brings the hips together, from 108 and 148 to 121 and 135, as a body seen more from
    // the side would show them. The toes go from pointing apart (-4 and 4) to both pointing ahead
    // (5).
    const Leg nearLeg{Lerp(108, 121, t), pose.nearFoot, pose.nearLift, Lerp(-4, 5, t)};
    const Leg farLeg{Lerp(148, 135, t), pose.farFoot, pose.farLift, Lerp(4, 5, t)};
    for (const Leg& leg : {farLeg, nearLeg}) {
        const Vec2 hip{leg.hip, 262 - up};
        // The ankle leaves out the body's rise, so a planted foot stays on the ground. In walk
        // frame 1 both hips are at y 259, the near ankle at 292 and the lifted far one at 281.
        const Vec2 ankle{leg.hip + leg.step, 292 - leg.lift};
        const Color shade = &leg == &farLeg && t > 0 ? limbs.Darker(0.08f) : limbs;
        Style::Part(p, Shape::Capsule(hip, ankle, 13), shade, 0.15f);
        const Vec2 c{ankle.x + leg.outward, 298 - leg.lift};
        const Shape foot = wideFeet ? Shape::Ellipse(c, {22, 9}) : Shape::Ellipse(c, {18, 10});
        Style::Part(p, foot, shade.Darker(0.08f), 0.15f);
    }
    const Vec2 farShoulder = Lerp(Mirror({92, 214}), Vec2{160, 212}, t) + Vec2{0, -up};
    const Vec2 nearShoulder = Lerp(Vec2{92, 214}, Vec2{100, 214}, t) + Vec2{0, -up};
    if (t > 0) {
        // Turned, the far arm swings behind the body.
        Style::Part(p, Shape::Capsule(farShoulder, FarHand(pose), 11), limbs.Darker(0.08f), 0.12f);
        Style::Part(p, Shape::Circle(FarHand(pose), 13), limbs.Darker(0.03f), 0.12f);
    }
    // Painted after the legs and, in a turned pose, after the far arm, so that it hides their
    // upper ends.
    const Shape torso = Shape::Ellipse({128 + 2 * t, 240 - up}, {46 - 4 * t, 44});
    Style::Part(p, torso, skin.fur, 0.13f);
    // The belly slides 10 to the right in a full turn against the torso's 2, which shows the front
    // facing that way. The cut to a slightly smaller torso leaves a margin of fur around it.
    p.Fill(Shape::Ellipse({128 + 10 * t, 248 - up}, {28 - 4 * t, 28}).Intersect(torso.Grow(-3)),
           belly);
    // Facing the viewer, both arms lie over the torso, so the far one waits until here. The two
    // tests are opposites, which draws it exactly once in either pose.
    if (t <= 0) {
        Style::Part(p, Shape::Capsule(farShoulder, FarHand(pose), 11), limbs, 0.12f);
        Style::Part(p, Shape::Circle(FarHand(pose), 13), limbs.Lighter(0.05f), 0.12f);
    }
    Style::Part(p, Shape::Capsule(nearShoulder, NearHand(pose), 11), limbs, 0.12f);
    Style::Part(p, Shape::Circle(NearHand(pose), 13), limbs.Lighter(0.05f), 0.12f);
}

// A tail from behind the body: on the right of a figure facing the viewer, on the left (its
// back) of one walking to the right.
std::vector<Vec2> TailPoints(Vec2 a, Vec2 b, Vec2 c, int segments, const Pose& pose) {
    // Callers give the points for the standing figure. For a turned one they are mirrored and
    // moved 6 to the right, so (164, 248) becomes (98, 248) before the rise is counted. The order
    // from body to tip is kept.
    std::vector<Vec2> points = Shape::CurvePoints(a, b, c, segments);
    for (Vec2& v : points) {
        v.y -= pose.up;
        if (pose.turn > 0) {
            v = Mirror(v) + Vec2{6, 0};
        }
    }
    return points;
}

void Dog(Painter& p, int skinIndex, const Pose& pose) {
    const Skin s = DogSkin(skinIndex);
    const float t = pose.turn;
    const float up = pose.up;
    // A tail wagging up behind the body.
    std::vector<Shape> tail;
    const std::vector<Vec2> path = TailPoints({164, 248}, {210, 246}, {208, 204}, 12, pose);
    for (size_t i = 0; i < path.size(); ++i) {
        // The radius thins from 10 at the body to 6 at the tip. The divisor is the segment count
        // passed to TailPoints, so the two change together. Joining the circles first gives the
        // tail one rim instead of one per circle.
        tail.push_back(Shape::Circle(path[i], Lerp(10, 6, static_cast<float>(i) / 12.0f)));
    }
    Style::Part(p, Shape::Union(tail), s.fur, 0.12f);
    Body(p, s, s.fur, s.face, false, pose);
    // At full turn the features move 18 but the head only 4, and that difference is what makes the
    // head look turned. FigureAnchors repeats the 18 for the dog's glasses.
    const float face = 18 * t;  // the face's shift towards the way it looks
    // Side 0 is the near ear and side 1 the far one, tilted the other way. The rotation centre
    // lies 34 above the ear's middle, close to its upper end, so the ear hangs from its root.
    auto ear = [&](int side) {
        Vec2 c{62 + 8 * t, 128 - up};
        float a = 0.3f;
        if (side == 1) {
            c = Mirror({62, 128}) + Vec2{-10 * t, -up};
            a = -a;
        }
        const Color colour = side == 1 && t > 0 ? s.accent.Darker(0.1f) : s.accent;
        Style::Part(p, Shape::Ellipse(c, {21, 40}).Rotate({c.x, c.y - 34}, a), colour, 0.15f);
    };
    if (t > 0) {
        ear(1);  // the far ear behind the head
    }
    const Shape head = Shape::Ellipse({128 + 4 * t, 126 - up}, {72 - 3 * t, 62});
    Style::Part(p, head, s.fur, 0.1f);
    // The patch belongs to skin 1 alone. It needs the cut because at full turn it reaches x = 202,
    // just past the head's edge at 201, and it goes on before the near ear, muzzle and eyes so
    // that they cover it.
    if (skinIndex == 1) {
        p.Fill(head.Intersect(Shape::Ellipse({158 + face, 112 - up}, {26, 24})),
               s.accent.Lighter(0.25f));
    }
    ear(0);
    if (t <= 0) {
        ear(1);
    }
    Style::Gloss(p, {92 + 4 * t, 86 - up}, {16, 9});
    const Shape muzzle = Shape::Ellipse({128 + face, 154 - up}, {36 - 4 * t, 26});
    p.Fill(muzzle.Intersect(head.Grow(4)), s.face);
    Eyes(p, {128 + face, 122 - up}, 28, 10, t);
    Cheeks(p, {128 + face, 150 - up}, 46, {12, 7}, t);
    // A muzzle sticks out, so its tip travels further than the face: the nose by 4 more and the
    // mouth by 2. At full turn the nose is at x = 128 + 18 + 4 = 150.
    const Vec2 nose{128 + face + 4 * t, 142 - up};
    p.Outlined(Shape::Ellipse(nose, {13, 9}), Style::kInk, Style::kInk, 1);
    p.Fill(Shape::Ellipse(nose + Vec2{-4, -3}, {4, 2.5f}), Style::kWhite.WithAlpha(0.6f));
    p.Fill(Shape::Capsule(nose + Vec2{0, 8}, nose + Vec2{0, 14}, 1.8f), Style::kInk);
    Smile(p, {128 + face + 2 * t, 158 - up}, 10, true);
}

void Frog(Painter& p, int skinIndex, const Pose& pose) {
    const Skin s = FrogSkin(skinIndex);
    const float t = pose.turn;
    const float up = pose.up;
    const float face = 16 * t;
    Body(p, s, s.fur, s.face, true, pose);
    // The eye bulges on top of the head; the far one a little smaller as it turns away.
    const Vec2 nearEye{90 + face, 90 - up};
    const Vec2 farEye{166 + face * 0.7f, 90 - up};
    // At full turn the far bulge has radius 26 and has moved 11.2 against the near one's 16, which
    // brings the eyes from 76 apart to 71.2.
    const float farRadius = 29 - 3 * t;
    Style::Part(p, Shape::Circle(nearEye, 29), s.fur, 0.08f);
    Style::Part(p, Shape::Circle(farEye, farRadius), s.fur, 0.08f);
    const Shape head = Shape::Ellipse({128 + 4 * t, 138 - up}, {80 - 4 * t, 54});
    Style::Part(p, head, s.fur, 0.1f);
    // Melt the bulges into the head: repaint their lower halves without the rim.
    p.Fill(Shape::Circle(nearEye, 29).Intersect(head.Grow(-2)), s.fur);
    p.Fill(Shape::Circle(farEye, farRadius).Intersect(head.Grow(-2)), s.fur);
    p.Fill(head.Intersect(Shape::Ellipse({128 + face, 176 - up}, {56, 26})), s.face);
    for (int side = 0; side < 2; ++side) {
        const Vec2 c = side == 0 ? nearEye : farEye;
        // Shrinks the far eye's white, pupil and highlights along with its bulge: 26 / 29 is about
        // 0.9 at full turn, so the white's radius of 19 becomes 17.
        const float k = side == 0 ? 1.0f : farRadius / 29.0f;
        const Vec2 look{3 * t, 0};  // the pupils look the way it goes
        p.Outlined(Shape::Circle(c, 19 * k), Style::kWhite, Style::kInk, 3);
        p.Fill(Shape::Circle(c + Vec2{0, 2} + look, 11 * k), Style::kInk);
        p.Fill(Shape::Circle(c + Vec2{-4, -3} + look, 4.2f * k), Style::kWhite);
        p.Fill(Shape::Circle(c + Vec2{4, 6} + look, 1.8f * k), Style::kWhite);
    }
    Cheeks(p, {128 + face, 150 - up}, 52, {14, 8}, t);
    for (float dx : {-8.0f, 8.0f - 2 * t}) {
        p.Fill(Shape::Ellipse({128 + face + dx, 128 - up}, {2.5f, 2}), Style::kInk.WithAlpha(0.7f));
    }
    p.Fill(Shape::Curve({92 + face, 148 - up}, {128 + face, 178 - up},
                        {164 + face * 0.6f, 148 - up}, 2.6f),
           Style::kInk);
}

void Monkey(Painter& p, int skinIndex, const Pose& pose) {
    const Skin s = MonkeySkin(skinIndex);
    const float t = pose.turn;
    const float up = pose.up;
    const float face = 14 * t;
    // Curly tail behind the body.
    std::vector<Vec2> curl = TailPoints({166, 262}, {226, 270}, {214, 214}, 14, pose);
    // This curve starts where the first one ends, at (214, 214). Both go through TailPoints with
    // the same pose, so they still meet after the mirroring and the line has no gap.
    for (Vec2 v : TailPoints({214, 214}, {206, 190}, {192, 204}, 8, pose)) {
        curl.push_back(v);
    }
    p.Outlined(Shape::Polyline(curl, 7), s.fur, Style::kInk, Style::kOutline);
    Body(p, s, s.fur, s.face, false, pose);
    auto ear = [&](int side) {
        const Vec2 c =
            side == 0 ? Vec2{58 + 8 * t, 128 - up} : Mirror({58, 128}) + Vec2{-12 * t, -up};
        Style::Part(p, Shape::Circle(c, 25), s.fur, 0.12f);
        p.Fill(Shape::Circle(c, 15), side == 1 && t > 0 ? s.face.Darker(0.08f) : s.face);
    };
    if (t > 0) {
        ear(1);
    }
    const Shape head = Shape::Circle({128 + 4 * t, 126 - up}, 68);
    if (t <= 0) {
        ear(1);
    }
    // Unlike the dog's, this ear goes under the head in both poses. Standing, it spans x 33 to 83
    // and the head begins at 60, so the inner side is covered.
    ear(0);
    Style::Part(p, head, s.fur, 0.1f);
    const Vec2 tip{4 * t, -up};
    const Shape tuft =
        Shape::Union({Shape::Tapered(Vec2{122, 62} + tip, Vec2{112, 44} + tip, 8, 4),
                      Shape::Tapered(Vec2{130, 62} + tip, Vec2{136, 40} + tip, 8, 4)});
    p.Outlined(tuft, s.fur, Style::kInk, 4);
    // Repaints the tuft where it lies on the head, grown by the 4 of its outline, so the ink line
    // vanishes there and the hair runs into the fur. Beyond the head the outline stays.
    p.Fill(head.Grow(-1).Intersect(tuft.Grow(4)), s.fur);
    const Shape mask = Shape::Union({Shape::Circle({106 + face, 124 - up}, 28),
                                     Shape::Circle({150 + face, 124 - up}, 28 - 3 * t),
                                     Shape::Ellipse({128 + face, 154 - up}, {44 - 3 * t, 30})})
                           .Intersect(head.Grow(2));
    p.Outlined(mask, s.face, Style::kInk, 3);
    p.Shade(mask, {-4, -6}, s.face.Darker(0.07f));
    Style::Gloss(p, {88 + 4 * t, 86 - up}, {14, 8});
    Eyes(p, {128 + face, 124 - up}, 20, 9.5f, t);
    Cheeks(p, {128 + face, 152 - up}, 42, {11, 7}, t);
    for (float dx : {-6.0f, 6.0f - 2 * t}) {
        p.Fill(Shape::Ellipse({128 + face + dx, 146 - up}, {3, 4}), Style::kInk.WithAlpha(0.75f));
    }
    Smile(p, {128 + face, 160 - up}, 14, true);
}

using FigureFn = void (*)(Painter&, int, const Pose&);

// Where each figure's parts sit in a picture of it (pixels) and how large they are drawn.
std::vector<Anchor> FigureAnchors(int figure, const Pose& pose) {
    // Follows the figure functions: y loses the rise and x shifts with the turn. For walk frame 1
    // the neck comes to (134, 187) and the hip to (162, 259).
    const float t = pose.turn;
    const float up = pose.up;
    const Vec2 hand = NearHand(pose);
    const Vec2 neck{kNeck.x + 6 * t, kNeck.y - up};
    const Vec2 hip{kHip.x - 8 * t, kHip.y - up};
    switch (figure) {
        // The eye scale fits the glasses to wide-set eyes: the lenses sit 26 either side of their
        // pivot, 26 * 1.45 = 37.7, and the standing frog's eyes are 38 either side of the middle.
        case 1:  // frog: flat wide head, eyes on top
            return {{"head", 128 + 10 * t, 92 - up, 0.85f},
                    {"eyes", 128 + 14 * t, 92 - up, 1.45f},
                    {"neck", neck.x, neck.y, 1.0f},
                    {"hand", hand.x, hand.y, 1.0f},
                    {"hip", hip.x, hip.y, 1.0f}};
        case 2:  // monkey
            return {{"head", 128 + 4 * t, 66 - up, 0.95f},
                    {"eyes", 128 + 14 * t, 124 - up, 1.0f},
                    {"neck", neck.x, neck.y, 1.0f},
                    {"hand", hand.x, hand.y, 1.0f},
                    {"hip", hip.x, hip.y, 1.0f}};
        default:  // dog
            return {{"head", 128 + 4 * t, 70 - up, 1.0f},
                    {"eyes", 128 + 18 * t, 122 - up, 1.0f},
                    {"neck", neck.x, neck.y, 1.0f},
                    {"hand", hand.x, hand.y, 1.0f},
                    {"hip", hip.x, hip.y, 1.0f}};
    }
}

// ---- Hats: 192 x 128, pivot on the skull top inside the crown. ----

void StrawHat(Painter& p) {
    const Color straw = Color::Hex(0xF4CF77);
    const Color band = Color::Hex(0xE2504F);
    const Shape brim = Shape::Ellipse({96, 92}, {90, 22});
    Style::Part(p, brim, straw, 0.12f, {0, -6});
    // The half plane cuts the crown off at y 92. The ellipse joined to it below gives that
    // straight cut a curved front edge, which reaches down to y 100 on the brim.
    const Shape crown = Shape::RoundedRect({96, 66}, {46, 32}, 26)
                            .Intersect(Shape::HalfPlane({96, 92}, {0, 1}, Rect{0, 0, 192, 128}));
    Style::Part(p, crown.Union(Shape::Ellipse({96, 90}, {46, 10})), straw, 0.1f);
    p.Fill(crown.Intersect(Shape::RoundedRect({96, 80}, {60, 8}, 2)), band);
    for (float x : {70.0f, 84.0f, 98.0f, 112.0f}) {
        p.Fill(Shape::Capsule({x, 44}, {x + 4, 70}, 1.2f).Intersect(crown), straw.Darker(0.12f));
    }
    Style::Gloss(p, {72, 48}, {10, 5});
}

void Beanie(Painter& p) {
    const Color knit = Color::Hex(0x5BA8F0);
    const Color cuff = Color::Hex(0xF7F7F2);
    // Order hides the raw edges here: the dome overlaps the underside of this ball, and the cuff,
    // from y 82 to 110, covers the dome's cut at 88 and the lower ends of the ribs.
    Style::Part(p, Shape::Circle({96, 22}, 15), cuff, 0.12f);
    const Shape dome = Shape::Ellipse({96, 82}, {58, 50})
                           .Intersect(Shape::HalfPlane({96, 88}, {0, 1}, Rect{0, 0, 192, 128}));
    Style::Part(p, dome, knit, 0.12f);
    for (float x : {66.0f, 86.0f, 106.0f, 126.0f}) {
        p.Fill(Shape::Capsule({x, 44}, {x, 86}, 2.5f).Intersect(dome), knit.Darker(0.12f));
    }
    Style::Part(p, Shape::RoundedRect({96, 96}, {62, 14}, 12), cuff, 0.1f);
    for (float x = 44; x <= 148; x += 13) {
        p.Fill(Shape::Capsule({x, 88}, {x, 104}, 1.6f), cuff.Darker(0.12f));
    }
}

void TopHat(Painter& p) {
    const Color felt = Color::Hex(0x4A3F5C);
    const Color band = Color::Hex(0xF2B63D);
    Style::Part(p, Shape::Ellipse({96, 100}, {72, 16}), felt, 0.15f, {0, -5});
    const Shape crown = Shape::RoundedRect({96, 58}, {40, 44}, 8);
    Style::Part(p, crown, felt, 0.18f);
    p.Fill(crown.Intersect(Shape::RoundedRect({96, 86}, {44, 8}, 1)), band);
    Style::Part(p, Shape::Star({124, 86}, 9, 4, 5), Color::Hex(0xFFE680), 0.0f);
    Style::Gloss(p, {74, 40}, {6, 14}, 0.35f, 0.0f);
}

// ---- Weapons: 160 x 192 (drawn 32 in from the left), toys held by the handle; pivot on
// the grip. ----

void WoodenSword(Painter& p) {
    const Color wood = Color::Hex(0xEBC58C);
    const Color dark = Color::Hex(0xA8703F);
    // The pieces are laid out upright around x = 64 and then turned by one tilt about this point,
    // so they stay aligned. The point itself does not move, and the recipe's shift of 32 puts it
    // on the pivot at (96, 150).
    const Vec2 grip{64, 150};
    const float tilt = -0.35f;
    const Shape blade = Shape::Polygon({{52, 24}, {64, 6}, {76, 24}, {74, 118}, {54, 118}}).Grow(3);
    Style::Part(p, blade.Rotate(grip, tilt), wood, 0.12f);
    p.Fill(Shape::Capsule({64, 26}, {64, 110}, 2).Rotate(grip, tilt), wood.Darker(0.12f));
    Style::Part(p, Shape::RoundedRect({64, 124}, {30, 7}, 6).Rotate(grip, tilt), dark, 0.15f);
    Style::Part(p, Shape::RoundedRect({64, 152}, {8, 22}, 6).Rotate(grip, tilt),
                Color::Hex(0xD94F4F), 0.15f);
    Style::Part(p, Shape::Circle({64, 178}, 8).Rotate(grip, tilt), dark, 0.15f);
}

void StarWand(Painter& p) {
    const Vec2 grip{64, 150};
    const float tilt = -0.3f;
    const Shape stick = Shape::Capsule({64, 60}, {64, 178}, 6).Rotate(grip, tilt);
    Style::Part(p, stick, Color::Hex(0xFFF4F8), 0.1f);
    for (float y = 74; y < 176; y += 18) {
        p.Fill(Shape::Capsule({56, y + 6}, {72, y - 2}, 3).Rotate(grip, tilt).Intersect(stick),
               Color::Hex(0xFF7FA8));
    }
    // The star is placed by its centre, so the upper end of the stick is rotated as a point with
    // the same grip and tilt. The tilt also goes into the star itself, to make it lean with the
    // stick.
    const Vec2 top = grip + Rotated(Vec2{64, 48} - grip, tilt);
    p.Soft(Shape::Circle(top, 30), Color::Hex(0xFFF2A0, 0.5f), 10);
    const Shape star = Shape::Star(top, 32, 15, 5, tilt).Grow(3);
    Style::Part(p, star, Color::Hex(0xFFD43B), 0.12f, {-4, -5});
    Style::Gloss(p, top + Vec2{-8, -8}, {6, 3});
    for (Vec2 s : {Vec2{20, 22}, Vec2{108, 40}, Vec2{100, 96}}) {
        p.Fill(Shape::Star(s, 7, 2.5f, 4), Color::Hex(0xFFF6C2));
    }
}

void Pitchfork(Painter& p) {
    const Color wood = Color::Hex(0xC78F52);
    const Color metal = Color::Hex(0xCBD5E0);
    const Vec2 grip{64, 150};
    const float tilt = -0.3f;
    Style::Part(p, Shape::Capsule({64, 58}, {64, 174}, 6).Rotate(grip, tilt), wood, 0.15f);
    std::vector<Shape> tines;
    for (float x : {40.0f, 64.0f, 88.0f}) {
        tines.push_back(Shape::Tapered({x, 50}, {x, 14}, 5, 3));
    }
    tines.push_back(Shape::Curve({40, 48}, {64, 74}, {88, 48}, 5.5f));
    Style::Part(p, Shape::Union(tines).Rotate(grip, tilt), metal, 0.15f);
    p.Fill(Shape::RoundedRect({64, 64}, {9, 6}, 3).Rotate(grip, tilt), wood.Darker(0.2f));
}

// ---- Accessories. ----

void Scarf(Painter& p) {
    // 160 x 112, pivot on the neck.
    const Color red = Color::Hex(0xE9505A);
    const Color stripe = Color::Hex(0xFFF1E0);
    // The hanging end and its stripes turn by the same angle about the knot at (112, 40), which
    // keeps the stripes square to the cloth. The knot is drawn last, over the spot where end and
    // wrap meet.
    const Shape tail = Shape::RoundedRect({112, 66}, {14, 34}, 10).Rotate({112, 40}, -0.15f);
    Style::Part(p, tail, red, 0.14f);
    p.Fill(tail.Intersect(Shape::RoundedRect({112, 78}, {40, 5}, 2).Rotate({112, 40}, -0.15f)),
           stripe);
    p.Fill(tail.Intersect(Shape::RoundedRect({112, 92}, {40, 4}, 2).Rotate({112, 40}, -0.15f)),
           stripe);
    const Shape wrap = Shape::Curve({26, 22}, {80, 54}, {134, 22}, 14);
    Style::Part(p, wrap, red, 0.12f, {0, -6});
    for (float x : {56.0f, 80.0f, 104.0f}) {
        p.Fill(wrap.Intersect(Shape::Capsule({x, 10}, {x, 60}, 4)), stripe);
    }
    Style::Part(p, Shape::Circle({112, 40}, 12), red.Darker(0.05f), 0.15f);
}

void Glasses(Painter& p) {
    // 144 x 64, pivot between the eyes.
    const Color frame = Color::Hex(0x3D3350);
    for (Vec2 c : {Vec2{46, 32}, Vec2{98, 32}}) {
        // The lens is only 35% opaque, so the eyes show through. The centres, 46 and 98, are 26
        // either side of the pivot at 72; the frog's eye scale relies on that distance.
        p.Fill(Shape::Circle(c, 21), Color::Hex(0xBFE6FF, 0.35f));
        p.Outlined(Shape::Ring(c, 21, 3.2f), frame, Style::kInk, 1);
        p.Fill(Shape::Capsule(c + Vec2{-10, -6}, c + Vec2{-4, -12}, 2.2f),
               Style::kWhite.WithAlpha(0.8f));
    }
    p.Outlined(Shape::Curve({66, 28}, {72, 22}, {78, 28}, 2.8f), frame, Style::kInk, 1);
    p.Outlined(Shape::Capsule({25, 28}, {8, 24}, 2.8f), frame, Style::kInk, 1);
    p.Outlined(Shape::Capsule({119, 28}, {136, 24}, 2.8f), frame, Style::kInk, 1);
}

void Bag(Painter& p) {
    // 128 x 128, pivot where the bag hangs at the hip; the strap runs up to the far shoulder.
    const Color leather = Color::Hex(0xB9773F);
    const Color flap = Color::Hex(0x96592B);
    // The strap comes first so that the bag covers its lower end at (56, 62).
    p.Outlined(Shape::Capsule({12, 12}, {56, 62}, 4), leather.Darker(0.1f), Style::kInk, 3);
    const Shape body = Shape::RoundedRect({76, 88}, {34, 28}, 12);
    Style::Part(p, body, leather, 0.12f);
    const Shape lid =
        Shape::RoundedRect({76, 74}, {36, 16}, 10).Union(Shape::Ellipse({76, 86}, {20, 12}));
    Style::Part(p, lid, flap, 0.12f);
    Style::Part(p, Shape::RoundedRect({76, 94}, {6, 5}, 2), Color::Hex(0xF4C84A), 0.15f);
    Style::Gloss(p, {56, 70}, {8, 3});
}

// One wearable part. Size and pivot are pixels of the finished picture, while the draw function
// works in coordinates from before the shift.
struct PartRecipe {
    const char* name;
    const char* slot;
    int width;
    int height;
    float pivotX;  // pixels
    float pivotY;
    void (*draw)(Painter&);
    float shiftX = 0;  // where the drawing's x = 0 lands, for parts leaning out to the left
};

// The start of a name decides which set AddTo files the part under, and the slot has to be spelt
// like an anchor in FigureAnchors.
constexpr PartRecipe kParts[] = {
    {"hat_straw", "head", 192, 128, 96, 78, StrawHat},
    {"hat_beanie", "head", 192, 128, 96, 74, Beanie},
    {"hat_top", "head", 192, 128, 96, 90, TopHat},
    {"weapon_sword", "hand", 160, 192, 96, 150, WoodenSword, 32},
    {"weapon_wand", "hand", 160, 192, 96, 150, StarWand, 32},
    {"weapon_fork", "hand", 160, 192, 96, 150, Pitchfork, 32},
    {"accessory_scarf", "neck", 160, 112, 80, 28, Scarf},
    {"accessory_glasses", "eyes", 144, 64, 72, 32, Glasses},
    {"accessory_bag", "hip", 128, 128, 66, 70, Bag},
};

}  // namespace

void VisitorArt::AddTo(SpriteBook& book) {
    // The index f also picks the name from kFigures and the case in FigureAnchors, so the three
    // orders have to agree; otherwise one animal is drawn under another's name or with its
    // anchors.
    static constexpr FigureFn kDraw[3] = {Dog, Frog, Monkey};
    for (int f = 0; f < 3; ++f) {
        std::vector<std::string> skins;
        for (int skin = 0; skin < kSkins; ++skin) {
            const std::string name =
                std::string("visitor_") + kFigures[f] + "_" + std::to_string(skin);
            skins.push_back(name);
            // The standing picture, then the walking ones (group "visitor_walk").
            for (int frame = -1; frame < kWalkFrames; ++frame) {
                const std::string picture =
                    frame < 0 ? name : name + "_walk" + std::to_string(frame);
                // Everything is captured by value because the loop variables and the name end with
                // their loops, and the recipe has to hold whenever the book runs it. kDraw is
                // static and needs no capture.
                book.Plan([f, skin, frame, picture]() {
                    const Pose pose = frame < 0 ? Pose{} : WalkPose(frame);
                    Sprite s;
                    s.name = picture;
                    s.group = frame < 0 ? "visitor" : "visitor_walk";
                    s.image = Image(kWidth, kHeight);
                    Painter p(s.image);
                    Style::GroundShadow(p, {128, kGround}, {62, 11});
                    kDraw[f](p, skin, pose);
                    s.pivotX = 0.5f;
                    s.pivotY = kGround / kHeight;
                    s.anchors = FigureAnchors(f, pose);
                    return s;
                });
            }
            std::vector<std::string> walk;
            for (int frame = 0; frame < kWalkFrames; ++frame) {
                // Has to build the name exactly as the picture's was built above, since the set
                // refers to its sprites by name alone.
                walk.push_back(name + "_walk" + std::to_string(frame));
            }
            book.AddSet(name + "_walk", walk);
        }
        book.AddSet(std::string("visitor_") + kFigures[f], skins);
    }
    std::vector<std::string> hats;
    std::vector<std::string> weapons;
    std::vector<std::string> accessories;
    for (const PartRecipe& part : kParts) {
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. A name with neither prefix falls through to the accessories, and so would a
        // misspelt one.
        const std::string name = part.name;
        (name.rfind("hat_", 0) == 0      ? hats
         : name.rfind("weapon_", 0) == 0 ? weapons
                                         : accessories)
            .push_back(name);
        book.Plan([part]() {
            Sprite s;
            s.name = part.name;
            s.group = "part";
            s.slot = part.slot;
            s.image = Image(part.width, part.height);
            // The shift moves the drawing only. The pivot is already given in shifted pixels, so
            // for the sword it becomes 96 / 160 = 0.6 across.
            Painter p(s.image, 1.0f, {part.shiftX, 0});
            part.draw(p);
            s.pivotX = part.pivotX / static_cast<float>(part.width);
            s.pivotY = part.pivotY / static_cast<float>(part.height);
            return s;
        });
    }
    book.AddSet("hats", hats);
    book.AddSet("weapons", weapons);
    book.AddSet("accessories", accessories);
}

}  // namespace assetgen
