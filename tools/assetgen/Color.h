#pragma once

#include <cstdint>

namespace assetgen {

// A colour with straight (not premultiplied) alpha, every channel 0..1, sRGB.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    // 0xRRGGBB, with an optional alpha.
    static constexpr Color Hex(uint32_t rgb, float alpha = 1.0f) {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
    }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Towards white (amount > 0) or black (amount < 0), keeping alpha.
    Color Lighter(float amount) const;
    Color Darker(float amount) const { return Lighter(-amount); }
    static Color Mix(Color x, Color y, float t);
};

}  // namespace assetgen
