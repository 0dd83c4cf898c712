#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/tween/TweenHandle.h"

class CanvasGroup;
class Graphic;
class Text;

// The UI's tweens, on the tween library's value tween (so they take its ease, delay, loops,
// real-time updating, callbacks, pause and kill, and die with their target):
//   Fade      a picture's or label's alpha, or a canvas group's;
//   ColorTo   a picture's or label's whole colour;
//   Typewriter reveals `text` into the label from its start, linear, character by character
//             (code points; colour tags stay intact and open tags are closed, so a half-typed
//             line is well-formed; no scrambled characters). It ends showing exactly `text`.
class UITweens {
public:
    static TweenHandle Fade(Graphic& graphic, float endAlpha, float duration);
    static TweenHandle Fade(CanvasGroup& group, float endAlpha, float duration);
    static TweenHandle ColorTo(Graphic& graphic, const Color& endValue, float duration);
    static TweenHandle Typewriter(Text& label, std::string text, float duration);
};
