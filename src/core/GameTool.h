#pragma once

#include <string>
#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/l10n/LocalText.h"

class Graphic;
class Material;

// Class-wide helpers of the game's toolbox: duration texts, position texts, colour tags.
class GameTool {
public:
    // The material blending modes (see the UI toolkit's material helper).
    enum class RenderingMode { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

    // The text of the last TimeToString.
    static inline std::string timeS;

    // Seconds (truncated) as "HH时MM分SS秒", each part at least two digits: 65.5 gives
    // "00时01分05秒", a hundred hours "100时00分00秒". Also stored in timeS. A NaN or a value
    // beyond the whole-number range is taken as 0 or the range's end.
    static std::string TimeToString(float time);
    // The same duration as the player reads it, in any language ("{0}时{1}分{2}秒").
    static LocalText TimeText(float time);
    static constexpr const char* kTimeFormat = "{0}时{1}分{2}秒";
    // "MM:SS": minutes of the truncated seconds, then the remaining seconds rounded (so 59.6 s
    // shows "00:60").
    static std::string TimeToStringMin(float time);
    // "MM:SS.fff" with trailing zeros and then a trailing point removed: 65.5 gives "01:05.5",
    // 65 gives "01:05".
    static std::string TimeToStringThrowZero(float time);

    // "x{mark}y{mark}z", each in the seven-significant-digit float text.
    static std::string Vector3ToString(const glm::vec3& value, char mark);
    // The position written by Vector3ToString: `data` split at every `mark`; fewer than three
    // pieces, or a first three that are not all numbers, give the zero position. Pieces after
    // the third are ignored.
    static glm::vec3 StringToVector3(std::string_view data, char mark);

    // "<color=#RRGGBB>show</color>" with the colour's red, green and blue (0..1, clamped) as
    // upper-case hexadecimal; alpha is not written.
    static std::string StringAddColor(std::string_view show, const glm::vec4& color);
    static std::string StringAddColor(std::string_view show, const glm::vec3& color);

    // Sets the picture's (or label's) opacity, keeping its red, green and blue.
    static void ImageSetAlpha(Graphic& image, float alpha);
    // Switches the material's blending to one of the four modes (blend factors, depth writing,
    // the alpha keywords, render queue); a value outside the four changes nothing.
    static void SetMaterialRenderingMode(Material& material, RenderingMode renderingMode);
};
