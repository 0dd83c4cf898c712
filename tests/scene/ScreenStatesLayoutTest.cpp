// Every screen state a player meets (PlayerScreenStates), at every phone shape from a 3:4 tablet
// to a 9:21 phone and in a landscape window, held against the rules of the screens' layers:
// every control inside the screen and clear of every other, the goal banner and the toasts in
// slots of their own (clear of the controls and of each other, under an open panel's dim),
// nothing but the top-most panel taking taps, an ad whole on the screen and taking the input.
// (The texts' fitting in their boxes is ScreenTextFit's.) Each state's picture at each shape is
// saved for the contact sheet of scripts/screenshots (VELMORA_SCREENSHOT_DIR).
#include <gtest/gtest.h>

#include "PlayerScreenStates.h"
#include "ScreenTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/HouseAdNetwork.h"
#include "platform/ads/HouseAdView.h"
#include "platform/engine/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIDrawList.h"
#include "platform/engine/ui/UIQuery.h"
#include "platform/engine/world/Camera.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "world/CameraController.h"

namespace {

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

// The panels and popups that open over the farm: whichever of them is drawn last is on top.
constexpr const char* kPanels[] = {
    "StartPanel",       "ShopPanel",    "SeedHelpPanel", "AnimalSellPanel", "npcTalkPanel",
    "ballonGiftPanel",  "guidePanel",   "SettingsPanel", "StatisticsPanel", "ChangeScenePane",
    "welcomeBackPopup", "PrivacePanel", "PopUpPanel",    "ConfirmPopup",
};

bool Under(std::string_view path, std::string_view ancestor) {
    return path.size() > ancestor.size() && path.starts_with(ancestor) &&
           path[ancestor.size()] == '/';
}
bool Named(std::string_view path, std::string_view name) {
    const std::string part = "/" + std::string(name);
    return path == name || path.starts_with(std::string(name) + "/") || path.ends_with(part) ||
           path.find(part + "/") != std::string_view::npos;
}
// An offer in a shop row slides sideways: its place on or off the screen is the finger's.
bool InSlidingRow(std::string_view path) {
    return Named(path, "coinPane") || Named(path, "seedPane");
}
// The field panes follow their fields on screen, and the shop button its stall: while the camera
// glides (back from a dialogue, turned to a party) they pass where the camera takes them, and
// only the settled views hold them to the screen's edges (the camera's own checks frame the
// fields there).
bool FollowsTheWorld(std::string_view path) {
    return Named(path, "FieldPanes") || Named(path, "shopButton");
}
bool CameraAtRest() {
    CameraController* cameras = CameraController::Instance();
    if (cameras == nullptr || !cameras->worldCamera) {
        return true;
    }
    const Transform* view = cameras->currentNormalPoint();
    return cameras->cameraState == CameraController::CameraState::Normal && view != nullptr &&
           glm::distance(cameras->worldCamera->transform().position(), view->position()) < 0.05f;
}

bool UnderObject(const Transform& t, std::string_view name) {
    for (const Transform* p = &t; p != nullptr; p = p->parent()) {
        if (p->gameObject().name() == name) {
            return true;
        }
    }
    return false;
}

// One state at one shape, as drawn.
class Look {
public:
    Look() {
        elements = UIQuery::ShownElements();
        UIDrawList::Build(items_);
    }

    // Where everything under the object named `name` is drawn, and the first of it in the
    // drawing order; false when nothing is.
    bool DrawnBox(std::string_view name, Box& box, std::size_t* first = nullptr) const {
        bool any = false;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (!UnderObject(items_[i].graphic->transform(), name)) {
                continue;
            }
            const Box b = Box::Drawn(items_[i]);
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
    // The controls a player can press now: shown buttons their finger reaches.
    std::vector<const UIQuery::Element*> Controls() const {
        std::vector<const UIQuery::Element*> out;
        for (const UIQuery::Element& e : elements) {
            if (e.interactable.value_or(false) && e.tappable()) {
                out.push_back(&e);
            }
        }
        return out;
    }
    bool IsShown(std::string_view name) const {
        for (const UIQuery::Element& e : elements) {
            if (Named(e.path, name)) {
                return true;
            }
        }
        return false;
    }
    // The open panel drawn last, or none.
    std::string TopPanel() const {
        std::string top;
        std::size_t topFirst = 0;
        for (const char* panel : kPanels) {
            Box box;
            std::size_t first = 0;
            if (IsShown(panel) && DrawnBox(panel, box, &first) &&
                (top.empty() || first > topFirst)) {
                top = panel;
                topFirst = first;
            }
        }
        return top;
    }

    std::vector<UIQuery::Element> elements;

private:
    std::vector<UIDrawItem> items_;
};

void SavePicture(OffscreenRenderer& renderer, std::size_t index, const ScreenState& state,
                 const ScreenShape& shape) {
    const char* dir = std::getenv("VELMORA_SCREENSHOT_DIR");
    if (dir == nullptr || *dir == '\0') {
        return;
    }
    const std::filesystem::path folder = std::filesystem::path(dir) / "states";
    std::filesystem::create_directories(folder);
    // Named in the states' order, for the contact sheet.
    char order[8];
    std::snprintf(order, sizeof order, "%02d-", static_cast<int>(index));
    std::string error;
    EXPECT_TRUE(renderer.Save(
        (folder / (order + std::string(state.name) + "@" + shape.name + ".png")).string(), error))
        << error;
}

void CheckTheLayout(std::size_t index, const ScreenShape& shape) {
    const ScreenState& state = PlayerScreenStates()[index];
    SCOPED_TRACE(std::string("screen ") + state.name + ", " + shape.name);
    ScreenStatePlay play(shape.width, shape.height);
    state.reach(play);
    if (::testing::Test::HasFatalFailure()) {
        return;
    }
    OffscreenRenderer renderer({shape.width, shape.height, {}, {}});
    renderer.DrawScene();
    SavePicture(renderer, index, state, shape);
    const Look look;
    const bool ad = play.run.ads().IsShowing();
    const std::string top = ad ? std::string() : look.TopPanel();

    // Every control on the screen, and clear of every other (a button holding another, as a
    // card its buttons, is one control).
    const std::vector<const UIQuery::Element*> controls = look.Controls();
    const bool settled = CameraAtRest();
    if (!ad && top != "ChangeScenePane") {
        EXPECT_FALSE(controls.empty()) << "nothing to press";
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const UIQuery::Element& a = *controls[i];
        if (!InSlidingRow(a.path) && (settled || !FollowsTheWorld(a.path))) {
            EXPECT_TRUE(Box::Of(a).Inside(kScreen))
                << a.path << " leaves the screen: " << Box::Of(a);
        }
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const UIQuery::Element& b = *controls[j];
            if (!Under(a.path, b.path) && !Under(b.path, a.path)) {
                EXPECT_FALSE(Box::Of(a).Overlaps(Box::Of(b)))
                    << a.path << " " << Box::Of(a) << " overlaps " << b.path << " " << Box::Of(b);
            }
        }
    }

