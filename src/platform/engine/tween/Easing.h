#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/tween/TweenTypes.h"

// The easing curves, as one table (name and function per Ease).
class Easing {
public:
    // The curve's value at progress t (0 at 0, 1 at 1). t outside [0, 1] is clamped; an Ease
    // outside the table is taken as Linear.
    static float Evaluate(Ease ease, float t);
    // "Linear", "InOutSine", ... (the enumerator's name); "Linear" for values outside the table.
    static std::string_view Name(Ease ease);
    // The Ease of that name (as Name writes it), or none.
    static std::optional<Ease> Parse(std::string_view name);
};
