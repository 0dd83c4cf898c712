/*
 * Brightens, darkens and blends colours channel by channel, without clamping the results.
 */
#include "assetgen/Color.h"

namespace assetgen {

Color Color::Lighter(float amount) const {
    if (amount >= 0) {
        return {r + (1 - r) * amount, g + (1 - g) * amount, b + (1 - b) * amount, a};
    }
    // An amount of -0.25 keeps 0.75 of red, green and blue; -1 gives black.
    const float k = 1 + amount;
    return {r * k, g * k, b * k, a};
}

Color Color::Mix(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}

}  // namespace assetgen
