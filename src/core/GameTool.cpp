/*
 * Turns durations, vectors and colours into text, reads vectors back, and sets the alpha of an
 * image and the blend state of a material. The time methods share Truncate or MinutesAndSeconds
 * for the split and TwoDigits for the digits, so NaN and huge values are dealt with in one place.
 * Vector text is written by FloatText and read by ParseFloat, and the caller must pass the same
 * mark both ways.
 */
#include "core/GameTool.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <system_error>

#include <vector>
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/world/Material.h"

namespace {

// Float seconds to whole seconds the way a cast would, without its undefined cases.
long long Truncate(float time) {
    // Casting NaN or a value outside the target's range is undefined, so NaN becomes 0 and the
    // rest is clamped first, infinity included. The cast drops the fraction towards zero: -1.5
    // gives -1.
    if (std::isnan(time)) {
        return 0;
    }
    constexpr double kMax = 9.0e15;  // far beyond any duration, exact in a double
    return static_cast<long long>(std::clamp(static_cast<double>(time), -kMax, kMax));
}

// At least two digits, a minus sign before them when negative ("-05").
std::string TwoDigits(long long value) {
    char buffer[32];
    // Negating as unsigned is defined for the lowest long long too, whose positive value does not
    // fit the signed type.
    const unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                                   : static_cast<unsigned long long>(value);
    std::snprintf(buffer, sizeof buffer, "%s%02llu", value < 0 ? "-" : "", magnitude);
    return buffer;
}

// The seven-significant-digit float text: "1.5", "0.1", "1234567", "1E+07".
std::string FloatText(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    char buffer[32];
    // Seven digits are kept and trailing zeros dropped: 12345678 becomes "1.234568e+07", and the
    // loop below makes the e a capital.
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    std::string text = buffer;
    for (char& c : text) {
        if (c == 'e') {
            c = 'E';
        }
    }
    // Negative zero prints as "-0"; it is written like plain zero.
    if (text == "-0") {
        text = "0";
    }
    return text;
}

// Gives nothing unless the whole piece, once trimmed, is one number: " 1.5" passes, "1.5x" and an
// empty piece do not. The leading plus is taken off because from_chars does not accept one.
std::optional<float> ParseFloat(std::string_view piece) {
    while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t')) {
        piece.remove_prefix(1);
    }
    while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t' || piece.back() == '\r' ||
                              piece.back() == '\n')) {
        piece.remove_suffix(1);
    }
    if (!piece.empty() && piece.front() == '+') {
        piece.remove_prefix(1);
    }
    if (piece.empty()) {
        return std::nullopt;
    }
    float value = 0.0f;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (error != std::errc{} || end != piece.data() + piece.size()) {
        return std::nullopt;
    }
    return value;
}

int Channel(float value) {
    // Clamp lets NaN through, as comparisons with it are false, so it is caught before the
    // rounding. Otherwise 0.5 gives 127.5 and rounds to 128.
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Minutes and the remaining seconds (as a float) of a duration.
void MinutesAndSeconds(float time, long long& minutes, double& seconds) {
    // The minutes come from whole seconds while the rest keeps its fraction: 125.5 gives 2 and
    // 5.5. Both parts of a negative time are negative or zero: -65 gives -1 and -5.
    minutes = Truncate(time) / 60;
    seconds =
        std::isnan(time) ? 0.0 : static_cast<double>(time) - 60.0 * static_cast<double>(minutes);
}

}  // namespace

// Splits 3725 seconds into 01, 02 and 05. Hours are not wrapped at a day, so 360000 seconds give
// 100, and in a negative time each part that is not zero carries its own minus sign.
LocalText GameTool::TimeText(float time) {
    const long long t = Truncate(time);
    return LocalText(kTimeFormat)
        .WithFigure(TwoDigits(t / 3600))
        .WithFigure(TwoDigits((t % 3600) / 60))
        .WithFigure(TwoDigits(t % 60));
}

std::string GameTool::TimeToString(float time) {
    const long long t = Truncate(time);
    // Fills the format at once, unlike TimeText, and leaves the text in timeS, where the next call
    // replaces it.
    timeS = LocalText::Fill(kTimeFormat,
                            {TwoDigits(t / 3600), TwoDigits((t % 3600) / 60), TwoDigits(t % 60)});
    return timeS;
}

// Has no hours, so the minutes run on past 59: 3725 seconds give "62:05".
std::string GameTool::TimeToStringMin(float time) {
    long long minutes = 0;
    double seconds = 0.0;
    MinutesAndSeconds(time, minutes, seconds);
    // Rounded half away from zero, as a "00" number format rounds.
    return TwoDigits(minutes) + ":" + TwoDigits(std::llround(static_cast<float>(seconds)));
}

