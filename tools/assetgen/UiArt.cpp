/*
 * Draws the interface pictures: panel, ribbon, card, buttons, bars, counter, strip, trail dot and
 * spinner. Each function gets a named canvas from Make, paints it from back to front and returns
 * it, so later calls cover earlier ones and their order matters. Nothing mutable is shared between
 * the functions, which lets SpriteBook run them in parallel. Coordinates are canvas pixels with y
 * growing downwards, and the nine-slice insets have to be kept in step with the shapes.
 */
#include "assetgen/UiArt.h"

#include <array>
#include <string>

#include "assetgen/Style.h"

namespace assetgen {

namespace {

// Without a border the sprite has no nine-slice insets. The pivot keeps its default at the centre.
Sprite Make(const std::string& name, int w, int h,
            std::optional<std::array<int, 4>> border = std::nullopt) {
    Sprite s;
    s.name = name;
    s.group = "ui";
    s.image = Image(w, h);
    s.border = border;
    return s;
}

Sprite Panel() {
    // Border 44 on every side; the cream middle stretches.
    Sprite s = Make("ui_panel", 128, 128, std::array<int, 4>{44, 44, 44, 44});
    Painter p(s.image);
    const Color frame = Color::Hex(0xC98B55);
    const Color cream = Color::Hex(0xFFF6E2);
    // The shadow goes down first, so the frame covers all but its lower edge.
    p.Soft(Shape::RoundedRect({64, 68}, {60, 58}, 36), Color::Hex(0x2A1A22, 0.25f), 3);
    const Shape outer = Shape::RoundedRect({64, 64}, {59, 59}, 36);
    p.Outlined(outer, frame.Darker(0.18f), Style::kInk, 4);
    // The face ends at y = 117 while the outer shape runs to 123, leaving a darker lip six pixels
    // deep at the bottom.
    p.Fill(Shape::RoundedRect({64, 61}, {59, 56}, 35), frame);
    p.Fill(Shape::RoundedRect({64, 58}, {56, 50}, 32).Outline(1.5f), frame.Lighter(0.25f));
    // Spans y 18 to 108, the same range as its gradient. Its left corners end at x = 17 + 26 = 43,
    // just inside the 44 inset, so sideways stretching leaves them round.
    const Shape inner = Shape::RoundedRect({64, 63}, {47, 45}, 26);
    p.Outlined(inner, Painter::Linear({0, 18}, cream, {0, 108}, Color::Hex(0xFCEBCB)),
               frame.Darker(0.28f), 2.5f);
    return s;
}

Sprite Ribbon() {
    // A title ribbon with folded tails; stretches sideways between the tails.
    Sprite s = Make("ui_ribbon", 256, 96, std::array<int, 4>{72, 0, 72, 0});
    Painter p(s.image);
    const Color red = Color::Hex(0xF2555A);
    // The second pass mirrors the first about x = 128: 10 becomes 246 and 58 becomes 198, while sx
    // flips the notch and the fold to point the other way.
    for (int side = 0; side < 2; ++side) {
        const float sx = side == 0 ? 1.0f : -1.0f;
        const float x0 = side == 0 ? 10.0f : 246.0f;
        const float x1 = side == 0 ? 58.0f : 198.0f;
        const Shape tail =
            Shape::Polygon({{x0, 34}, {x1, 34}, {x1, 82}, {x0, 82}, {x0 + sx * 18, 58}}).Grow(2);
        p.Outlined(tail, red.Darker(0.2f), Style::kInk, 4);
        const Shape fold = Shape::Polygon({{x1 - sx * 14, 72}, {x1, 72}, {x1, 86}});
        p.Outlined(fold, red.Darker(0.4f), Style::kInk, 3);
    }
    // Drawn after the tails to hide their inner ends: it covers x 46 to 210, and they stop at 58
    // and 198. Both joints lie within the 72 pixel insets, so they are not stretched.
    const Shape band = Shape::RoundedRect({128, 46}, {82, 30}, 8);
    p.Outlined(band, Painter::Linear({0, 16}, red.Lighter(0.12f), {0, 76}, red), Style::kInk, 4);
    p.Fill(Shape::RoundedRect({128, 24}, {78, 2}, 1), Color::Hex(0xFFFFFF, 0.45f));
    p.Fill(Shape::RoundedRect({128, 66}, {78, 1.5f}, 1), red.Darker(0.2f));
    return s;
}

Sprite Card() {
    // An item card of the shop rows; border 32.
    Sprite s = Make("ui_card", 128, 128, std::array<int, 4>{32, 32, 32, 36});
    Painter p(s.image);
    const Shape base = Shape::RoundedRect({64, 64}, {58, 58}, 24);
    p.Outlined(base, Color::Hex(0xE3C99F), Style::kInk, 3.5f);
    // This stops at y = 116 and the base at 122, so six pixels of the darker base show below.
    p.Fill(Shape::RoundedRect({64, 61}, {58, 55}, 23), Color::Hex(0xFFFBF2));
    p.Fill(Shape::RoundedRect({64, 61}, {50, 47}, 18).Outline(1.2f), Color::Hex(0xF0DDBA));
    return s;
}

// A chunky button: a darker lip under a glossy face. Border 36 at the sides and top, 44 at
// the bottom (the lip).
Sprite Button(const std::string& name, Color face) {
    Sprite s = Make(name, 128, 104, std::array<int, 4>{36, 36, 36, 44});
    Painter p(s.image);
    const Shape lip = Shape::RoundedRect({64, 54}, {58, 42}, 28);
    p.Soft(lip.Translate({0, 3}), Color::Hex(0x2A1A22, 0.25f), 3);
    p.Outlined(lip, face.Darker(0.3f), Style::kInk, 4);
    // Face and lip share their top edge at y = 12, but the face ends at 84 and the lip at 96,
    // which leaves 12 pixels of lip showing.
    const Shape top = Shape::RoundedRect({64, 48}, {58, 36}, 28);
    p.Fill(top, Painter::Linear({0, 12}, face.Lighter(0.18f), {0, 88}, face));
    const Shape gloss = Shape::RoundedRect({64, 30}, {46, 12}, 12);
    p.Fill(gloss, Painter::Linear({0, 18}, Color::Hex(0xFFFFFF, 0.55f), {0, 42},
                                  Color::Hex(0xFFFFFF, 0.1f)));
    // The spot spans x 23 to 33, inside the left inset of 36, so widening the button does not
    // smear it.
    p.Fill(Shape::Circle({28, 34}, 5), Color::Hex(0xFFFFFF, 0.75f));
    return s;
}

Sprite RoundButton() {
    Sprite s = Make("ui_button_round", 128, 128);
    Painter p(s.image);
    const Color face = Color::Hex(0xFFF3D6);
    p.Soft(Shape::Circle({64, 70}, 54), Color::Hex(0x2A1A22, 0.25f), 3);
    p.Outlined(Shape::Circle({64, 68}, 54), Color::Hex(0xD9A86C), Style::kInk, 4);
    // Same radius as the rim but six pixels higher, so the rim shows as a crescent underneath.
    p.Fill(Shape::Circle({64, 62}, 54),
           Painter::Linear({0, 10}, face.Lighter(0.4f), {0, 116}, face));
    p.Stroke(Shape::Circle({64, 62}, 45), Color::Hex(0xF1D9AE), 2.5f);
    Style::Gloss(p, {40, 30}, {16, 7}, 0.6f);
    return s;
}

Sprite BarBackground() {
    Sprite s = Make("ui_bar_bg", 96, 40, std::array<int, 4>{20, 0, 20, 0});
    Painter p(s.image);
    const Shape bar = Shape::RoundedRect({48, 20}, {44, 15}, 15);
    p.Outlined(bar, Color::Hex(0x5B3A29, 0.85f), Style::kInk, 3);
    p.Fill(Shape::RoundedRect({48, 26}, {40, 6}, 6), Color::Hex(0xFFFFFF, 0.08f));
    return s;
}

Sprite BarFill() {
    Sprite s = Make("ui_bar_fill", 96, 40, std::array<int, 4>{20, 0, 20, 0});
    Painter p(s.image);
    // Sits three pixels inside the ui_bar_bg shape on all sides. Both use the same canvas and
    // insets, so drawn at the same size they line up; the round ends finish at x = 7 + 12 = 19,
    // within the 20 inset.
    const Shape bar = Shape::RoundedRect({48, 20}, {41, 12}, 12);
    p.Fill(bar, Painter::Linear({0, 8}, Color::Hex(0xB9F26B), {0, 32}, Color::Hex(0x5CC753)));
    p.Fill(Shape::RoundedRect({48, 14}, {34, 3.5f}, 3.5f), Color::Hex(0xFFFFFF, 0.5f));
    return s;
}

Sprite CounterPill() {
    // The HUD's coin and seed counters sit on this; the icon overlaps its left end.
    Sprite s = Make("ui_counter", 192, 72, std::array<int, 4>{36, 0, 36, 0});
    Painter p(s.image);
    // The radius equals the half height, so the ends are half circles. They finish at x = 6 + 28 =
    // 34, inside the 36 inset.
    const Shape pill = Shape::RoundedRect({96, 36}, {90, 28}, 28);
    p.Outlined(pill, Color::Hex(0x3B2632, 0.55f), Color::Hex(0xFFFFFF, 0.85f), 3);
    p.Fill(Shape::RoundedRect({96, 24}, {80, 8}, 8), Color::Hex(0xFFFFFF, 0.12f));
    return s;
}

Sprite TipStrip() {
    Sprite s = Make("ui_strip", 256, 80, std::array<int, 4>{36, 36, 36, 36});
    Painter p(s.image);
    // The corners end at x = 4 + 30 = 34 and y = 6 + 30 = 36, so the 36 insets hold them whole and
    // only straight edges stretch.
    const Shape strip = Shape::RoundedRect({128, 40}, {124, 34}, 30);
    p.Outlined(strip, Color::Hex(0x3B2632, 0.78f), Color::Hex(0xFFE27A, 0.9f), 3);
    return s;
}

Sprite TrailDot() {
    Sprite s = Make("ui_trail_dot", 64, 64);
    Painter p(s.image);
    p.Soft(Shape::Circle({32, 32}, 20), Color::Hex(0xFFF4B8, 0.55f), 10);
    // A small bright core over the wide, fainter glow.
    p.Soft(Shape::Circle({32, 32}, 9), Color::Hex(0xFFFFFF, 0.95f), 4);
    return s;
}

Sprite Spinner() {
    Sprite s = Make("ui_spinner", 128, 128);
    Painter p(s.image);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 2 * kPi / 8 - kPi / 2;
        // Runs from 1/8 to 1, so dots grow from radius 6.625 to 11 and from about 0.34 to full
        // opacity around the circle. Starting at i + 1 keeps a trace of ink on the first dot.
        const float k = static_cast<float>(i + 1) / 8.0f;
        const Vec2 c = Vec2{64, 64} + Polar(40, a);
        p.Outlined(Shape::Circle(c, 6 + 5 * k), Color::Hex(0xFFFFFF, 0.25f + 0.75f * k),
                   Style::kInk.WithAlpha(0.4f * k), 2.5f);
    }
    return s;
}

}  // namespace

// Only queues the drawings; they run when the book draws its plan. The order here becomes their
// order in the book. Button takes arguments and a recipe takes none, hence the lambdas.
void UiArt::AddTo(SpriteBook& book) {
    book.Plan(Panel);
    book.Plan(Ribbon);
    book.Plan(Card);
    book.Plan([] { return Button("ui_button_green", Color::Hex(0x5CC753)); });
    book.Plan([] { return Button("ui_button_orange", Color::Hex(0xFF9F3A)); });
    book.Plan([] { return Button("ui_button_blue", Color::Hex(0x4FA9F2)); });
    book.Plan([] { return Button("ui_button_grey", Color::Hex(0xAEB4BE)); });
    book.Plan(RoundButton);
    book.Plan(BarBackground);
    book.Plan(BarFill);
    book.Plan(CounterPill);
    book.Plan(TipStrip);
    book.Plan(TrailDot);
    book.Plan(Spinner);
}

}  // namespace assetgen
