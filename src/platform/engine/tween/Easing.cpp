/*
 * Maps progress from 0 to 1 onto easing curves, looked up by enumeration value or by name.
 * Evaluate settles both ends itself and sends what lies between through CurveOf to a plain
 * function in the table. Name and Parse read the same table, so its order must match the
 * enumeration. The curve functions rely on Evaluate for their range and do not check it.
 */
#include "platform/engine/tween/Easing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;             // the usual 10 % overshoot
constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot for the in-out curve

float Linear(float t) {
    return t;
}
float InSine(float t) {
    return 1.0f - std::cos(t * kPi / 2.0f);
}
float OutSine(float t) {
    return std::sin(t * kPi / 2.0f);
}
float InOutSine(float t) {
    return -(std::cos(kPi * t) - 1.0f) / 2.0f;
}
float InQuad(float t) {
    return t * t;
}
// The Out curves mirror the In curves, 1 - In(1 - t): fast at first, slow towards the end.
float OutQuad(float t) {
    return 1.0f - (1.0f - t) * (1.0f - t);
}
// Two halves that meet at 0.5: the first gives 2 x 0.25 = 0.5 there, the second 1 - 1/2 = 0.5. The
// higher powers follow the same pattern with factors 4, 8 and 16, each chosen to reach 0.5 at the
// middle.
float InOutQuad(float t) {
    return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
}
float InCubic(float t) {
    return t * t * t;
}
float OutCubic(float t) {
    return 1.0f - std::pow(1.0f - t, 3.0f);
}
float InOutCubic(float t) {
    return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
}
float InQuart(float t) {
    return t * t * t * t;
}
float OutQuart(float t) {
    return 1.0f - std::pow(1.0f - t, 4.0f);
}
float InOutQuart(float t) {
    return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
}
float InQuint(float t) {
    return t * t * t * t * t;
}
float OutQuint(float t) {
    return 1.0f - std::pow(1.0f - t, 5.0f);
}
float InOutQuint(float t) {
    return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) / 2.0f;
}
float InExpo(float t) {
    // The power alone would give 2^-10, about 0.001, at the start, so 0 is set by hand; OutExpo
    // does the same for its end.
    return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
}
float OutExpo(float t) {
    return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}
float InOutExpo(float t) {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                    : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
}
float InCirc(float t) {
    // Needs t within 0 to 1; beyond 1 the root would be taken of a negative number and give NaN.
    return 1.0f - std::sqrt(1.0f - t * t);
}
float OutCirc(float t) {
    return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
}
float InOutCirc(float t) {
    return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                    : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
}
float InElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    // One swing takes 0.3 of the duration. The shift of 10.75 puts the sine at -1 when t is 1, so
    // the curve arrives at 1.
    constexpr float c = 2.0f * kPi / 3.0f;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c);
}
float OutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    constexpr float c = 2.0f * kPi / 3.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c) + 1.0f;
}
float InOutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    // A slower swing than in the single curves; at t = 0.5 the sine is -1 and both halves give
    // 0.5.
    constexpr float c = 2.0f * kPi / 4.5f;
    return t < 0.5f
               ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f
               : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f +
                     1.0f;
}
// Dips to about -0.1 near t = 0.42 before rising to 1, so callers must accept values outside 0 to
// 1.
float InBack(float t) {
    return (kBack + 1.0f) * t * t * t - kBack * t * t;
}
float OutBack(float t) {
    const float u = t - 1.0f;
    return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
}
float InOutBack(float t) {
    return t < 0.5f
               ? (std::pow(2.0f * t, 2.0f) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) / 2.0f
               : (std::pow(2.0f * t - 2.0f, 2.0f) *
                      ((kBackInOut + 1.0f) * (t * 2.0f - 2.0f) + kBackInOut) +
                  2.0f) /
                     2.0f;
}
// Four parabolas with the same steepness, each shifted so that it touches 1 where it meets the
// next. The low points between them rise from 0.75 to 0.9375 to 0.984375, so each bounce is a
// quarter as deep as the one before.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    // At t = 1 / 2.75 the first arc gives 7.5625 / 7.5625 = 1, and the second starts there with
    // 0.25 + 0.75 = 1.
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
// The bounce played backwards and upside down; the in-out form squeezes this and OutBounce into
// half the time and height each.
float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}
float InOutBounce(float t) {
    return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                    : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
}

struct Curve {
    std::string_view name;
    float (*function)(float);
};

// In the order of the Ease enumeration (checked below).
constexpr std::array<Curve, static_cast<std::size_t>(Ease::Count)> kCurves{{
    {"Linear", Linear},
    {"InSine", InSine},
    {"OutSine", OutSine},
    {"InOutSine", InOutSine},
    {"InQuad", InQuad},
    {"OutQuad", OutQuad},
    {"InOutQuad", InOutQuad},
    {"InCubic", InCubic},
    {"OutCubic", OutCubic},
    {"InOutCubic", InOutCubic},
    {"InQuart", InQuart},
    {"OutQuart", OutQuart},
    {"InOutQuart", InOutQuart},
    {"InQuint", InQuint},
    {"OutQuint", OutQuint},
    {"InOutQuint", InOutQuint},
    {"InExpo", InExpo},
    {"OutExpo", OutExpo},
    {"InOutExpo", InOutExpo},
    {"InCirc", InCirc},
    {"OutCirc", OutCirc},
    {"InOutCirc", InOutCirc},
    {"InElastic", InElastic},
    {"OutElastic", OutElastic},
    {"InOutElastic", InOutElastic},
    {"InBack", InBack},
    {"OutBack", OutBack},
    {"InOutBack", InOutBack},
    {"InBounce", InBounce},
    {"OutBounce", OutBounce},
    {"InOutBounce", InOutBounce},
}};

// Samples spread over the table: an entry inserted or dropped ahead of one of them stops the
// build.
static_assert(kCurves[static_cast<std::size_t>(Ease::InOutSine)].name == "InOutSine");
static_assert(kCurves[static_cast<std::size_t>(Ease::InElastic)].name == "InElastic");
static_assert(kCurves[static_cast<std::size_t>(Ease::InOutBounce)].name == "InOutBounce");

const Curve& CurveOf(Ease ease) {
    const auto index = static_cast<std::size_t>(ease);
    // A value outside the table, including a negative one that wraps to a huge index, falls back
    // to Linear.
    return index < kCurves.size() ? kCurves[index] : kCurves[0];
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    if (!(t > 0.0f)) {  // also NaN
        return 0.0f;
    }
    // Returning exactly 1 keeps rounding in the curves from leaving a finished animation slightly
    // off its target.
    if (t >= 1.0f) {
        return 1.0f;
    }
    return CurveOf(ease).function(t);
}

std::string_view Easing::Name(Ease ease) {
    return CurveOf(ease).name;
}

// The match is exact, including case. The position found becomes the enumeration value: "OutQuad"
// sits at index 5 and yields the value 5.
std::optional<Ease> Easing::Parse(std::string_view name) {
    for (std::size_t i = 0; i < kCurves.size(); ++i) {
        if (kCurves[i].name == name) {
            return static_cast<Ease>(i);
        }
    }
    return std::nullopt;
}
