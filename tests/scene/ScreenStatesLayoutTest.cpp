// Every screen state a player meets, at every phone shape from a 3:4 tablet to a 9:21 phone and
// in a landscape window, held against the rules of the screens' layers: every control inside
// the screen and clear of every other, no text past its box, the goal banner and the toasts in
// slots of their own (clear of the controls and of each other, under an open panel's dim),
// nothing but the top-most panel taking taps, an ad whole on the screen. Each state's picture is
// saved for the contact sheet of scripts/screenshots (VELMORA_SCREENSHOT_DIR).
#include <gtest/gtest.h>

#include "FarmSceneSupport.h"
#include "ScreenStates.h"
#include "ScreenTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/ads/HouseAdNetwork.h"
#include "platform/ads/HouseAdView.h"
#include "platform/engine/Input.h"
#include "platform/engine/Resources.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIDrawList.h"
#include "platform/engine/ui/UIQuery.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "scene/FarmConfig.h"
#include "ui/StartPanel.h"

namespace {

struct Shape {
    const char* name;
    int width;
    int height;
};

constexpr Shape kShapes[] = {
    {"3x4", 1536, 2048},  {"9x16", 1080, 1920}, {"9x19_5", 1080, 2340},
    {"9x20", 1080, 2400}, {"9x21", 1080, 2520}, {"landscape", 1920, 1080},
};

// A rectangle in the reference canvas (origin top left, y down).
struct Box {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    static Box Of(const UIQuery::Element& e) { return {e.topLeft, e.topLeft + e.size}; }
    // A drawn item's pixels (origin bottom left, y up), in the reference canvas.
    static Box Drawn(const UIDrawItem& item) {
        const glm::vec2 a = UIQuery::ToReference(item.min);
        const glm::vec2 b = UIQuery::ToReference(item.max);
        return {glm::min(a, b), glm::max(a, b)};
    }
    bool Overlaps(const Box& o, float slack = 1.0f) const {
        return min.x + slack < o.max.x && o.min.x + slack < max.x && min.y + slack < o.max.y &&
               o.min.y + slack < max.y;
    }
    bool Inside(const Box& o, float slack = 1.0f) const {
        return min.x >= o.min.x - slack && min.y >= o.min.y - slack && max.x <= o.max.x + slack &&
               max.y <= o.max.y + slack;
    }
    void Add(const Box& o) {
        min = glm::min(min, o.min);
        max = glm::max(max, o.max);
    }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "[" << b.min.x << ", " << b.min.y << " .. " << b.max.x << ", " << b.max.y << "]";
}

const Box kScreen{{0.0f, 0.0f}, {UIQuery::kReferenceWidth, UIQuery::kReferenceHeight}};

bool Under(std::string_view path, std::string_view ancestor) {
    return path.size() > ancestor.size() && path.starts_with(ancestor) &&
           path[ancestor.size()] == '/';
}
bool Named(std::string_view path, std::string_view name) {
    return path == name || path.ends_with("/" + std::string(name)) ||
           path.find("/" + std::string(name) + "/") != std::string_view::npos;
}
// An offer in a shop row slides sideways: its place on or off the screen is the finger's.
bool InSlidingRow(std::string_view path) {
    return Named(path, "coinPane") || Named(path, "seedPane");
}
bool UnderObject(const Transform& t, std::string_view name) {
    for (const Transform* p = &t; p != nullptr; p = p->parent()) {
        if (p->gameObject().name() == name) {
            return true;
        }
    }
    return false;
}

using Param = std::tuple<Shape, const char*>;

class ScreenStatesLayout : public ::testing::TestWithParam<Param> {
protected:
    static HeadlessOptions Options() {
        HeadlessOptions o;
        o.screenWidth = std::get<0>(GetParam()).width;
        o.screenHeight = std::get<0>(GetParam()).height;
        return o;
    }
    ScreenStatesLayout() : run(Options()) { config = LoadFarmWithBuiltArt(); }
    ~ScreenStatesLayout() override {
        Time::SetTimeScale(1.0f);
        StartPanel::isFirst = true;
        Resources::Clear();
    }

