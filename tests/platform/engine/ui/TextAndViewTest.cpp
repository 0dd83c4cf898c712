/*
 * Checks rich text markup and its use in a text component, then the timed show and hide of a view.
 * The markup tests call static functions on plain strings, while the component test watches a
 * version number that tells when the runs must be drawn again. The view tests share a fixture
 * holding one inactive panel, and advance it with frames of a chosen length. Show or Hide sets the
 * starting state within the call, frames then move it, and the end of a hide switches the object
 * off.
 */
#include "UITestSupport.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/UIView.h"

namespace {

TEST(RichText, ParsesColourTagsIntoRuns) {
    std::vector<TextRun> runs;
    const Color base{0.1f, 0.2f, 0.3f, 1};
    RichText::Parse("获得<color=#FF0000>2倍</color>收益<color=#00ff0080>!</color>", base, runs);
    // An ASSERT, since the lines below index the runs and would read past the end if there were
    // fewer.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "获得");
    EXPECT_EQ(runs[0].color, base);
    EXPECT_FALSE(runs[0].tagged);
    EXPECT_EQ(runs[1].text, "2倍");
    EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(runs[2].text, "收益");
    EXPECT_EQ(runs[3].color.g, 1.0f);
    // Eight hex digits carry alpha last: 80 is 128 of 255, about 0.502. Six digits leave alpha at
    // 1, and digits may be upper or lower case.
    EXPECT_NEAR(runs[3].color.a, 128.0f / 255.0f, 1e-6f);

    // Nested tags: the inner colour, then the outer again.
    RichText::Parse("<color=#0000FF>a<color=#FF0000>b</color>c</color>", base, runs);
    // The vector still held four runs from the call above, so a count of 3 also shows that Parse
    // replaces its contents instead of appending.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(runs[2].color, (Color{0, 0, 1, 1}));
}

TEST(RichText, LengthPrefixAndMalformedMarkup) {
    struct Case {
        const char* text;
        std::size_t length;
        std::size_t prefixCount;
        const char* prefix;
    };
    // Lengths count visible code points, not bytes: the five Chinese characters of the third case
    // take 15 bytes in UTF-8 but count as 5. Tags that parse count nothing, yet a prefix keeps
    // them around the text it cuts.
    const Case cases[] = {
        {"", 0, 3, ""},
        {"abc", 3, 2, "ab"},
        {"小明：你好", 5, 3, "小明："},
        {"<color=#FF0000>金币</color>x2", 4, 1, "<color=#FF0000>金</color>"},
        {"<color=#FF0000>金币</color>x2", 4, 2, "<color=#FF0000>金币</color>"},
        {"<color=#FF0000>金币</color>x2", 4, 3, "<color=#FF0000>金币</color>x"},
        {"<color=#FF0000>金币</color>x2", 4, 0, ""},
        {"<color=#FF0000>金币</color>x2", 4, 99, "<color=#FF0000>金币</color>x2"},
        // Not markup: shown as written and counted.
        {"<b>hi</b>", 9, 3, "<b>"},
        {"<color=red>x", 12, 12, "<color=red>x"},
        {"a</color>", 9, 9, "a</color>"},
        {"<color=#FF00>y", 14, 14, "<color=#FF00>y"},
        // An open tag at the end closes.
        {"<color=#00FF00>abc", 3, 2, "<color=#00FF00>ab</color>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RichText::Length(c.text), c.length);
        EXPECT_EQ(RichText::Prefix(c.text, c.prefixCount), c.prefix);
        // Every prefix is well-formed: its runs hold exactly its visible characters.
        std::vector<TextRun> runs;
        RichText::Parse(RichText::Prefix(c.text, c.prefixCount), Color::White(), runs);
        std::size_t n = 0;
        for (const TextRun& r : runs) {
            n += RichText::CodePointCount(r.text);
        }
        // A count beyond the end is clamped: asking for 99 of 4 visible characters yields 4.
        EXPECT_EQ(n, std::min(c.prefixCount, c.length));
    }
    // Broken UTF-8 counts byte by byte and never reads past the end.
    EXPECT_EQ(RichText::Length("\xE4\xBD"), 2u);
    EXPECT_EQ(RichText::Strip("<color=#123456>再见</color>!"), "再见!");
}

TEST(TextComponent, RunsFollowTextColourAndRichTextFlag) {
    Engine engine;
    GameObject& go = engine.scene().CreateGameObject("Label");
    Text& text = go.AddComponent<Text>();
    text.SetText("<color=#FF0000>1</color>2");
    const unsigned v = text.version();
    EXPECT_EQ(text.characterCount(), 2u);
    ASSERT_EQ(text.runs().size(), 2u);
    // Only the untagged "2" follows the component's colour; the tagged run before it has its own.
    text.SetColor({0, 0, 1, 1});
    EXPECT_GT(text.version(), v);
    EXPECT_EQ(text.runs()[1].color, (Color{0, 0, 1, 1}));
    text.SetRichText(false);
    ASSERT_EQ(text.runs().size(), 1u);
    EXPECT_EQ(text.runs()[0].text, "<color=#FF0000>1</color>2");
    // With markup off the tags count too: 15 for the opening tag, 1, 8 for the closing tag and 1
    // make 25.
    EXPECT_EQ(text.characterCount(), 25u);
    const unsigned same = text.version();
    text.SetText("<color=#FF0000>1</color>2");
    EXPECT_EQ(text.version(), same);  // nothing changed: nothing to re-render
}

class ViewTest : public UITest {
protected:
    // The panel starts inactive, so a test that finds it active knows Show did it.
    ViewTest() {
        GameObject& canvas = MakeCanvas();
        panel = &MakeRect(canvas, "Panel", {0, 0}, {500, 500}).gameObject();
        view = &panel->AddComponent<UIView>();
        view->showDuration = 0.3f;
        view->hideDuration = 0.2f;
        panel->SetActive(false);
    }
    GameObject* panel = nullptr;
    UIView* view = nullptr;
};

TEST_F(ViewTest, ShowAnimationRunsThenIsDoneAndTheObjectIsActiveWhileShown) {
    view->Show();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(view->IsShowAnimationRunning());
    EXPECT_FLOAT_EQ(panel->GetComponent<CanvasGroup>()->alpha, 0.0f);
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 0.8f);
    Frame(1, 0.1);
    EXPECT_TRUE(view->IsShowAnimationRunning());
    const float alpha = panel->GetComponent<CanvasGroup>()->alpha;
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, 1.0f);
    // Four frames make 0.4 s in all, past the 0.3 s of the show, so the end values must be exact.
    Frame(3, 0.1);
    EXPECT_FALSE(view->IsShowAnimationRunning());
    EXPECT_FLOAT_EQ(panel->GetComponent<CanvasGroup>()->alpha, 1.0f);
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1.0f);

    view->Hide();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(view->IsHideAnimationRunning());
    // IsShown turns false as soon as Hide is called, though the object stays active until the
    // animation ends.
    EXPECT_FALSE(view->IsShown());
    Frame(1, 0.1);
    EXPECT_TRUE(panel->activeSelf());
    Frame(2, 0.1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(view->IsHideAnimationRunning());
}

