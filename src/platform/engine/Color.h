#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// A colour with alpha, each channel 0 to 1 (linear, as the scene gives it). Multiplying two
// colours multiplies channel by channel, the way a tint or a group's alpha applies.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Gray(float v, float alpha = 1.0f) { return {v, v, v, alpha}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr bool operator==(const Color& x, const Color& y) = default;

    // "RRGGBB" or "RRGGBBAA", with or without a leading '#', hexadecimal digits in either case;
    // none for anything else.
    static std::optional<Color> FromHex(std::string_view text);
    // The red, green and blue as six upper-case hexadecimal digits (channels rounded, clamped).
    std::uint32_t ToRgb24() const;
};
