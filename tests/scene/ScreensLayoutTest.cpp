// The screens' layout as drawn, on the reference screen, today's tall phones, a tablet and a
// landscape window: the camera frames all nine fields and never shows the ground's edge, the
// waiting coins' labels stay on their own plots, the HUD's controls never overlap in either
// mode, every button is a comfortable touch target, and the lock panes leave the plots and
// their signs in sight.
#include <gtest/gtest.h>

#include "ScreenTestSupport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "economy/FieldData.h"
#include "economy/FieldGroupManager.h"
#include "economy/FieldUnit.h"
#include "economy/PlayerDataManager.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIDrawList.h"
#include "platform/engine/world/Camera.h"
#include "platform/engine/world/SpriteRenderer.h"
#include "platform/engine/world/WorldDrawList.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "scene/FarmConfig.h"
#include "scene/FarmScene.h"
#include "scene/ScreenBuilder.h"
#include "scene/SettingsLayout.h"
#include "scene/WorldBuilder.h"
#include "ui/FieldCoinMark.h"
#include "ui/FieldPaneUnit.h"
#include "ui/FieldUpgradePane.h"
#include "ui/FieldUpgradeSelectButton.h"
#include "ui/FieldUpgradeShowButton.h"
#include "ui/GameCanvas.h"
#include "ui/GameHudPane.h"
#include "ui/GamePanel.h"
#include "ui/StartPanel.h"
#include "world/CameraController.h"
#include "world/FieldVisual.h"
#include "world/ShopPositionPoint.h"

namespace {

struct Box {
    glm::vec2 min{1e9f};
    glm::vec2 max{-1e9f};
    bool empty() const { return min.x > max.x; }
    void Add(glm::vec2 lo, glm::vec2 hi) {
        min = glm::min(min, lo);
        max = glm::max(max, hi);
    }
    float area() const { return empty() ? 0.0f : (max.x - min.x) * (max.y - min.y); }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

Box Intersection(const Box& a, const Box& b) {
    Box out;
    out.min = glm::max(a.min, b.min);
    out.max = glm::min(a.max, b.max);
    if (out.min.x >= out.max.x || out.min.y >= out.max.y) {
        return {};
    }
    return out;
}

bool Under(const Transform& t, const Transform& root) {
    for (const Transform* p = &t; p != nullptr; p = p->parent()) {
        if (p == &root) {
            return true;
        }
    }
    return false;
}

struct Screen {
    int width;
    int height;
};

class ScreensLayout : public ::testing::TestWithParam<Screen> {
protected:
    ScreensLayout() : run(Options()) {}

    static HeadlessOptions Options() {
        HeadlessOptions o;
        o.screenWidth = GetParam().width;
        o.screenHeight = GetParam().height;
        return o;
    }

    void SetUp() override {
        StartPanel::isFirst = true;
        run.store().SetInt("PrivacyFirstNeedShow", 0);  // a player who accepted the notice
        HeardTheTutorial(run.store());
        config = FarmConfig::Load(std::filesystem::path(VELMORA_SOURCE_DIR) / "assets" / "config");
        run.LoadScene("Farm", [this](Scene& scene) { FarmScene::Build(scene, config); });
        run.RunFrames(2);
        GameCanvas::Instance()->startPanel->StartButton();
        run.RunFrames(40);
    }

    FieldGroupManager& group() { return *FieldGroupManager::Instance(); }
    FieldUnit& field(int id) { return *group().unitList.at(static_cast<std::size_t>(id)); }
    FieldPaneUnit& pane(int id) { return static_cast<FieldPaneUnit&>(*field(id).paneUnit.Get()); }
    GameHudPane& hud() { return *GameCanvas::Instance()->gamePanel->hudPane; }
    float scale() { return GameCanvas::Instance()->canvas->scaleFactor(); }

    void Open(int id) {
        field(id).SetOpen();
        field(id).Reflash();
    }

    // Where everything under `root` is drawn this frame, in screen pixels.
    Box Drawn(const Transform& root) {
        Box box;
        for (const UIDrawItem& item : items) {
            if (Under(item.graphic->transform(), root)) {
                box.Add(item.min, item.max);
            }
        }
        return box;
    }