std::string GameTool::TimeToStringThrowZero(float time) {
    long long minutes = 0;
    double seconds = 0.0;
    MinutesAndSeconds(time, minutes, seconds);
    const float s = static_cast<float>(seconds);
    // "00.000": at least two integer digits, three decimals, rounded half away from zero.
    const long long thousandths = std::llround(static_cast<double>(s) * 1000.0);
    // The sign is taken off before the split, so that it is printed once and neither the whole
    // part nor the decimals carry one: -500 thousandths give "-00.500".
    const unsigned long long magnitude = thousandths < 0
                                             ? 0ull - static_cast<unsigned long long>(thousandths)
                                             : static_cast<unsigned long long>(thousandths);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%s%02llu.%03llu", thousandths < 0 ? "-" : "",
                  magnitude / 1000, magnitude % 1000);
    std::string text = TwoDigits(minutes) + ":" + buffer;
    // The text still has its decimal point here, which stops the loop before the whole seconds:
    // 65.5 goes from "01:05.500" to "01:05.5", and 10 from "00:10.000" to "00:10" once the bare
    // point is gone too.
    while (!text.empty() && text.back() == '0') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

// The mark must not be a character that numbers use, such as '.' or '-', or StringToVector3 would
// split inside a number.
std::string GameTool::Vector3ToString(const glm::vec3& value, char mark) {
    return FloatText(value.x) + mark + FloatText(value.y) + mark + FloatText(value.z);
}

glm::vec3 GameTool::StringToVector3(std::string_view data, char mark) {
    // The pieces are views into data, not copies. Splitting stops at a fourth piece, so the third
    // ends at its mark and whatever follows is ignored: "1,2,3,4,5" gives 1, 2, 3.
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = data.find(mark, from);
        pieces.push_back(
            data.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos || pieces.size() > 3) {
            break;
        }
        from = at + 1;
    }
    // Text that cannot be read gives the zero vector, which a caller cannot tell from a real
    // "0,0,0".
    if (pieces.size() < 3) {
        return glm::vec3(0.0f);
    }
    const auto x = ParseFloat(pieces[0]);
    const auto y = ParseFloat(pieces[1]);
    const auto z = ParseFloat(pieces[2]);
    if (!x || !y || !z) {
        return glm::vec3(0.0f);
    }
    return {*x, *y, *z};
}

std::string GameTool::StringAddColor(std::string_view show, const glm::vec4& color) {
    // Room for six hex digits and the closing null. Alpha is left out: (1, 0.5, 0) gives
    // "<color=#FF8000>".
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", Channel(color.r), Channel(color.g),
                  Channel(color.b));
    std::string text = "<color=#";
    text += hex;
    text += ">";
    text += show;
    text += "</color>";
    return text;
}

std::string GameTool::StringAddColor(std::string_view show, const glm::vec3& color) {
    return StringAddColor(show, glm::vec4(color, 1.0f));
}

void GameTool::ImageSetAlpha(Graphic& image, float alpha) {
    image.SetColor(image.color().WithAlpha(alpha));
}

void GameTool::SetMaterialRenderingMode(Material& material, RenderingMode renderingMode) {
    using B = Material::BlendFactor;
    struct Mode {
        B src, dst;
        bool zWrite, alphaTest, alphaBlend, premultiply;
        int queue;
    };
    Mode m;
    switch (renderingMode) {
        case RenderingMode::Opaque:
            m = {B::One, B::Zero, true, false, false, false, -1};
            break;
        case RenderingMode::Cutout:
            m = {B::One, B::Zero, true, true, false, false, 2450};
            break;
        case RenderingMode::Fade:
            m = {B::SrcAlpha, B::OneMinusSrcAlpha, false, false, true, false, 3000};
            break;
        case RenderingMode::Transparent:
            m = {B::One, B::OneMinusSrcAlpha, false, false, false, true, 3000};
            break;
        default:
            return;
    }
    material.srcBlend = m.src;
    material.dstBlend = m.dst;
    material.zWrite = m.zWrite;
    // Keywords are switched off as well as on, because the material may still carry one from an
    // earlier mode; at most one of the three is left on.
    auto keyword = [&](std::string_view name, bool on) {
        if (on) {
            material.EnableKeyword(name);
        } else {
            material.DisableKeyword(name);
        }
    };
    keyword(Material::AlphaTest, m.alphaTest);
    keyword(Material::AlphaBlend, m.alphaBlend);
    keyword(Material::AlphaPremultiply, m.premultiply);
    material.renderQueue = m.queue;
}
