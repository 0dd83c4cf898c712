/*
 * Keeps the fill amount within range and turns it into the visible part of the rectangle for
 * straight fills.
 */
#include "platform/engine/ui/Image.h"

#include <cmath>

void Image::SetFillAmount(float value) {
    if (!(value >= 0.0f)) {  // also catches NaN
        fillAmount_ = 0.0f;
    } else {
        fillAmount_ = value > 1.0f ? 1.0f : value;
    }
}

glm::vec4 Image::FillFraction() const {
    if (type != Type::Filled) {
        return {0.0f, 0.0f, 1.0f, 1.0f};
    }
    const float f = fillAmount_;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            // Origin 1 fixes the far edge and moves the near one: an amount of 0.25 shows x from
            // 0.75 to 1.
            return fillOrigin == 1 ? glm::vec4{1.0f - f, 0.0f, 1.0f, 1.0f}
                                   : glm::vec4{0.0f, 0.0f, f, 1.0f};
        case FillMethod::Vertical:
            return fillOrigin == 1 ? glm::vec4{0.0f, 1.0f - f, 1.0f, 1.0f}
                                   : glm::vec4{0.0f, 0.0f, 1.0f, f};
        // A radial cut is no rectangle, so the full one is returned.
        case FillMethod::Radial360:
            break;
    }
    return {0.0f, 0.0f, 1.0f, 1.0f};
}
