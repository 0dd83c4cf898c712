// The widgets that follow the player's language: localised labels and pictures, and the things
// only Chinese players or only some phones see.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/LogCapture.h"
#include "platform/engine/Resources.h"
#include "platform/engine/l10n/Localization.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/headless/HeadlessRunner.h"
#include "world/AutoLocalization.h"
#include "world/AutoLocalizationImage.h"
#include "world/EnglishHide.h"
#include "world/SystemHide.h"

namespace {

// A frame of 0.01 s turns waits into round frame counts: 50 frames are half a second.
HeadlessOptions Hundredths() {
    HeadlessOptions o;
    o.frameSeconds = 1.0 / 100.0;
    return o;
}

class LocalizationWidgetsTest : public ::testing::Test {
protected:
    // Resources and Localization keep their state outside the fixture, so leftovers of an earlier
    // test are cleared first. The tables go in before the scene is loaded, and clearing after that
    // point would take them away again.
    LocalizationWidgetsTest() : run(Hundredths()) {
        Resources::Clear();
        Localization::Reset();
        // The Chinese table maps each key to itself, so a Chinese label looks the same as its key.
        // Only the English results show that a lookup took place.
        Resources::AddText(Localization::TablePath("Chinese"),
                           R"({"开始游戏": "开始游戏", "商店": "商店", "返回": "返回",
                               "小鸡": "小鸡", "{0}利润x{1}": "{0}利润x{1}"})");
        Resources::AddText(Localization::TablePath("English"),
                           R"({"开始游戏": "Start", "商店": "Shop", "返回": "Back",
                               "小鸡": "Chick", "{0}利润x{1}": "{0} profit x{1}"})");
        run.LoadScene("Labels", [](Scene&) {});
    }
    // This body runs before the members are destroyed, so the runner and its scene still exist
    // while the shared state is cleared.
    ~LocalizationWidgetsTest() override {
        Resources::Clear();
        Localization::Reset();
    }

    // The words are written before the localisation is added, because that component takes the
    // label's letters as its key at its first frame. Passing false gives a label that language
    // switches should leave alone.
    Text& Label(const std::string& written, bool localised = true) {
        GameObject& go = run.scene().CreateGameObject("Label");
        go.AddComponent<RectTransform>();
        Text& text = go.AddComponent<Text>();
        text.SetText(written);
        if (localised) {
            go.AddComponent<AutoLocalization>();
        }
        return text;
    }

    HeadlessRunner run;
};

TEST_F(LocalizationWidgetsTest, ALabelShowsItsKeysTextAndEveryLabelFollowsALanguageSwitch) {
    Localization::SetLanguage("English");
    Text& start = Label("开始游戏");
    Text& shop = Label("商店");
    Text& plain = Label("商店", false);
    EXPECT_EQ(start.text(), "开始游戏");  // the key, until its first frame
    run.RunFrame();
    EXPECT_EQ(start.text(), "Start");
    run.RunFrame();  // and its second look, 0.01 s later
    EXPECT_EQ(shop.text(), "Shop");
    EXPECT_EQ(plain.text(), "商店");
    // The key stays the original word although the label now reads "Start". Taking the shown text
    // as the key would make the next switch look up "Start", which is in neither table.
    EXPECT_EQ(start.GetComponent<AutoLocalization>()->key(), "开始游戏");

    Localization::SetLanguage("Chinese");
    // These 0.6 s are longer than the half second within which an updating label follows, so a
    // label without isUpdate is shown not to look again by itself.
    run.RunFrames(60);
    EXPECT_EQ(start.text(), "Start");  // not following by itself
    AutoLocalization::ReflashAll();
    EXPECT_EQ(start.text(), "开始游戏");
    EXPECT_EQ(shop.text(), "商店");
    EXPECT_EQ(plain.text(), "商店");
}

TEST_F(LocalizationWidgetsTest, AnUpdatingLabelFollowsTheLanguageWithinHalfASecond) {
    Text& back = Label("返回");
    back.GetComponent<AutoLocalization>()->isUpdate = true;
    run.RunFrames(2);
    EXPECT_EQ(back.text(), "返回");
    Localization::SetLanguage("English");
    // Refreshes asked for meanwhile do not stack up more looks.
    for (int i = 0; i < 5; ++i) {
        AutoLocalization::ReflashAll();
    }
    // The refreshes above have already put "Back" on the label. Switching again without a refresh
    // means that the later change to "返回" can come only from the label's own timed look.
    Localization::SetLanguage("Chinese");
    EXPECT_EQ(back.text(), "Back");
    run.RunFrames(50);
    EXPECT_EQ(back.text(), "返回");
    Localization::SetLanguage("English");
    // One frame more than half a second, which leaves room for a look that falls just past the
    // 50th frame.
    run.RunFrames(51);
    EXPECT_EQ(back.text(), "Back");
    // Had each of the five refreshes started its own timer, several calls would be waiting here
    // instead of one at most.
    EXPECT_LE(run.scene().delayedCalls().PendingCount(), 1);
}

TEST_F(LocalizationWidgetsTest, OnAnObjectWithoutALabelItRemovesItselfAndDoesNothingElse) {
    GameObject& go = run.scene().CreateGameObject("Picture");
    go.AddComponent<RectTransform>();
    go.AddComponent<Image>();
    go.AddComponent<AutoLocalization>();
    EXPECT_EQ(AutoLocalization::All().size(), 1u);
    run.RunFrames(2);
    EXPECT_EQ(go.GetComponent<AutoLocalization>(), nullptr);
    // The component must leave the list as well as the object, since the list is what tells which
    // localisations exist.
    EXPECT_TRUE(AutoLocalization::All().empty());
    AutoLocalization::ReflashAll();     // nothing left to refresh
    EXPECT_EQ(go.componentCount(), 3);  // transform, rectangle, picture
}