    const ScreenStates::State& state() { return *ScreenStates::Named(std::get<1>(GetParam())); }
    bool HasTop() { return *state().top != '\0'; }
    int Index() {
        const auto& all = ScreenStates::All();
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (std::string_view(all[i].name) == state().name) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // The controls a player can press now: shown buttons their finger reaches.
    std::vector<UIQuery::Element> Controls() {
        std::vector<UIQuery::Element> out;
        for (const UIQuery::Element& e : elements) {
            if (e.interactable.value_or(false) && e.tappable()) {
                out.push_back(e);
            }
        }
        return out;
    }
    const UIQuery::Element* Shown(std::string_view name) {
        for (const UIQuery::Element& e : elements) {
            if (e.path.ends_with("/" + std::string(name))) {
                return &e;
            }
        }
        return nullptr;
    }
    // Where everything under the object named `name` is drawn; false when nothing is.
    bool DrawnBox(std::string_view name, Box& box, std::size_t* first = nullptr) {
        bool any = false;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!UnderObject(items[i].graphic->transform(), name)) {
                continue;
            }
            const Box b = Box::Drawn(items[i]);
            if (!any) {
                box = b;
                if (first != nullptr) {
                    *first = i;
                }
            }
            box.Add(b);
            any = true;
        }
        return any;
    }

    void Look() {
        elements = UIQuery::ShownElements();
        UIDrawList::Build(items);
    }

    FarmConfig config;
    HeadlessRunner run;
    std::vector<UIQuery::Element> elements;
    std::vector<UIDrawItem> items;
    std::unique_ptr<OffscreenRenderer> renderer;
};

