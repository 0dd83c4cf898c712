/*
 * Builds UI animations on the general value tween: each function passes a target plus closures
 * that read and write one value, and returns the tween's handle. The closures hold the target by
 * reference, so they must not run after it is gone; binding the tween to that target is what
 * guarantees this. Fades and colour changes start from whatever the getter reads, while the
 * typewriter runs its own counter from zero.
 */
#include "platform/engine/ui/UITweens.h"

#include <cmath>
#include <memory>

#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Text.h"

TweenHandle UITweens::Fade(Graphic& graphic, float endAlpha, float duration) {
    return Tweens::To(
        graphic, [&graphic] { return graphic.color().a; },
        [&graphic](float a) { graphic.SetColor(graphic.color().WithAlpha(a)); }, endAlpha,
        duration);
}

TweenHandle UITweens::Fade(CanvasGroup& group, float endAlpha, float duration) {
    return Tweens::To(
        group, [&group] { return group.alpha; }, [&group](float a) { group.SetAlpha(a); }, endAlpha,
        duration);
}

TweenHandle UITweens::ColorTo(Graphic& graphic, const Color& endValue, float duration) {
    return Tweens::To(
        graphic,
        [&graphic] {
            const Color& c = graphic.color();
            return glm::vec4{c.r, c.g, c.b, c.a};
        },
        [&graphic](glm::vec4 v) {
            graphic.SetColor({v.r, v.g, v.b, v.a});
        },
        glm::vec4{endValue.r, endValue.g, endValue.b, endValue.a}, duration);
}

TweenHandle UITweens::Typewriter(Text& label, std::string text, float duration) {
    // Shared by the step and the completion, which both write the label.
    auto full = std::make_shared<const std::string>(std::move(text));
    // Counted by RichText, not by bytes, because the tween's value is later passed to Prefix as a
    // character count.
    const auto length = static_cast<float>(RichText::Length(*full));
    label.SetText({});
    auto shown = std::make_shared<std::size_t>(0);
    TweenHandle h = Tweens::Float(label, 0.0f, length, duration, [&label, full, shown](float v) {
        // The small offset absorbs float error: 2.99995 counts as 3, so a value landing just under
        // a whole number does not hold a character back.
        const auto n = static_cast<std::size_t>(std::floor(v + 1e-4f));
        if (n != *shown) {  // rewrite only when another character appears
            *shown = n;
            label.SetText(RichText::Prefix(*full, n));
        }
    });
    h.SetEase(Ease::Linear);
    return h;
}