    // The HUD's fixed controls as drawn: every visible button (with its caption) and counter,
    // the shop button aside (it floats over the shop in the world).
    std::vector<std::pair<std::string, Box>> HudControls() {
        UIDrawList::Build(items);
        std::vector<std::pair<std::string, Box>> out;
        std::vector<Button*> buttons;
        hud().gameObject().GetComponentsInChildren(buttons, false);
        for (Button* b : buttons) {
            if (b->gameObject().name() != ScreenBuilder::kShopButton) {
                out.emplace_back(b->gameObject().name(), Drawn(b->transform()));
            }
        }
        Transform& t = hud().transform();
        for (int i = 0; i < t.childCount(); ++i) {
            Transform& child = t.GetChild(i);
            const std::string& name = child.gameObject().name();
            if (name.ends_with("Counter") && child.gameObject().activeInHierarchy()) {
                out.emplace_back(name, Drawn(child));
            }
        }
        return out;
    }

    void ExpectApart(const std::vector<std::pair<std::string, Box>>& controls, const char* mode) {
        const Box screen{
            {0.0f, 0.0f},
            {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)}};
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const auto& [name, box] = controls[i];
            ASSERT_FALSE(box.empty()) << name << " is not drawn";
            EXPECT_TRUE(screen.Contains(box.min) && screen.Contains(box.max))
                << mode << ": " << name << " leaves the screen";
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                EXPECT_TRUE(Intersection(box, controls[j].second).empty())
                    << mode << ": " << name << " overlaps " << controls[j].first;
            }
        }
    }

    // Every visible button under `root` is at least 88 x 88 reference pixels as drawn.
    void ExpectTouchTargets(const Transform& root, const char* where) {
        UIDrawList::Build(items);
        std::vector<Button*> buttons;
        root.gameObject().GetComponentsInChildren(buttons, false);
        ASSERT_FALSE(buttons.empty()) << where;
        for (Button* b : buttons) {
            for (const UIDrawItem& item : items) {
                if (&item.graphic->gameObject() == &b->gameObject()) {
                    const glm::vec2 size = (item.max - item.min) / scale();
                    EXPECT_GE(size.x, 88.0f - 0.5f) << where << ": " << b->gameObject().name();
                    EXPECT_GE(size.y, 88.0f - 0.5f) << where << ": " << b->gameObject().name();
                }
            }
        }
    }

    FarmConfig config;
    HeadlessRunner run;
    std::vector<UIDrawItem> items;
};