    // Nothing but the top-most panel takes taps: whatever else shows is under its dim.
    if (!top.empty()) {
        for (const UIQuery::Element* c : controls) {
            EXPECT_TRUE(Named(c->path, top)) << c->path << " takes taps over " << top;
        }
    }

    // The goal banner: clear of every control, of the hands and of the world's gift box; under
    // an open panel's dim, never over it.
    Box banner;
    std::size_t bannerFirst = 0;
    const bool bannerDrawn =
        look.IsShown("goalText") && look.DrawnBox("goalStrip", banner, &bannerFirst);
    if (std::string_view(state.name).starts_with("goal-")) {
        EXPECT_TRUE(bannerDrawn) << "no goal banner";
    }
    if (bannerDrawn) {
        for (const UIQuery::Element* c : controls) {
            EXPECT_FALSE(banner.Overlaps(Box::Of(*c)))
                << "the goal banner " << banner << " covers " << c->path << " " << Box::Of(*c);
        }
        for (const UIQuery::Element& e : look.elements) {
            EXPECT_FALSE(e.path.ends_with("GuidePane") && banner.Overlaps(Box::Of(e)))
                << "the goal banner covers the hand " << e.path;
        }
        if (const UIQuery::Lookup box = UIQuery::Find("GiftBox"); box && top.empty()) {
            EXPECT_FALSE(banner.Overlaps({box->point - 60.0f, box->point + 60.0f}))
                << "the goal banner covers the gift box at (" << box->point.x << ", "
                << box->point.y << ")";
        }
        Box panel;
        std::size_t panelFirst = 0;
        if (!top.empty() && look.DrawnBox(top, panel, &panelFirst)) {
            EXPECT_LT(bannerFirst, panelFirst) << "the goal banner is drawn over " << top;
        }
    }
    // A toast in a slot of its own: clear of the banner and of the controls.
    Box toast;
    if (look.IsShown("TipPanel/pane/showText") && look.DrawnBox("TipPanel", toast)) {
        EXPECT_FALSE(bannerDrawn && toast.Overlaps(banner))
            << "the toast " << toast << " lies over the banner " << banner;
        for (const UIQuery::Element* c : controls) {
            EXPECT_FALSE((settled || !FollowsTheWorld(c->path)) && toast.Overlaps(Box::Of(*c)))
                << "the toast lies over " << c->path;
        }
    }

    // An ad lies whole on the screen, its buttons apart, and takes every touch and key.
    if (ad) {
        EXPECT_TRUE(Input::overlay()) << "the game under the ad would hear the player";
        HouseAdView* view = play.run.ads().view();
        ASSERT_NE(view, nullptr);
        std::vector<std::pair<const char*, Box>> buttons;
        for (auto [target, name] : {std::pair{HouseAdView::Target::Close, "close"},
                                    std::pair{HouseAdView::Target::Skip, "skip"},
                                    std::pair{HouseAdView::Target::Action, "call to action"}}) {
            RectTransform* rect = view->ButtonRect(target);
            Box box;
            if (rect != nullptr && rect->gameObject().activeInHierarchy() &&
                look.DrawnBox(rect->gameObject().name(), box)) {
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
        if (look.DrawnBox("Card", card)) {
            EXPECT_TRUE(card.Inside(kScreen)) << "the ad's card leaves the screen: " << card;
        }
    }
}

std::vector<std::size_t> StateIndices() {
    std::vector<std::size_t> indices(PlayerScreenStates().size());
    for (std::size_t i = 0; i < indices.size(); ++i) {
        indices[i] = i;
    }
    return indices;
}

// One test a screen state, its shapes looped inside (the failures named by their trace).
class ScreenStatesLayout : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ScreenStatesLayout, HoldsTheScreensRulesAtEveryShape) {
    for (const ScreenShape& shape : kScreenShapes) {
        CheckTheLayout(GetParam(), shape);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenStatesLayout, ::testing::ValuesIn(StateIndices()),
                         [](const ::testing::TestParamInfo<std::size_t>& p) {
                             std::string name = PlayerScreenStates()[p.param].name;
                             for (char& c : name) {
                                 if (c == '-') {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

}  // namespace
