/*
 * Draws the short-lived effect sprites and registers them with the sprite book. Each drawing
 * function makes its own image, paints it from back to front and returns the finished sprite.
 * Animated effects turn the frame number into a progress value t from 0 to 1 and derive sizes,
 * distances and opacity from it. Their random generators start from fixed seeds, so frames share
 * one layout. AddTo plans the drawings and groups the frame names into sets.
 */
#include "assetgen/EffectArt.h"

#include <string>
#include <vector>

#include "assetgen/Random.h"
#include "assetgen/Style.h"

namespace assetgen {

namespace {

// Progress divides by the count minus one, so each animation needs at least two frames. Four
// frames give t = 0, 1/3, 2/3 and 1.
constexpr int kSmokeFrames = 4;
constexpr int kRainbowFrames = 3;

Sprite Make(const std::string& name, int w, int h) {
    Sprite s;
    s.name = name;
    s.group = "effect";
    s.image = Image(w, h);
    return s;
}

// A cloud of puffs that grows and thins out frame by frame.
Sprite Smoke(int frame) {
    Sprite s = Make("fx_smoke_" + std::to_string(frame), 192, 192);
    Painter p(s.image);
    const float t = static_cast<float>(frame) / static_cast<float>(kSmokeFrames - 1);
    const Vec2 c{96, 100};
    // Restarting from the same seed and drawing three numbers per puff gives each puff the same
    // jitter in every frame. A draw made in only some frames would make the later puffs jump.
    Random rng(21);
    std::vector<Shape> puffs;
    const int count = 7;
    for (int i = 0; i < count; ++i) {
        const float a =
            static_cast<float>(i) * 2 * kPi / static_cast<float>(count) + rng.Range(-0.3f, 0.3f);
        const float dist = Lerp(16, 54, t) * rng.Range(0.8f, 1.1f);
        // Before jitter the radius falls from 26 to 30 * 0.65 = 19.5, so the puffs shrink while
        // they spread out.
        const float r = Lerp(26, 30, t) * rng.Range(0.8f, 1.15f) * (1 - 0.35f * t);
        puffs.push_back(Shape::Circle(c + Polar(dist, a) + Vec2{0, -Lerp(0, 14, t)}, r));
    }
    // Fills the middle of the cloud in the two early frames, with radius 30 and then 28.
    if (frame < 2) {
        puffs.push_back(Shape::Circle(c, Lerp(30, 24, t)));
    }
    const Shape cloud = Shape::Union(puffs);
    // Squaring t delays the fade: the four frames get about 1, 0.93, 0.73 and 0.4.
    const float alpha = Lerp(1.0f, 0.4f, t * t);
    p.Outlined(cloud, Color::Hex(0xFFFFFF), Color::Hex(0xC9D3E0), 3);
    p.Shade(cloud, {0, -7}, Color::Hex(0xE3E9F1));
    for (const Shape& puff : puffs) {
        const Rect& b = puff.Bounds();
        // A Shape is asked only for its bounds here, so the puff's centre is recovered from its
        // box. The highlight then sits up and to the left in proportion to the puff's size.
        const Vec2 pc{(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
        p.Soft(Shape::Circle(pc + Vec2{-(b.x1 - b.x0) * 0.15f, -(b.y1 - b.y0) * 0.18f},
                             (b.x1 - b.x0) * 0.12f),
               Color::Hex(0xFFFFFF, 0.9f), 3);
    }
    s.image.Tint(Color::Hex(0xFFFFFF, alpha));  // fade as a whole, so rims do not show through
    return s;
}

constexpr Color kRainbow[6] = {Color::Hex(0xFF5E6C), Color::Hex(0xFFA53D), Color::Hex(0xFFE14D),
                               Color::Hex(0x6FD86A), Color::Hex(0x5BB8F5), Color::Hex(0xB07CF5)};

// A burst of rainbow rays and confetti that opens out frame by frame.
Sprite RainbowBurst(int frame) {
    Sprite s = Make("fx_rainbow_" + std::to_string(frame), 256, 256);
    Painter p(s.image);
    const Vec2 c{128, 128};
    const float t = static_cast<float>(frame) / static_cast<float>(kRainbowFrames - 1);
    // Over the three frames the rays run from 10 to 70, 33 to 91 and 56 to 112, moving outwards at
    // nearly the same length.
    const float inner = Lerp(10, 56, t);
    const float outer = Lerp(70, 112, t);
    const float alpha = Lerp(1.0f, 0.6f, t);
    p.Soft(Shape::Circle(c, Lerp(40, 70, t)), Color::Hex(0xFFFBE0, 0.6f * (1 - t * 0.6f)), 20);
    for (int i = 0; i < 12; ++i) {
        // Twelve rays stand 30 degrees apart, and the whole burst turns by 0.3 radians by the last
        // frame. With six colours, opposite rays match.
        const float a = static_cast<float>(i) * 2 * kPi / 12 + t * 0.3f;
        const Vec2 d = Polar(1, a);
        const Shape ray = Shape::Tapered(c + d * inner, c + d * outer, 5 + 4 * (1 - t), 10 - 3 * t);
        p.Outlined(ray, kRainbow[i % 6], Style::kInk.WithAlpha(0.5f), 2.5f);
    }
    Random rng(7);
    for (int i = 0; i < 14; ++i) {
        const float a = rng.Range(0, 2 * kPi);
        // Each piece takes two draws, so it keeps its angle and relative distance from frame to
        // frame. The centre of a piece stays within 118 of the middle, inside the half width of
        // 128.
        const float r = Lerp(30, 118, t) * rng.Range(0.6f, 1.0f);
        const Vec2 at = c + Polar(r, a);
        const Color col = kRainbow[i % 6];
        if (i % 3 == 0) {
            p.Fill(Shape::Star(at, 9, 4, 5, a), col);
        } else {
            p.Fill(Shape::RoundedRect(at, {6, 3}, 1.5f).Rotate(at, a * 2), col);
        }
    }
    if (frame == 0) {
        p.Fill(Shape::Star(c, 34, 13, 4).Grow(2), Color::Hex(0xFFFFFF));
        p.Fill(Shape::Star(c, 20, 8, 4, kPi / 4), Color::Hex(0xFFF3B0));
    } else {
        // The ring replaces the opening flash and fades as it grows: opacity 0.55 then 0.2, width
        // 3.5 then 1. Using 1.2 rather than 1 keeps the last width above zero.
        p.Stroke(Shape::Circle(c, Lerp(30, 100, t)), Color::Hex(0xFFFFFF, 0.7f * (1 - t) + 0.2f),
                 5 * (1.2f - t));
    }
    s.image.Tint(Color::Hex(0xFFFFFF, alpha));
    return s;
}

Sprite TalkBubble() {
    // A white speech bubble; the tail's tip (the pivot) sits over the speaker's head.
    Sprite s = Make("fx_talk", 192, 160);
    Painter p(s.image);
    const Shape bubble =
        Shape::RoundedRect({100, 62}, {82, 50}, 40)
            .SmoothUnion(Shape::Polygon({{54, 96}, {84, 106}, {42, 150}}).Grow(2), 10);
    p.Soft(bubble.Translate({0, 6}), Color::Hex(0x2A1A22, 0.2f), 4);
    p.Outlined(bubble, Color::Hex(0xFFFFFF), Style::kInk, Style::kOutline);
    p.Shade(bubble, {0, -6}, Color::Hex(0xE6ECF4));
    for (int i = 0; i < 3; ++i) {
        // The dots land at x = 66, 100 and 134, centred on the bubble's body at x = 100.
        const Vec2 d{66.0f + static_cast<float>(i) * 34, 62};
        p.Fill(Shape::Circle(d, 10), Style::kInk);
        p.Fill(Shape::Circle(d + Vec2{-3, -3}, 3), Color::Hex(0xFFFFFF, 0.5f));
    }
    // Pivots are fractions of the image size. This point lies just inside the tail's corner at
    // (42, 150), so moving the tail means updating it.
    s.pivotX = 44.0f / 192.0f;
    s.pivotY = 148.0f / 160.0f;
    return s;
}

Sprite Sparkle() {
    Sprite s = Make("fx_sparkle", 64, 64);
    Painter p(s.image);
    p.Soft(Shape::Circle({32, 32}, 12), Color::Hex(0xFFF3A0, 0.6f), 8);
    p.Fill(Shape::Star({32, 32}, 28, 6, 4).Grow(1), Color::Hex(0xFFE066));
    p.Fill(Shape::Star({32, 32}, 20, 4, 4), Color::Hex(0xFFFFFF));
    return s;
}

Sprite Glow() {
    Sprite s = Make("fx_glow", 128, 128);
    Painter p(s.image);
    p.Soft(Shape::Circle({64, 64}, 36), Color::Hex(0xFFF2B0, 0.75f), 26);
    p.Soft(Shape::Circle({64, 64}, 12), Color::Hex(0xFFFFFF, 0.9f), 10);
    return s;
}

}  // namespace

void EffectArt::AddTo(SpriteBook& book) {
    std::vector<std::string> smoke;
    for (int f = 0; f < kSmokeFrames; ++f) {
        // The frame number is captured by value, so each planned function keeps its own after the
        // loop moves on. The names collected for the set must match those made by the drawing
        // function.
        book.Plan([f]() { return Smoke(f); });
        smoke.push_back("fx_smoke_" + std::to_string(f));
    }
    std::vector<std::string> rainbow;
    for (int f = 0; f < kRainbowFrames; ++f) {
        book.Plan([f]() { return RainbowBurst(f); });
        rainbow.push_back("fx_rainbow_" + std::to_string(f));
    }
    book.Plan(TalkBubble);
    book.Plan(Sparkle);
    book.Plan(Glow);
    book.AddSet("fx_smoke", smoke);
    book.AddSet("fx_rainbow", rainbow);
}

}  // namespace assetgen