TEST_F(ViewTest, AtOnceAndWithoutAnimationFinishInTheCall) {
    view->Show(false);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(view->IsShowAnimationRunning());
    view->Hide(false);
    EXPECT_FALSE(panel->activeSelf());

    // With neither fade nor scale there is nothing to animate, so even the default Show and Hide
    // finish within the call.
    view->fade = false;
    view->scale = false;
    view->Show();
    EXPECT_FALSE(view->IsShowAnimationRunning());
    EXPECT_TRUE(view->IsShown());
    view->Hide();
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(ViewTest, AnimationKeepsItsPaceWhenTheGameRunsFaster) {
    Time::SetTimeScale(2.0f);
    view->Show();
    Frame(2, 0.1);
    EXPECT_TRUE(view->IsShowAnimationRunning());  // 0.2 s of the 0.3 s, not 0.4
    Frame(2, 0.1);
    EXPECT_FALSE(view->IsShowAnimationRunning());
    // The scale is set through a static call and not on the view, so it is put back before the
    // test ends.
    Time::SetTimeScale(1.0f);
}

TEST_F(ViewTest, HideDuringShowAndShowDuringHide) {
    view->Show();
    Frame(1, 0.15);  // halfway
    view->Hide();
    EXPECT_FALSE(view->IsShowAnimationRunning());
    EXPECT_TRUE(panel->activeSelf());
    view->Show();  // changed its mind: shown again, the object never went off
    EXPECT_TRUE(view->IsShowAnimationRunning());
    // 0.4 s outlasts both durations: had the interrupted hide still been running, it would have
    // switched the panel off by now.
    Frame(4, 0.1);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(view->IsShown());
}

TEST_F(ViewTest, TheLookIsOutQuadOfRealTimeDrivenByOneTween) {
    view->Show();
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    // Progress is the linear share of time, and the look is eased from it: 1 - (1 - 0.5)^2 = 0.75,
    // which puts the scale at 0.8 + 0.15 = 0.95.
    Frame(1, 0.15);  // half of the show: OutQuad(0.5) = 0.75
    EXPECT_NEAR(panel->GetComponent<CanvasGroup>()->alpha, 0.75f, 1e-5f);
    EXPECT_NEAR(panel->transform().localScale().x, 0.8f + 0.2f * 0.75f, 1e-5f);
    EXPECT_NEAR(view->progress(), 0.5f, 1e-5f);

    // Hidden from there: back from the same look, over the half of hideDuration that is left.
    view->Hide();
    EXPECT_NEAR(panel->GetComponent<CanvasGroup>()->alpha, 0.75f, 1e-5f);
    EXPECT_NEAR(view->progress(), 0.5f, 1e-5f);
    // Hiding runs progress back at 1 per 0.2 s, so 0.05 s takes it from 0.5 to 0.25, and 1 -
    // 0.75^2 = 0.4375. The next 0.06 s passes the 0.05 s that remain.
    Frame(1, 0.05);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_NEAR(panel->GetComponent<CanvasGroup>()->alpha, 0.4375f, 1e-5f);  // OutQuad(0.25)
    Frame(1, 0.06);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // Left looking shown for the next Show at once.
    EXPECT_FLOAT_EQ(panel->GetComponent<CanvasGroup>()->alpha, 1.0f);
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1.0f);

    // Stepped ahead by hand, the tween goes on from there.
    view->Show();
    view->Step(0.15f);
    EXPECT_NEAR(view->progress(), 0.5f, 1e-5f);
    // The step used up half of the 0.3 s, so this frame leaves 0.05 s and the next one, of 0.06 s,
    // ends the show.
    Frame(1, 0.1);
    EXPECT_TRUE(view->IsShowAnimationRunning());
    Frame(1, 0.06);
    EXPECT_FALSE(view->IsShowAnimationRunning());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(ViewTest, DeactivatedOrDestroyedMidAnimationEndsItsTween) {
    view->Show();
    Frame(1, 0.1);
    panel->SetActive(false);  // from outside: the animation is over, the look left shown
    EXPECT_FALSE(view->IsShowAnimationRunning());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_FLOAT_EQ(panel->GetComponent<CanvasGroup>()->alpha, 1.0f);

    view->Show();
    Frame(1, 0.1);
    view->Hide();
    // Destroyed with the hide under way: the show had reached a third, so about 0.067 s of hiding
    // was left.
    scene.Destroy(*panel);
    Frame(3, 0.1);  // the tween dies with its view, touching nothing
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // Looked up by name because the panel pointer must not be used once the object is gone.
    EXPECT_EQ(scene.Find("Panel"), nullptr);
}

}  // namespace
