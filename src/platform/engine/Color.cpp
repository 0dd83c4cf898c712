/*
 * Converts colours between float channels and byte values, reading hex text one way and packing
 * red, green and blue into an integer the other.
 */
#include "platform/engine/Color.h"

#include <algorithm>
#include <cmath>

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::uint32_t Channel(float v) {
    // Clamping keeps a channel within eight bits, so ToRgb24's shifts cannot spill into a
    // neighbour; 0.5 becomes 127.5 and rounds to 128.
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
    }
    if (text.size() != 6 && text.size() != 8) {
        return std::nullopt;
    }
    // Six digits fill only three channels, leaving alpha at 1.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        // For example, "80" gives 8 * 16 + 0 = 128, about 0.502.
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::uint32_t Color::ToRgb24() const {
    return (Channel(r) << 16) | (Channel(g) << 8) | Channel(b);
}
