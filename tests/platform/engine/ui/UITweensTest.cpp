/*
 * Checks UI tweens by stepping the engine in fixed frames and reading the text, colour or alpha
 * back from the component. Intermediate values are compared loosely or with repeats removed, and
 * end values are read after more time than the tween needs.
 */
#include "UITestSupport.h"
#include "platform/engine/ui/UITweens.h"

namespace {

using UITweensTest = UITest;

TEST_F(UITweensTest, TypewriterRevealsCharactersInOrderWithTagsIntact) {
    Text& label =
        MakeRect(MakeCanvas(), "Talk", {0, 0}, {600, 200}).gameObject().AddComponent<Text>();
    label.SetText("old line");
    const std::string line = "小明：<color=#FF0000>谢谢</color>你";  // 6 characters
    // 0.6 s for 6 characters is 0.1 s each, so a frame of 0.1 s reveals about one; the loop's
    // eight frames leave two to spare.
    TweenHandle h = UITweens::Typewriter(label, line, 0.6f);
    EXPECT_EQ(label.text(), "");
    std::vector<std::string> seen;
    for (int i = 0; i < 8; ++i) {
        Frame(1, 0.1);
        // Only changes are recorded, so a character held for two frames by rounding does no harm,
        // while a skipped one still fails.
        if (seen.empty() || seen.back() != label.text()) {
            seen.push_back(label.text());
        }
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"小", "小明", "小明：", "小明：<color=#FF0000>谢</color>",
                                        "小明：<color=#FF0000>谢谢</color>",
                                        "小明：<color=#FF0000>谢谢</color>你"}));
    EXPECT_FALSE(h.IsPlaying());

    // Killed with its label: nothing written afterwards, nothing dangling.
    TweenHandle again = UITweens::Typewriter(label, "abcdef", 1.0f);
    scene.Destroy(label.gameObject());
    Frame(3, 0.1);
    EXPECT_FALSE(again.IsPlaying());
}

TEST_F(UITweensTest, FadesAndColourReachTheirEnds) {
    GameObject& canvas = MakeCanvas();
    Image& flash = MakeImage(canvas, "Flash", {0, 0}, {1080, 1920});
    flash.SetColor({1, 0.5f, 0.2f, 0.5f});
    CanvasGroup& group = canvas.AddComponent<CanvasGroup>();
    // InQuad squares the elapsed share: 0.2 s of 0.8 s gives 0.25 x 0.25 = 0.0625, so alpha is
    // still about 0.47 at the first check.
    UITweens::Fade(flash, 0.0f, 0.8f).SetEase(Ease::InQuad);
    UITweens::Fade(group, 0.25f, 0.4f);
    Frame(1, 0.2);
    EXPECT_GT(flash.color().a, 0.0f);
    EXPECT_LT(flash.color().a, 0.5f);
    // One second in all by now, past both the 0.8 s and the 0.4 s fade.
    Frame(4, 0.2);
    EXPECT_EQ(flash.color(), (Color{1, 0.5f, 0.2f, 0}));  // only the alpha moved
    EXPECT_FLOAT_EQ(group.alpha, 0.25f);

    UITweens::ColorTo(flash, {0.7f, 0.7f, 0.7f, 1}, 0.2f);
    Frame(2, 0.2);
    EXPECT_EQ(flash.color(), (Color{0.7f, 0.7f, 0.7f, 1}));
}

}  // namespace