TEST_P(ScreensLayout, TheHudControlsNeverOverlapInEitherMode) {
    Open(0);
    Open(5);  // the sell button comes with the sixth field
    run.RunFrames(2);
    const auto farm = HudControls();
    ExpectApart(farm, "farm");
    bool sell = false;
    for (const auto& c : farm) {
        sell = sell || c.first == "sellAnimalButton";
    }
    EXPECT_TRUE(sell);

    group().isUpdateMode = false;
    GameObject* upgrade = nullptr;
    std::vector<Button*> buttons;
    hud().gameObject().GetComponentsInChildren(buttons, false);
    for (Button* b : buttons) {
        if (b->gameObject().name() == ScreenBuilder::kUpgradeSwitch) {
            upgrade = &b->gameObject();
        }
    }
    ASSERT_NE(upgrade, nullptr);
    run.Tap({upgrade->transform().position().x, upgrade->transform().position().y});
    run.RunFrames(40);
    ASSERT_TRUE(group().isUpdateMode);
    const auto kinds = HudControls();
    ExpectApart(kinds, "upgrade");
    // The batch kinds and the way back are all there, the farm's row is not.
    std::vector<std::string> names;
    for (const auto& c : kinds) {
        names.push_back(c.first);
    }
    for (const char* name : {"selectOneButton", "selectTenButton", "selectNextLevelButton",
                             "selectMaxButton", ScreenBuilder::kUpgradeClose}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
    for (const char* name : {"cameraButton", "sellAnimalButton", ScreenBuilder::kUpgradeSwitch}) {
        EXPECT_EQ(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
    // The selected kind is drawn larger: still apart from its neighbours whichever it is.
    std::vector<FieldUpgradeSelectButton*> selects;
    hud().gameObject().GetComponentsInChildren(selects, false);
    ASSERT_EQ(selects.size(), 4u);
    for (FieldUpgradeSelectButton* s : selects) {
        s->SelectButton();
        run.RunFrames(1);
        ExpectApart(HudControls(), s->gameObject().name().c_str());
    }
}

TEST_P(ScreensLayout, EveryButtonIsAComfortableTouchTarget) {
    Open(0);
    Open(3);
    Open(6);
    run.RunFrames(2);
    ExpectTouchTargets(hud().transform(), "farm");
    ExpectTouchTargets(pane(1).transform(), "lock pane");
    group().isUpdateMode = true;
    group().ReflashAll();
    hud().GetComponentInChildren<FieldUpgradeShowButton>(true)->Reflash();
    run.RunFrames(2);
    ExpectTouchTargets(hud().transform(), "upgrade mode");
    // Upgrade panes are drawn smaller on the farther rows.
    for (int id : {0, 3, 6}) {
        ExpectTouchTargets(pane(id).transform(), ("upgrade pane " + std::to_string(id)).c_str());
    }
}

TEST_P(ScreensLayout, LockPanesLeaveThePlotsAndTheirSignsInSight) {
    run.RunFrames(2);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    std::vector<WorldDrawItem> world;
    WorldDrawList::Build(*camera, world);
    UIDrawList::Build(items);
    for (int id = 0; id < 9; ++id) {
        FieldVisual* visual = field(id).GetComponent<FieldVisual>();
        ASSERT_NE(visual, nullptr);
        Box plot;
        Box sign;
        for (const WorldDrawItem& w : world) {
            for (const glm::vec2& corner : w.screen) {
                if (w.renderer == visual->plot) {
                    plot.Add(corner, corner);
                } else if (w.renderer == visual->sign) {
                    sign.Add(corner, corner);
                }
            }
        }
        ASSERT_FALSE(plot.empty()) << id;
        ASSERT_FALSE(sign.empty()) << id;
        const Box lock = Drawn(pane(id).lockPane->transform());
        ASSERT_FALSE(lock.empty()) << id;
        // At most about half of the plot's box is under the pane...
        EXPECT_LE(Intersection(lock, plot).area(), 0.5f * plot.area()) << "field " << id;
        // ... and the sign's face (its upper half) stays clear.
        const Box face{{sign.min.x, (sign.min.y + sign.max.y) * 0.5f}, sign.max};
        EXPECT_LE(Intersection(lock, face).area(), 0.25f * face.area()) << "field " << id;
    }
}

// The interactive parts of the field panes (unlock buttons, coin marks) of different fields
// never overlap, from any overview view and whichever fields are open: a coin mark over a
// neighbour's unlock button would swallow its taps.
TEST_P(ScreensLayout, FieldPanesStayApartInEveryView) {
    CameraController* cameras = CameraController::Instance();
    ASSERT_NE(cameras, nullptr);
    ASSERT_EQ(cameras->normalPointList.size(), 3u);
    // All locked, all open, the front row open, the front two rows open, alternate rows.
    const std::vector<std::vector<int>> openings{
        {}, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 1, 2}, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 6, 7, 8}};
    for (int view = 0; view < 3; ++view) {
        cameras->SetNormalCameraSelectID(view);
        Transform& camera = cameras->worldCamera->transform();
        camera.SetPosition(cameras->currentNormalPoint()->position());
        camera.SetRotation(cameras->currentNormalPoint()->rotation());
        for (const std::vector<int>& open : openings) {
            for (int id = 0; id < 9; ++id) {
                FieldData& data = *field(id).fieldData;
                const bool isOpen = std::find(open.begin(), open.end(), id) != open.end();
                data.SetIsOpen(isOpen);
                data.SetCurrentCoin(isOpen ? "100" : "0");
                field(id).Reflash();
            }
            run.RunFrames(2);
            UIDrawList::Build(items);
            std::vector<std::pair<std::string, Box>> targets;
            for (int id = 0; id < 9; ++id) {
                const FieldPaneUnit& p = pane(id);
                const std::string name = "field " + std::to_string(id);
                for (const UIDrawItem& item : items) {
                    const GameObject& go = item.graphic->gameObject();
                    const bool unlock = go.name() == "unlockButton" &&
                                        Under(go.transform(), p.lockPane->transform());
                    const bool mark = &go == &p.produceCoinMark->gameObject();
                    if (unlock || mark) {
                        Box box;
                        box.Add(item.min, item.max);
                        targets.emplace_back(name + (unlock ? " unlock" : " coin"), box);
                        const glm::vec2 size = (item.max - item.min) / scale();
                        if (view < 2) {  // the far view may draw them smaller
                            EXPECT_GE(std::min(size.x, size.y), 88.0f - 0.5f)
                                << "view " << view << ": " << targets.back().first;
                        }
                    }
                }
            }
            EXPECT_EQ(targets.size(), 9u) << "view " << view << ", " << open.size() << " open";
            for (std::size_t i = 0; i < targets.size(); ++i) {
                for (std::size_t j = i + 1; j < targets.size(); ++j) {
                    EXPECT_TRUE(Intersection(targets[i].second, targets[j].second).empty())
                        << "view " << view << ", " << open.size() << " open: " << targets[i].first
                        << " overlaps " << targets[j].first;
                }
            }
        }
    }
}

// In the upgrade mode every open field's pane turns into its upgrade pane, bigger than the lock
// and produce panes: in every view they stand apart, the front row's too.
TEST_P(ScreensLayout, UpgradePanesStayApartInEveryView) {
    CameraController* cameras = CameraController::Instance();
    for (int id = 0; id < 9; ++id) {
        Open(id);
    }
    ASSERT_TRUE(Tapped(run, ScreenBuilder::kUpgradeSwitch));
    run.RunFrames(10);
    for (int view = 0; view < 3; ++view) {
        cameras->SetNormalCameraSelectID(view);
        Transform& camera = cameras->worldCamera->transform();
        camera.SetPosition(cameras->currentNormalPoint()->position());
        camera.SetRotation(cameras->currentNormalPoint()->rotation());
        run.RunFrames(2);
        UIDrawList::Build(items);
        std::vector<Box> panes;
        for (int id = 0; id < 9; ++id) {
            panes.push_back(Drawn(pane(id).upGradePane->transform()));
            ASSERT_FALSE(panes.back().empty()) << "view " << view << ": field " << id;
        }
        for (int i = 0; i < 9; ++i) {
            for (int j = i + 1; j < 9; ++j) {
                EXPECT_TRUE(Intersection(panes[static_cast<std::size_t>(i)],
                                         panes[static_cast<std::size_t>(j)])
                                .empty())
                    << "view " << view << ": the upgrade panes of fields " << i << " and " << j
                    << " overlap";
            }
        }
    }
}

// A purchase pops the pane's count: it grows a little and back, and stays inside its pane.
TEST_P(ScreensLayout, TheCountsPopAfterAPurchaseStaysInsideItsPane) {
    Open(0);
    PlayerDataManager::SetPlayerCoins("1000000");
    ASSERT_TRUE(Tapped(run, ScreenBuilder::kUpgradeSwitch));
    run.RunFrames(10);
    OffscreenRenderer renderer({GetParam().width, GetParam().height, {}, {}});
    const FieldUpgradePane& up = *pane(0).upGradePane;
    const Text* count = up.seedCountText.Get();
    ASSERT_NE(count, nullptr);
    const std::string before = count->text();
    ASSERT_TRUE(Tapped(run, "FieldPane0/upgradeButton"));
    float largest = 1.0f;
    for (int frame = 0; frame < 60; frame += 3) {
        run.RunFrames(3);
        largest = std::max(largest, count->transform().localScale().x);
        renderer.DrawScene();
        UIDrawList::Build(items);
        Box panel;
        for (const UIDrawItem& item : items) {
            if (&item.graphic->gameObject() == &up.gameObject()) {
                // Drawn with y down, as the renderer reports its texts.
                panel.Add({item.min.x, static_cast<float>(GetParam().height) - item.max.y},
                          {item.max.x, static_cast<float>(GetParam().height) - item.min.y});
            }
        }
        ASSERT_FALSE(panel.empty());
        for (const OffscreenRenderer::DrawnText& t : renderer.DrawnTexts()) {
            if (t.source == count) {
                EXPECT_TRUE(panel.Contains({t.x, t.y}) &&
                            panel.Contains({t.x + t.width, t.y + t.height}))
                    << "frame " << frame << ": '" << count->text() << "' leaves its pane";
            }
        }
    }
    EXPECT_NE(count->text(), before) << "the purchase counts";
    EXPECT_GT(largest, 1.05f) << "the count pops";
    EXPECT_FLOAT_EQ(count->transform().localScale().x, 1.0f) << "and settles";
}

// The shop button floats over the shop stall in the world: in every overview view it is drawn
// on the stall, follows it as the view changes, and stays clear of the HUD's fixed controls.
TEST_P(ScreensLayout, TheShopButtonFloatsOverTheShopInEveryView) {
    CameraController* cameras = CameraController::Instance();
    ASSERT_NE(cameras, nullptr);
    GameObject* shop = run.scene().Find("Shop");
    ASSERT_NE(shop, nullptr);
    const SpriteRenderer* stall = shop->GetComponent<SpriteRenderer>();
    ASSERT_NE(stall, nullptr);
    std::vector<glm::vec2> centres;
    for (int view = 0; view < static_cast<int>(cameras->normalPointList.size()); ++view) {
        SCOPED_TRACE("view " + std::to_string(view));
        cameras->SetNormalCameraSelectID(view);
        Transform& camera = cameras->worldCamera->transform();
        camera.SetPosition(cameras->currentNormalPoint()->position());
        camera.SetRotation(cameras->currentNormalPoint()->rotation());
        run.RunFrames(2);
        std::vector<WorldDrawItem> world;
        WorldDrawList::Build(*cameras->worldCamera, world);
        Box stallBox;
        for (const WorldDrawItem& w : world) {
            if (w.renderer == stall) {
                for (const glm::vec2& corner : w.screen) {
                    stallBox.Add(corner, corner);
                }
            }
        }
        ASSERT_FALSE(stallBox.empty());
        const auto controls = HudControls();  // builds this frame's UI draw list
        Box button;
        for (const UIDrawItem& item : items) {
            if (&item.graphic->gameObject() == &hud().shopButton->gameObject()) {
                button.Add(item.min, item.max);
            }
        }
        ASSERT_FALSE(button.empty());
        const glm::vec2 centre = (button.min + button.max) * 0.5f;
        centres.push_back(centre);
        // On the stall, above its counter (the lower third; screen y points up), unless a view
        // lifts the stall into the goal banner's slot: then just under the slot, still on the
        // stall.
        EXPECT_GE(centre.x, stallBox.min.x);
        EXPECT_LE(centre.x, stallBox.max.x);
        const float underTheSlot =
            static_cast<float>(GetParam().height) - hud().shopButtonTopClearance * scale();
        const float dotTop = centre.y + hud().shopButtonReach * scale();
        if (dotTop < underTheSlot - 1.0f) {
            EXPECT_GE(centre.y, stallBox.min.y + (stallBox.max.y - stallBox.min.y) / 3.0f);
        } else {
            EXPECT_NEAR(dotTop, underTheSlot, 1.0f) << "held under the banner's slot";
            EXPECT_GE(centre.y, stallBox.min.y);
        }
        EXPECT_LE(centre.y, stallBox.max.y);
        EXPECT_LE(dotTop, underTheSlot + 1.0f) << "its red dot in the goal banner's slot";
        // The button with its caption leaves every fixed control of the HUD in sight.
        const Box whole = Drawn(hud().shopButton->transform());
        for (const auto& [name, box] : controls) {
            EXPECT_TRUE(Intersection(whole, box).empty()) << "the shop button covers " << name;
        }
    }
    // It moved with the stall: the views show the stall in different places.
    ASSERT_EQ(centres.size(), 3u);
    EXPECT_GT(glm::distance(centres[0], centres[1]), 10.0f);
    EXPECT_GT(glm::distance(centres[0], centres[2]), 10.0f);
}

// The button reads the marker afresh every frame: it follows the marker as it moves, and a
// marker put in place of the first (on another object, after the HUD started) as well.
TEST_P(ScreensLayout, TheShopButtonFollowsWhicheverMarkerIsInPlace) {
    GameCanvas& canvas = *GameCanvas::Instance();
    RectTransform& button = *hud().shopButton;
    auto expectOver = [&](const glm::vec3& world, const char* what) {
        const glm::vec2 at = canvas.WorldToUIPoint(world);
        EXPECT_LT(glm::distance(button.anchoredPosition(), at), 0.01f)
            << what << ": the button is at " << button.anchoredPosition().x << ", "
            << button.anchoredPosition().y << " instead of " << at.x << ", " << at.y;
    };
    ShopPositionPoint* first = ShopPositionPoint::Instance();
    ASSERT_NE(first, nullptr);
    const glm::vec3 start = first->transform().position();
    expectOver(start, "at the start");

    first->transform().SetPosition(start + glm::vec3(3.0f, 0.0f, -2.0f));
    run.RunFrame();
    expectOver(start + glm::vec3(3.0f, 0.0f, -2.0f), "the marker moved");
    // Far back, high on the screen: the button stays under the goal banner's slot, below the
    // marker.
    first->transform().SetPosition(start + glm::vec3(0.0f, 0.0f, 40.0f));
    run.RunFrame();
    const glm::vec2 high = canvas.WorldToUIPoint(start + glm::vec3(0.0f, 0.0f, 40.0f));
    EXPECT_FLOAT_EQ(button.anchoredPosition().x, high.x);
    EXPECT_LT(button.anchoredPosition().y, high.y);
    EXPECT_NEAR(button.anchoredPosition().y + hud().shopButtonReach,
                canvas.canvas->size().y * 0.5f - hud().shopButtonTopClearance, 0.01f);

    // The shop moves to another stall: the old marker goes, a new one comes under another name.
    run.scene().Destroy(first->gameObject());
    run.RunFrame();
    GameObject& stall = run.scene().CreateGameObject("NewStallMarker");
    const glm::vec3 elsewhere = start + glm::vec3(-4.0f, 0.0f, -3.0f);
    stall.transform().SetPosition(elsewhere);
    stall.AddComponent<ShopPositionPoint>();
    ASSERT_EQ(ShopPositionPoint::Instance(), stall.GetComponent<ShopPositionPoint>());
    run.RunFrames(2);
    expectOver(elsewhere, "the new marker");
    ASSERT_GT(glm::distance(canvas.WorldToUIPoint(elsewhere), canvas.WorldToUIPoint(start)), 10.0f);

    // Without any marker the button keeps its last place.
    const glm::vec2 last = button.anchoredPosition();
    run.scene().Destroy(stall);
    run.RunFrames(2);
    EXPECT_EQ(button.anchoredPosition(), last);
}

// The settings gear is a HUD control like the others (the tests above keep it apart from them
// and from the floating shop button); it must also stay clear of the upgrade mode's strip,
// which slides in under the speed counter.
TEST_P(ScreensLayout, TheSettingsGearStaysClearOfTheUpgradeStrip) {
    const GameObject* gear = run.scene().Find(SettingsLayout::kGearButton);
    ASSERT_NE(gear, nullptr);
    group().isUpdateMode = true;
    run.RunFrames(180);  // the strip has slid in
    UIDrawList::Build(items);
    const GameObject* strip = run.scene().Find("UpgradeInfoPane");
    ASSERT_NE(strip, nullptr);
    const Box drawn = Drawn(strip->transform());
    ASSERT_FALSE(drawn.empty());
    EXPECT_GE(drawn.min.x, -1.0f);  // on screen
    const Box gearBox = Drawn(gear->transform());
    ASSERT_FALSE(gearBox.empty());
    EXPECT_TRUE(Intersection(gearBox, drawn).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreensLayout,
    // 9:16, 9:20, 3:4 (a tablet), 9:19.5 and 9:21 (today's phones), a
    // landscape window, and a 9:16 window of half the size.
    ::testing::Values(Screen{1080, 1920}, Screen{1080, 2400}, Screen{1536, 2048},
                      Screen{1080, 2340}, Screen{1080, 2520}, Screen{1920, 1080}, Screen{540, 960}),
    [](const ::testing::TestParamInfo<Screen>& param) {
        return std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
    });

}  // namespace

namespace {

class PhoneShapes : public ScreensLayout {
protected:
    // Puts the camera on an overview view as it settles there (its field of view too).
    void LookFrom(int view) {
        CameraController& cameras = *CameraController::Instance();
        cameras.SetNormalCameraSelectID(view);
        Transform& camera = cameras.worldCamera->transform();
        camera.SetPosition(cameras.currentNormalPoint()->position());
        camera.SetRotation(cameras.currentNormalPoint()->rotation());
        run.RunFrames(2);
    }
    const Camera& camera() { return *CameraController::Instance()->worldCamera.Get(); }

    // A field's plot as drawn: its four corners in screen pixels (y up), in order round it.
    std::array<glm::vec2, 4> Plot(int id) {
        const Transform* plot = field(id).transform().Find("Plot");
        EXPECT_NE(plot, nullptr);
        const glm::vec3 c = plot != nullptr ? plot->position() : field(id).transform().position();
        const float h = 0.5f * WorldBuilder::kPlotSize;
        std::array<glm::vec2, 4> out{};
        const glm::vec3 corners[4] = {{c.x - h, 0, c.z - h},
                                      {c.x + h, 0, c.z - h},
                                      {c.x + h, 0, c.z + h},
                                      {c.x - h, 0, c.z + h}};
        for (int i = 0; i < 4; ++i) {
            const glm::vec3 s = camera().WorldToScreenPoint(corners[i]);
            out[static_cast<std::size_t>(i)] = {s.x, s.y};
        }
        return out;
    }
    static bool Inside(const std::array<glm::vec2, 4>& quad, glm::vec2 p) {
        // A convex quad in order: the point is on the same side of every edge.
        float sign = 0.0f;
        for (std::size_t i = 0; i < 4; ++i) {
            const glm::vec2 a = quad[i], b = quad[(i + 1) % 4];
            const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            if (cross * sign < 0.0f) {
                return false;
            }
            if (cross != 0.0f) {
                sign = cross;
            }
        }
        return true;
    }
    glm::vec2 screen() const {
        return {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    }
};

// Every plot of the nine is wholly on screen from every overview view: tall phones are fitted
// by width, so the outer columns are not cut off.
TEST_P(PhoneShapes, TheCameraFramesAllNineFieldsInEveryView) {
    for (int view = 0; view < 3; ++view) {
        LookFrom(view);
        for (int id = 0; id < 9; ++id) {
            for (const glm::vec2& corner : Plot(id)) {
                EXPECT_TRUE(corner.x >= 0.0f && corner.x <= screen().x && corner.y >= 0.0f &&
                            corner.y <= screen().y)
                    << "view " << view << ": field " << id << " has a corner at (" << corner.x
                    << ", " << corner.y << ")";
            }
        }
    }
}

// Wherever a view looks below the horizon it sees grass, or beyond the grass the strip that
// fades into the sky's colour, or beyond its far end (sky-coloured): never where the ground ends.
TEST_P(PhoneShapes, NoViewShowsTheEdgeOfTheGround) {
    GameObject* world = nullptr;
    for (Transform* root : run.scene().roots()) {
        if (root->gameObject().name() == "World") {
            world = &root->gameObject();
        }
    }
    ASSERT_NE(world, nullptr);
    std::vector<Box> grass;  // x and z of every tile
    Box haze;                // the horizon strip
    std::vector<SpriteRenderer*> sprites;
    world->GetComponentsInChildren(sprites, true);
    for (const SpriteRenderer* s : sprites) {
        const glm::vec3 p = s->transform().position();
        const glm::vec2 lo{p.x - 0.5f * s->size.x, p.z - 0.5f * s->size.y};
        const glm::vec2 hi{p.x + 0.5f * s->size.x, p.z + 0.5f * s->size.y};
        if (s->gameObject().name() == "GrassTile") {
            grass.emplace_back();
            grass.back().Add(lo, hi);
        } else if (s->gameObject().name() == "Horizon") {
            EXPECT_EQ(s->mode, SpriteRenderer::Mode::GroundQuad);
            haze.Add(lo, hi);
        }
    }
    ASSERT_FALSE(grass.empty());
    ASSERT_FALSE(haze.empty());
    auto onGrass = [&](glm::vec2 p) {
        return std::any_of(grass.begin(), grass.end(), [p](const Box& b) { return b.Contains(p); });
    };
    for (int view = 0; view < 3; ++view) {
        LookFrom(view);
        for (int i = 0; i <= 12; ++i) {
            for (int j = 0; j <= 12; ++j) {
                const glm::vec2 at{screen().x * static_cast<float>(i) / 12.0f,
                                   screen().y * static_cast<float>(j) / 12.0f};
                const Ray ray = camera().ScreenPointToRay(at);
                if (ray.direction.y >= 0.0f) {
                    continue;  // above the horizon: the sky
                }
                const glm::vec3 p = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
                bool seen = onGrass({p.x, p.z}) || haze.Contains({p.x, p.z});
                if (!seen && p.z > haze.max.y && ray.direction.z > 0.0f) {
                    // Beyond the strip's sky-coloured far end: fine if it passed over that end.
                    const float t = (haze.max.y - ray.origin.z) / ray.direction.z;
                    const float x = ray.origin.x + ray.direction.x * t;
                    seen = x >= haze.min.x && x <= haze.max.x;
                }
                EXPECT_TRUE(seen) << "view " << view << " at (" << at.x << ", " << at.y
                                  << ") sees the ground at (" << p.x << ", " << p.z
                                  << "), beyond the grass";
            }
        }
    }
}

// The waiting coins' label of every open field lies on that field's own plot, clear of the
// others, from every view.
TEST_P(PhoneShapes, WaitingCoinLabelsStayOnTheirOwnPlot) {
    for (int id = 0; id < 9; ++id) {
        Open(id);
        field(id).fieldData->SetCurrentCoin("123456789");
    }
    for (int view = 0; view < 3; ++view) {
        LookFrom(view);
        UIDrawList::Build(items);
        std::array<std::array<glm::vec2, 4>, 9> plots;
        for (int id = 0; id < 9; ++id) {
            plots[static_cast<std::size_t>(id)] = Plot(id);
        }
        int labels = 0;
        for (int id = 0; id < 9; ++id) {
            const Text* label = pane(id).produceCoinText.Get();
            for (const UIDrawItem& item : items) {
                if (item.graphic != label) {
                    continue;
                }
                ++labels;
                const glm::vec2 centre = 0.5f * (item.min + item.max);
                const glm::vec2 top{centre.x, item.max.y};
                const glm::vec2 bottom{centre.x, item.min.y};
                EXPECT_TRUE(Inside(plots[static_cast<std::size_t>(id)], centre))
                    << "view " << view << ": field " << id << "'s label is off its plot";
                for (int other = 0; other < 9; ++other) {
                    if (other == id) {
                        continue;
                    }
                    for (const glm::vec2& p : {centre, top, bottom}) {
                        EXPECT_FALSE(Inside(plots[static_cast<std::size_t>(other)], p))
                            << "view " << view << ": field " << id << "'s label is on field "
                            << other << "'s plot";
                    }
                }
            }
        }
        EXPECT_EQ(labels, 9) << "view " << view;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PhoneShapes,
                         ::testing::Values(Screen{1536, 2048}, Screen{1080, 1920},
                                           Screen{1080, 2340}, Screen{1080, 2520},
                                           Screen{1920, 1080}, Screen{2048, 1536}),
                         [](const ::testing::TestParamInfo<Screen>& param) {
                             return std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height);
                         });

}  // namespace
