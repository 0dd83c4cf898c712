#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/Color.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

class Camera;
class Canvas;
class Graphic;

// One thing the UI draws, in screen pixels (origin bottom left, y up), ready for a renderer.
struct UIDrawItem {
    enum class Kind : std::uint8_t { Image, Text };
    Kind kind = Kind::Image;
    const Graphic* graphic = nullptr;  // the source (valid until the scene changes)
    const Canvas* canvas = nullptr;    // its root canvas
    int sortingOrder = 0;              // the root canvas's
    // The rectangle's corners: bottom left, top left, top right, bottom right (rotated and
    // scaled rectangles give a non-axis-aligned quad), and their axis-aligned bounds.
    std::array<glm::vec2, 4> corners{};
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    // color x tint x the canvas groups' alpha.
    Color color;
    // Canvas units -> pixels along the rectangle's x axis (font sizes and 9-slice borders).
    float pixelScale = 1.0f;

    // Image.
    std::string_view sprite;  // empty: a plain colour quad
    Image::Type imageType = Image::Type::Simple;
    Image::FillMethod fillMethod = Image::FillMethod::Horizontal;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Linear fills: the visible part as fractions of the rectangle (min x, min y, max x, max y);
    // draw that part of the quad with the same part of the sprite.
    glm::vec4 fillFraction{0.0f, 0.0f, 1.0f, 1.0f};
    glm::vec4 border{0.0f};  // 9-slice, canvas units (left, bottom, right, top)

    // Text.
    const std::vector<TextRun>* runs = nullptr;
    unsigned textVersion = 0;    // re-render the text's texture only when this changes
    float fontPixels = 0.0f;     // font size in pixels
    float minFontPixels = 0.0f;  // best fit: the smallest size to shrink to; 0: no fitting
    Text::Alignment alignment = Text::Alignment::UpperLeft;
    Text::HorizontalOverflow horizontalOverflow = Text::HorizontalOverflow::Wrap;
    Text::VerticalOverflow verticalOverflow = Text::VerticalOverflow::Truncate;
    float lineSpacing = 1.0f;
    std::string_view font;
};

// The UI's flat draw list, back to front: root canvases in ascending sorting order; inside a
// canvas, depth first: a parent before its children, siblings in order. Only graphics that are
// enabled on active objects, with something to show (alpha above zero; a text with text) and on a
// canvas its camera sees are listed. Build lays the canvases out first. The list is reused:
// building into the same list each frame allocates nothing once it has grown. Both lists read
// the graphics from UIRegistry, which keeps them in this order between hierarchy changes.
class UIDrawList {
public:
    static void Build(std::vector<UIDrawItem>& out);
    // Graphics the pointer can hit, front to back (the reverse of drawing order), with the
    // camera of their canvas: raycastTarget on, not under a non-blocking canvas group (alpha is
    // not considered, as in the toolkit our scenes come from).
    struct Target {
        Graphic* graphic;
        const Camera* camera;
    };
    static void RaycastTargets(std::vector<Target>& out);
    // The first of those containing the screen point (nullptr: none), with its camera.
    static Graphic* RaycastTop(const glm::vec2& screen, const Camera** camera = nullptr);
};
