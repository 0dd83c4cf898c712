// The tutorial's goal banner has a slot of its own: at every phone shape it covers none of the
// HUD's controls (the shop button and its red dot included), nor the button its hand points at;
// and an open panel's dim covers it like everything else under the panel.
#include <gtest/gtest.h>

#include "FarmSceneSupport.h"
#include "PlayerScreenStates.h"
#include "ScreenTestSupport.h"

#include <string>
#include <vector>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/UIDrawList.h"
#include "platform/engine/ui/UIQuery.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

bool UnderObject(const Transform& t, std::string_view name) {
    for (const Transform* p = &t; p != nullptr; p = p->parent()) {
        if (p->gameObject().name() == name) {
            return true;
        }
    }
    return false;
}

class GoalBanner : public ::testing::TestWithParam<ScreenShape> {
protected:
    GoalBanner() : play(GetParam().width, GetParam().height), run(play.run) {}

    // Plays into the state of that name.
    void Reach(std::string_view name) { PlayerScreenState(name).reach(play); }

    // The banner's strip as drawn, in screen pixels, and where in the drawing order it starts
    // and ends.
    struct Drawn {
        glm::vec2 min{1e9f};
        glm::vec2 max{-1e9f};
        std::size_t first = SIZE_MAX;
        std::size_t last = 0;
    };
    Drawn DrawnUnder(std::string_view name) {
        UIDrawList::Build(items);
        Drawn d;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (UnderObject(items[i].graphic->transform(), name)) {
                d.min = glm::min(d.min, items[i].min);
                d.max = glm::max(d.max, items[i].max);
                d.first = std::min(d.first, i);
                d.last = i;
            }
        }
        return d;
    }
    // An element's bounds in screen pixels.
    static Drawn Bounds(const UIQuery::Element& e) {
        const glm::vec2 a = UIQuery::ToScreen(e.topLeft);
        const glm::vec2 b = UIQuery::ToScreen(e.topLeft + e.size);
        return {glm::min(a, b), glm::max(a, b)};
    }
    static bool Overlap(const Drawn& a, const Drawn& b) {
        return a.min.x + 1 < b.max.x && b.min.x + 1 < a.max.x && a.min.y + 1 < b.max.y &&
               b.min.y + 1 < a.max.y;
    }

    ScreenStatePlay play;
    HeadlessRunner& run;
    std::vector<UIDrawItem> items;
};

TEST_P(GoalBanner, CoversNoControlAndNotTheButtonItsHandPointsAt) {
    // The shop step: the hand on the shop button, its red dot lit (the first offer affordable).
    play.SaveCoins("1000");
    ASSERT_NO_FATAL_FAILURE(Reach("goal-Shop"));
    ASSERT_TRUE(Shown("shopGuidePane"));
    ASSERT_TRUE(Shown("shopRedPoint"));
    const Drawn banner = DrawnUnder("goalStrip");
    ASSERT_LT(banner.first, items.size()) << "no banner drawn";
    int controls = 0;
    for (const UIQuery::Element& e : UIQuery::ShownElements()) {
        const bool control = e.interactable.value_or(false) && e.tappable();
        if (control || e.path.ends_with("/shopRedPoint") || e.path.ends_with("Counter")) {
            ++controls;
            EXPECT_FALSE(Overlap(banner, Bounds(e))) << "the banner covers " << e.path;
        }
    }
    EXPECT_GT(controls, 6);
}

TEST_P(GoalBanner, LiesUnderTheDimOfEveryPanelOpenedOverIt) {
    ASSERT_NO_FATAL_FAILURE(Reach("goal-Shop"));
    struct Case {
        const char* button;
        const char* panel;
        const char* close;
    };
    for (const Case& c : {Case{"settingsButton", "SettingsPanel", "settingsCloseButton"},
                          Case{"seedHelpButton", "SeedHelpPanel", "SeedHelpPanel/closeButton"},
                          Case{"shopButton", "ShopPanel", "ShopPanel/closeButton"}}) {
        SCOPED_TRACE(c.panel);
        ASSERT_TRUE(Tapped(run, c.button));
        run.RunSeconds(0.6);
        ASSERT_TRUE(Shown("goalText")) << "the banner stays, under the panel";
        const Drawn banner = DrawnUnder("goalStrip");
        const Drawn panel = DrawnUnder(c.panel);
        ASSERT_LT(panel.first, items.size());
        EXPECT_LT(banner.last, panel.first) << "the banner is drawn over the panel's dim";
        ASSERT_TRUE(Tapped(run, c.close));
        run.RunSeconds(0.6);
    }
}

TEST_P(GoalBanner, AToastComesUpInASlotOfItsOwnClearOfTheBannerAndTheControls) {
    // "收益翻倍：金币 +…" of the welcome-back summary, doubled while a goal is up.
    ASSERT_NO_FATAL_FAILURE(Reach("goal-toast"));
    ASSERT_EQ(ShownText("TipPanel/showText").rfind("收益翻倍", 0), 0u)
        << ShownText("TipPanel/showText");
    const Drawn toast = DrawnUnder("TipPanel");
    const Drawn banner = DrawnUnder("goalStrip");
    ASSERT_LT(toast.first, items.size());
    ASSERT_LT(banner.first, items.size());
    EXPECT_FALSE(Overlap(toast, banner));
    for (const UIQuery::Element& e : UIQuery::ShownElements()) {
        if (e.interactable.value_or(false) && e.tappable()) {
            EXPECT_FALSE(Overlap(toast, Bounds(e))) << "the toast lies over " << e.path;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, GoalBanner, ::testing::ValuesIn(kScreenShapes),
                         [](const ::testing::TestParamInfo<ScreenShape>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
