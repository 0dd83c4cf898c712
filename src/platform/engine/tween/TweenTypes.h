#pragma once

#include <cstdint>

// The options of a tween that are named kinds (see Tweens, TweenHandle, Easing).

// Easing curves; Easing::Evaluate maps a pass's progress 0..1 through one of them. Every curve
// gives 0 at 0 and 1 at 1; the Back and Elastic ones overshoot in between.
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Count
};

// How the passes of a looping tween follow each other.
enum class LoopType : std::uint8_t {
    Restart,  // every pass runs from the start value to the end value
    Yoyo,     // odd passes run back the way the previous one came (same curve, time reversed)
};

// How a rotation tween reaches its Euler target.
enum class RotateMode : std::uint8_t {
    Fast,           // the shortest way to the target orientation, never more than 180 degrees
    FastBeyond360,  // the Euler angles themselves are interpolated: (-360, 0, 0) is a full turn
};
