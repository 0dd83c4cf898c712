// Texts kept as what they say: a key of the tables and what fills it, resolved in any language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/LogCapture.h"
#include "platform/engine/Resources.h"
#include "platform/engine/l10n/LocalText.h"
#include "platform/engine/l10n/Localization.h"

namespace {

class LocalTextTest : public ::testing::Test {
protected:
    LocalTextTest() {
        Resources::Clear();
        Localization::Reset();
        Resources::AddText(
            Localization::TablePath("Chinese"),
            R"({"小鸡": "小鸡", "所有": "所有", "{1}个{0}立即送出": "{1}个{0}立即送出",
                               "目标：{0}": "目标：{0}", "实现{0}自动生产": "实现{0}自动生产"})");
        Resources::AddText(Localization::TablePath("English"),
                           R"({"小鸡": "Chick", "所有": "All", "{1}个{0}立即送出": "Free: {0} ×{1}",
                               "目标：{0}": "Goal: {0}", "实现{0}自动生产": "Automate the {0} field"})");
    }
    ~LocalTextTest() override {
        Resources::Clear();
        Localization::Reset();
    }
    LogCapture log;
};

TEST(LocalTextFill, EveryMarkTakesItsValueWhereverTheLanguagePutsIt) {
    struct Case {
        const char* pattern;
        std::vector<std::string> values;
        const char* filled;
    };
    const Case cases[] = {
        {"{0}利润x{1}", {"小鸡", "3"}, "小鸡利润x3"},
        {"{1}个{0}立即送出", {"小鸡", "25"}, "25个小鸡立即送出"},  // the second first
        {"{0}{0}", {"乐"}, "乐乐"},                                // a mark twice
        {"{2} and {0}", {"a", "b"}, "{2} and a"},                  // no value: left as written
        {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
        {"{ } {x} {} {0", {"v"}, "{ } {x} {} {0"},  // not marks
        {"", {"v"}, ""},
        {"no marks", {}, "no marks"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalText::Fill(c.pattern, c.values), c.filled) << c.pattern;
    }
}

TEST_F(LocalTextTest, ATextResolvesInAnyLanguageWithItsNamesInTheSameAndItsFiguresAsTheyStand) {
    const LocalText goal = LocalText("目标：{0}").With(LocalText("实现{0}自动生产").With("小鸡"));
    EXPECT_EQ(goal.Resolve(), "目标：实现小鸡自动生产");
    EXPECT_EQ(goal.ResolveIn("English"), "Goal: Automate the Chick field");
    EXPECT_EQ(Localization::CurrentLanguage(), "Chinese") << "resolving changes no language";
    Localization::SetLanguage("English");
    EXPECT_EQ(goal.Resolve(), "Goal: Automate the Chick field");

    // A figure is never looked up; its own marks are still filled.
    const LocalText gift = LocalText("{1}个{0}立即送出").With(LocalText("所有")).WithFigure("25");
    EXPECT_EQ(gift.Resolve(), "Free: All ×25");
    EXPECT_EQ(LocalText::Figure("{0}\n\n{1}").With("小鸡").With("所有").Resolve(), "Chick\n\nAll");
    // A text written for each language by its caller.
    const LocalText name = LocalText::Each("乐乐", "Buttercup");
    EXPECT_EQ(name.Resolve(), "Buttercup");
    EXPECT_EQ(name.ResolveIn("Chinese"), "乐乐");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // The keys a check looks up: its own and its arguments', figures and names aside.
    std::vector<std::string> keys;
    goal.Keys(keys);
    gift.Keys(keys);
    name.Keys(keys);
    EXPECT_EQ(keys, (std::vector<std::string>{"目标：{0}", "实现{0}自动生产", "小鸡",
                                              "{1}个{0}立即送出", "所有"}));
    EXPECT_TRUE(name.key().empty());
    EXPECT_TRUE(LocalText().empty());
    EXPECT_FALSE(LocalText::Figure("7").empty());
}

TEST_F(LocalTextTest, AKeyWithoutItsTextReadsAsTheKeyAndIsLoggedForItsLanguage) {
    const LocalText text = LocalText("{0}利润x{1}").With(LocalText("小鸡")).WithFigure("3");
    EXPECT_EQ(text.ResolveIn("English"), "Chick利润x3");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no English text for \"{0}利润x{1}\""));
    EXPECT_EQ(text.ResolveIn("Klingon"), "小鸡利润x3") << "a language the game lacks: the keys";
}

}  // namespace
