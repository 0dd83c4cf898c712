#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "platform/engine/ui/Graphic.h"

// A picture (or a plain colour quad when no sprite is named) filling its rectangle.
//   Simple: the sprite stretched over the rectangle.
//   Sliced: nine-slice, with `border` (left, bottom, right, top) in canvas units kept unscaled.
//   Filled: only the part given by fillAmount (0..1) shows, cut horizontally (from the left,
//           or from the right with fillOrigin 1), vertically (from the bottom, or the top with
//           fillOrigin 1) or radially over 360 degrees (fillOrigin: 0 bottom, 1 right, 2 top,
//           3 left; clockwise or not) as the production bars and the ring timers need.
class Image final : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    // The sprite's resource name ("UI/coin"); empty draws a plain colour quad.
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    glm::vec4 border{0.0f};  // left, bottom, right, top

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; anything not a number reads as 0.
    void SetFillAmount(float value);

    // The visible part of a linear fill as fractions of the rectangle: min x, min y, max x,
    // max y ((0, 0, 1, 1) when not a linear fill).
    glm::vec4 FillFraction() const;

private:
    float fillAmount_ = 1.0f;
};