TEST_F(LocalizationWidgetsTest, ResetKeyGivesALabelANewKeyAndLeavesOtherLabelsAlone) {
    Localization::SetLanguage("English");
    Text& label = Label("开始游戏");
    Text& plain = Label("开始游戏", false);
    // Before its first frame: the new key stands, it is not overwritten by what the label says.
    AutoLocalization::ResetKey(label, "返回");
    EXPECT_EQ(label.text(), "Back");
    run.RunFrames(3);
    EXPECT_EQ(label.text(), "Back");
    EXPECT_EQ(label.GetComponent<AutoLocalization>()->key(), "返回");
    AutoLocalization::ResetKey(label, "商店");
    EXPECT_EQ(label.text(), "Shop");
    Localization::SetLanguage("Chinese");
    AutoLocalization::ReflashAll();
    EXPECT_EQ(label.text(), "商店");
    // ResetKey does not add a localisation to a label that has none, whereas Show does, as the
    // next test checks.
    AutoLocalization::ResetKey(plain, "商店");
    EXPECT_EQ(plain.text(), "开始游戏");
}

TEST_F(LocalizationWidgetsTest, ATextShownWhilePlayingFollowsEveryLanguageSwitchWithItsFigures) {
    // A label the game writes while playing (an offer): no localisation of its own yet.
    Text& offer = Label("", false);
    // The first argument is itself a key and goes through the table, so "小鸡" becomes "Chick". The
    // figure is put in as given, which makes the English text "Chick profit x3".
    const LocalText profit = LocalText("{0}利润x{1}").With(LocalText("小鸡")).WithFigure("3");
    AutoLocalization::Show(offer, profit);
    EXPECT_EQ(offer.text(), "小鸡利润x3");
    ASSERT_NE(offer.GetComponent<AutoLocalization>(), nullptr);
    // Its first frames keep what it was given (they do not take the label's letters as a key).
    run.RunFrames(3);
    EXPECT_EQ(offer.text(), "小鸡利润x3");
    EXPECT_EQ(offer.GetComponent<AutoLocalization>()->value(), profit);

    Localization::SetLanguage("English");
    AutoLocalization::ReflashAll();
    EXPECT_EQ(offer.text(), "Chick profit x3");
    // A new text replaces the old one, and is the one that follows the next switch.
    AutoLocalization::Show(offer, LocalText("商店"));
    EXPECT_EQ(offer.text(), "Shop");
    EXPECT_EQ(offer.GetComponent<AutoLocalization>()->key(), "商店");
    Localization::SetLanguage("Chinese");
    AutoLocalization::ReflashAll();
    EXPECT_EQ(offer.text(), "商店");
    EXPECT_EQ(AutoLocalization::All().size(), 1u) << "one localisation a label";
}

TEST_F(LocalizationWidgetsTest, AKeyWithoutATextShowsTheKey) {
    LogCapture log;
    Localization::SetLanguage("English");
    Text& label = Label("维尔莫拉农场");
    run.RunFrames(3);
    EXPECT_EQ(label.text(), "维尔莫拉农场");
    // The key is in neither table. Three frames cover the label's second look too, yet the missing
    // text is logged once.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(LocalizationWidgetsTest, PicturesAndChineseOnlyThingsFollowTheLanguageAtTheirFirstFrame) {
    for (const char* language : {"Chinese", "English"}) {
        SCOPED_TRACE(language);
        Localization::SetLanguage(language);
        GameObject& banner = run.scene().CreateGameObject("Banner");
        banner.AddComponent<RectTransform>();
        Image& image = banner.AddComponent<Image>();
        AutoLocalizationImage& pictures = banner.AddComponent<AutoLocalizationImage>();
        // Both names must be set before the first frame, as the picture is chosen then and a later
        // switch does not change it.
        pictures.cnSprite = "title_cn";
        pictures.enSprite = "title_en";
        GameObject& note = run.scene().CreateGameObject("ChineseNote");
        note.AddComponent<EnglishHide>();
        run.RunFrame();
        const bool english = std::string(language) == "English";
        EXPECT_EQ(image.sprite, english ? "title_en" : "title_cn");
        EXPECT_EQ(note.activeSelf(), !english);
        // Only at the first frame.
        Localization::SetLanguage(english ? "Chinese" : "English");
        run.RunFrames(2);
        EXPECT_EQ(image.sprite, english ? "title_en" : "title_cn");
        EXPECT_EQ(note.activeSelf(), !english);
        // Removing both objects lets the second language start with new ones, whose first frame is
        // still to come.
        run.scene().Destroy(banner);
        run.scene().Destroy(note);
    }
}

TEST_F(LocalizationWidgetsTest, SystemHideHidesWhatAndroidShouldNotShow) {
    struct Case {
        bool androidHide;
        bool iosHide;
        bool shown;
    };
    // The expected value is the opposite of androidHide in all four combinations. With iosHide
    // alone the object stays visible, so that flag has no effect in this run.
    for (const Case c : {Case{false, false, true}, Case{true, false, false},
                         Case{false, true, true}, Case{true, true, false}}) {
        GameObject& go = run.scene().CreateGameObject("StoreLink");
        SystemHide& hide = go.AddComponent<SystemHide>();
        hide.androidHide = c.androidHide;
        hide.iosHide = c.iosHide;
        run.RunFrame();
        EXPECT_EQ(go.activeSelf(), c.shown) << c.androidHide << c.iosHide;
        run.scene().Destroy(go);
    }
}

}  // namespace