TEST_P(ScreenStatesLayout, HoldsTheScreensRules) {
    const Shape shape = std::get<0>(GetParam());
    ASSERT_TRUE(ScreenStates::PlayInto(run, config, state().name));
    Look();

    // The picture, for a person to look at (drawn first: the draw lays the texts out).
    renderer = std::make_unique<OffscreenRenderer>(
        OffscreenRenderer::Options{shape.width, shape.height, {}, {}});
    renderer->DrawScene();
    if (const char* dir = std::getenv("VELMORA_SCREENSHOT_DIR"); dir != nullptr && *dir != '\0') {
        const std::filesystem::path folder = std::filesystem::path(dir) / "states";
        std::filesystem::create_directories(folder);
        std::string error;
        // Named in the states' order, for the contact sheet.
        char order[8];
        std::snprintf(order, sizeof order, "%02d-", Index());
        EXPECT_TRUE(renderer->Save(
            (folder / (order + std::string(state().name) + "@" + shape.name + ".png")).string(),
            error))
            << error;
    }

    // Every control on the screen, and clear of every other (a button holding another, as a
    // card its buttons, is one control).
    const std::vector<UIQuery::Element> controls = Controls();
    if (!state().ad && std::string_view(state().top) != "ChangeScenePane") {
        EXPECT_FALSE(controls.empty()) << "nothing to press";
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const UIQuery::Element& a = controls[i];
        if (!InSlidingRow(a.path)) {
            EXPECT_TRUE(Box::Of(a).Inside(kScreen))
                << a.path << " leaves the screen: " << Box::Of(a);
        }
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const UIQuery::Element& b = controls[j];
            if (Under(a.path, b.path) || Under(b.path, a.path)) {
                continue;
            }
            EXPECT_FALSE(Box::Of(a).Overlaps(Box::Of(b)))
                << a.path << " " << Box::Of(a) << " overlaps " << b.path << " " << Box::Of(b);
        }
    }

    // Nothing but the top-most panel takes taps: whatever else shows is under its dim.
    if (HasTop()) {
        for (const UIQuery::Element& e : elements) {
            if (e.interactable.value_or(false) && e.tappable() && !Named(e.path, state().top)) {
                ADD_FAILURE() << e.path << " takes taps over " << state().top;
            }
        }
    }

    // The goal banner: clear of every control and of the world's gift box; under an open
    // panel's dim, never over it.
    Box banner;
    std::size_t bannerFirst = 0;
    const bool bannerDrawn =
        Shown("goalText") != nullptr && DrawnBox("goalStrip", banner, &bannerFirst);
    if (std::string_view(state().name).starts_with("goal-")) {
        EXPECT_TRUE(bannerDrawn) << "no goal banner";
    }
    if (bannerDrawn) {
        for (const UIQuery::Element& c : controls) {
            EXPECT_FALSE(banner.Overlaps(Box::Of(c)))
                << "the goal banner " << banner << " covers " << c.path << " " << Box::Of(c);
        }
        for (const UIQuery::Element& e : elements) {
            if (e.path.ends_with("GuidePane") && banner.Overlaps(Box::Of(e))) {
                ADD_FAILURE() << "the goal banner covers the hand " << e.path;
            }
        }
        if (const UIQuery::Lookup box = UIQuery::Find("GiftBox"); box && !HasTop()) {
            EXPECT_FALSE(banner.Overlaps({box->point - 60.0f, box->point + 60.0f}))
                << "the goal banner covers the gift box at (" << box->point.x << ", "
                << box->point.y << ")";
        }
        Box top;
        std::size_t topFirst = 0;
        if (HasTop() && DrawnBox(state().top, top, &topFirst)) {
            EXPECT_LT(bannerFirst, topFirst) << "the goal banner is drawn over " << state().top;
        }
    }
    // A toast in a slot of its own: clear of the banner.
    Box toast;
    if (Shown("TipPanel/showText") != nullptr && DrawnBox("TipPanel", toast) && bannerDrawn) {
        EXPECT_FALSE(toast.Overlaps(banner))
            << "the toast " << toast << " lies over the banner " << banner;
    }

    // An ad lies whole on the screen, its buttons apart, and takes every touch and key.
    if (state().ad) {
        EXPECT_TRUE(Input::overlay()) << "the game under the ad would hear the player";
        HouseAdView* view = run.ads().view();
        ASSERT_NE(view, nullptr);
        std::vector<std::pair<const char*, Box>> buttons;
        for (auto [target, name] : {std::pair{HouseAdView::Target::Close, "close"},
                                    std::pair{HouseAdView::Target::Skip, "skip"},
                                    std::pair{HouseAdView::Target::Action, "call to action"}}) {
            RectTransform* rect = view->ButtonRect(target);
            Box box;
            if (rect != nullptr && rect->gameObject().activeInHierarchy() &&
                DrawnBox(rect->gameObject().name(), box)) {
                EXPECT_TRUE(box.Inside(kScreen))
                    << "the ad's " << name << " leaves the screen: " << box;
                for (const auto& [other, otherBox] : buttons) {
                    EXPECT_FALSE(box.Overlaps(otherBox))
                        << "the ad's " << name << " overlaps its " << other;
                }
                buttons.emplace_back(name, box);
            }
        }
        EXPECT_FALSE(buttons.empty()) << "the ad shows no button";
        Box card;
        if (DrawnBox("Card", card)) {
            EXPECT_TRUE(card.Inside(kScreen)) << "the ad's card leaves the screen: " << card;
        }
    }

    // No text past its box.
    EXPECT_FALSE(renderer->DrawnTexts().empty());
    for (const OffscreenRenderer::DrawnText& t : renderer->DrawnTexts()) {
        const auto* text = static_cast<const Text*>(t.source);
        if (text == nullptr || text->text().empty()) {
            continue;
        }
        SCOPED_TRACE(UIQuery::PathOf(text->gameObject()) + " '" + text->text().substr(0, 48) + "'");
        EXPECT_GE(t.x, t.boxX - 1.0f);
        EXPECT_LE(t.x + t.width, t.boxX + t.boxWidth + 1.0f);
        EXPECT_GE(t.y, t.boxY - 1.0f);
        EXPECT_LE(t.y + t.height, t.boxY + t.boxHeight + 1.0f);
    }
}

std::vector<Param> AllParams() {
    std::vector<Param> out;
    for (const ScreenStates::State& s : ScreenStates::All()) {
        for (const Shape& shape : kShapes) {
            out.emplace_back(shape, s.name);
        }
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenStatesLayout, ::testing::ValuesIn(AllParams()),
                         [](const ::testing::TestParamInfo<Param>& p) {
                             std::string name = std::string(std::get<1>(p.param)) + "_" +
                                                std::get<0>(p.param).name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
