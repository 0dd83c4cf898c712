#include <random>
#include <sstream>

#include "UITestSupport.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/UIDrawList.h"
#include "platform/engine/ui/UIRegistry.h"

namespace {

using Strings = std::vector<std::string>;

std::string NameOf(const Graphic& g) {
    return g.gameObject().name() + (dynamic_cast<const Text*>(&g) != nullptr ? "/text" : "");
}

// What the draw list lists, as "name@alpha" back to front.
Strings DrawnNow() {
    std::vector<UIDrawItem> items;
    UIDrawList::Build(items);
    Strings out;
    for (const UIDrawItem& i : items) {
        std::ostringstream s;
        s << NameOf(*i.graphic) << "@" << i.color.a;
        out.push_back(s.str());
    }
    return out;
}

Strings TargetsNow() {
    std::vector<UIDrawList::Target> targets;
    UIDrawList::RaycastTargets(targets);
    Strings out;
    for (const UIDrawList::Target& t : targets) {
        out.push_back(NameOf(*t.graphic));
    }
    return out;
}

// The plain walk of every canvas's hierarchy, looking every component's type up, as the draw list
// and the pointer's targets are defined: what the registry must always agree with.
struct Reference {
    Strings drawn;
    Strings targets;  // front to back

    Reference() {
        Canvas::ForceUpdateCanvases();
        std::vector<Canvas*> canvases;
        Canvas::RootCanvases(canvases);
        for (Canvas* c : canvases) {
            Walk(c->transform(), 1.0f, true);
        }
        std::reverse(targets.begin(), targets.end());
    }

    void Walk(Transform& t, float alpha, bool blocks) {
        GameObject& go = t.gameObject();
        if (!go.activeInHierarchy()) {
            return;
        }
        if (const auto* g = go.GetComponent<CanvasGroup>(); g != nullptr && g->enabled()) {
            alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
            blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
        }
        for (int i = 0; i < go.componentCount(); ++i) {
            auto* graphic = dynamic_cast<Graphic*>(&go.GetComponentAt(i));
            if (graphic == nullptr || !graphic->isActiveAndEnabled()) {
                continue;
            }
            if (graphic->raycastTarget && blocks) {
                targets.push_back(NameOf(*graphic));
            }
            const float a = graphic->color().a * graphic->tint().a * alpha;
            if (a > 0.0f) {
                std::ostringstream s;
                s << NameOf(*graphic) << "@" << a;
                drawn.push_back(s.str());
            }
        }
        for (int i = 0; i < t.childCount(); ++i) {
            Walk(t.GetChild(i), alpha, blocks);
        }
    }
};

class UIRegistryTest : public UITest {
protected:
    void ExpectAsTheWalk(const std::string& step) {
        SCOPED_TRACE(step);
        const Reference ref;
        EXPECT_EQ(DrawnNow(), ref.drawn);
        EXPECT_EQ(TargetsNow(), ref.targets);
    }
};

TEST_F(UIRegistryTest, GraphicsAddedRemovedReparentedAndReorderedMidGameDrawInOrder) {
    GameObject& game = MakeCanvas("Game", 0);
    Image& pane = MakeImage(game, "Pane", {0, 0}, {400, 400});
    MakeImage(pane.gameObject(), "Bar", {0, 0}, {100, 10});
    Image& coin = MakeImage(pane.gameObject(), "Coin", {0, 0}, {50, 50});
    Image& hud = MakeImage(game, "Hud", {0, 900}, {1080, 100});
    Frame();
    EXPECT_EQ(DrawnNow(), (Strings{"Pane@1", "Bar@1", "Coin@1", "Hud@1"}));

    // Added mid-game between two frames: drawn at its place, a label after the pane's image.
    Text& label = pane.gameObject().AddComponent<Text>();
    label.SetText("Lv.3");
    MakeImage(hud.gameObject(), "Wallet", {0, 0}, {200, 50});
    Frame();
    EXPECT_EQ(DrawnNow(),
              (Strings{"Pane@1", "Pane/text@1", "Bar@1", "Coin@1", "Hud@1", "Wallet@1"}));

    // Reordered and reparented.
    coin.transform().SetAsFirstSibling();
    hud.transform().SetSiblingIndex(0);
    EXPECT_EQ(DrawnNow(),
              (Strings{"Hud@1", "Wallet@1", "Pane@1", "Pane/text@1", "Coin@1", "Bar@1"}));
    coin.transform().SetParent(&hud.transform());
    EXPECT_EQ(DrawnNow(),
              (Strings{"Hud@1", "Wallet@1", "Coin@1", "Pane@1", "Pane/text@1", "Bar@1"}));

    // Moved to a canvas drawn over this one, then out of every canvas.
    GameObject& popup = MakeCanvas("Popup", 5);
    coin.transform().SetParent(&popup.transform());
    EXPECT_EQ(DrawnNow(),
              (Strings{"Hud@1", "Wallet@1", "Pane@1", "Pane/text@1", "Bar@1", "Coin@1"}));
    popup.GetComponent<Canvas>()->sortingOrder = -1;  // a plain field: read every time
    EXPECT_EQ(DrawnNow(),
              (Strings{"Coin@1", "Hud@1", "Wallet@1", "Pane@1", "Pane/text@1", "Bar@1"}));
    coin.transform().SetParent(nullptr);
    EXPECT_EQ(DrawnNow().size(), 5u);

    // Removed: the component, a whole object, a disabled graphic, an inactive parent.
    scene.Destroy(label);
    scene.Destroy(hud.gameObject());
    Frame();
    EXPECT_EQ(DrawnNow(), (Strings{"Pane@1", "Bar@1"}));
    pane.SetEnabled(false);
    EXPECT_EQ(DrawnNow(), (Strings{"Bar@1"}));
    pane.gameObject().SetActive(false);
    EXPECT_TRUE(DrawnNow().empty());
    pane.SetEnabled(true);
    pane.gameObject().SetActive(true);
    EXPECT_EQ(DrawnNow(), (Strings{"Pane@1", "Bar@1"}));

    // Groups added later and changed in place.
    CanvasGroup& group = pane.gameObject().AddComponent<CanvasGroup>();
    group.alpha = 0.5f;
    EXPECT_EQ(DrawnNow(), (Strings{"Pane@0.5", "Bar@0.5"}));
    game.AddComponent<CanvasGroup>().alpha = 0.5f;
    EXPECT_EQ(DrawnNow(), (Strings{"Pane@0.25", "Bar@0.25"}));
    group.ignoreParentGroups = true;
    EXPECT_EQ(DrawnNow(), (Strings{"Pane@0.5", "Bar@0.5"}));
    group.SetEnabled(false);
    EXPECT_EQ(DrawnNow(), (Strings{"Pane@0.5", "Bar@0.5"}));  // the canvas's group alone
}

// Every kind of change a screen makes, at random, each checked against the plain walk: a change
// the registry fails to notice shows as a different list.
TEST_F(UIRegistryTest, RandomChangesAlwaysAgreeWithThePlainWalk) {
    std::mt19937 rng(7);
    auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    std::vector<Ref<GameObject>> nodes;
    std::vector<Ref<GameObject>> canvases = {&MakeCanvas("GameCanvas", 0),
                                             &MakeCanvas("PopupCanvas", 5)};
    int next = 0;
    auto anyNode = [&]() -> GameObject* {
        std::vector<GameObject*> live;
        for (const auto& r : nodes) {
            if (r && !r->IsDestroying()) {
                live.push_back(r.Get());
            }
        }
        return live.empty() ? nullptr
                            : live[static_cast<std::size_t>(pick(static_cast<int>(live.size())))];
    };
    auto anyParent = [&]() -> GameObject* {
        GameObject* n = pick(3) == 0 ? nullptr : anyNode();
        return n != nullptr ? n : canvases[static_cast<std::size_t>(pick(2))].Get();
    };
    for (int step = 0; step < 400; ++step) {
        GameObject* node = anyNode();
        // Adding outweighs destroying (which takes whole subtrees), so the screen stays full.
        int op = node == nullptr ? 0 : pick(18) - 4;
        if (op < 0 || (op == 3 && pick(3) != 0)) {
            op = 0;
        }
        switch (op) {
            case 0:
            case 1: {
                GameObject& parent = *anyParent();
                Image& img = MakeImage(parent, "n" + std::to_string(next++),
                                       {pick(1000) - 500, pick(1800) - 900}, {200, 200});
                img.SetColor({1, 1, 1, pick(4) == 0 ? 0.0f : 1.0f});
                nodes.push_back(&img.gameObject());
                break;
            }
            case 2:
                if (node->GetComponent<Text>() == nullptr) {
                    node->AddComponent<Text>().SetText("12.5K");
                }
                break;
            case 3:
                scene.Destroy(*node);
                break;
            case 4: {
                GameObject* to = anyParent();
                if (!to->transform().IsChildOf(node->transform())) {
                    node->transform().SetParent(pick(8) == 0 ? nullptr : &to->transform());
                }
                break;
            }
            case 5:
                node->transform().SetSiblingIndex(pick(6));
                break;
            case 6:
                node->SetActive(!node->activeSelf());
                break;
            case 7:
                if (Graphic* g = node->GetComponent<Graphic>()) {
                    g->SetEnabled(!g->enabled());
                }
                break;
            case 8: {
                CanvasGroup* g = node->GetComponent<CanvasGroup>();
                if (g == nullptr) {
                    g = &node->AddComponent<CanvasGroup>();
                }
                g->alpha = pick(2) == 0 ? 0.5f : 1.0f;
                g->blocksRaycasts = pick(3) != 0;
                g->ignoreParentGroups = pick(4) == 0;
                if (pick(3) == 0) {
                    g->SetEnabled(!g->enabled());
                }
                break;
            }
            case 9:
                canvases[static_cast<std::size_t>(pick(2))]->GetComponent<Canvas>()->sortingOrder =
                    pick(3);
                break;
            case 10:
                if (Image* img = node->GetComponent<Image>()) {
                    scene.Destroy(*img);
                }
                break;
            case 11:
                if (Graphic* g = node->GetComponent<Graphic>()) {
                    g->raycastTarget = !g->raycastTarget;
                }
                break;
            case 12: {
                Canvas& popup = *canvases[1]->GetComponent<Canvas>();
                popup.SetEnabled(!popup.enabled());
                break;
            }
            case 13:
                if (node->Parent() == nullptr && node->GetComponent<Canvas>() == nullptr) {
                    node->AddComponent<Canvas>();  // a new root canvas of what it holds
                } else if (Canvas* c = node->GetComponent<Canvas>()) {
                    scene.Destroy(*c);
                }
                break;
        }
        if (pick(4) == 0) {
            Frame();  // destructions take effect
        }
        ExpectAsTheWalk("step " + std::to_string(step) + " op " + std::to_string(op));
        if (HasFailure()) {
            return;
        }
    }
    EXPECT_GT(UIRegistry::graphicCount(), 30);
    scene.DestroyAll(true);
    EXPECT_EQ(UIRegistry::graphicCount(), 0);  // everything unregistered on its way out
    EXPECT_TRUE(DrawnNow().empty());
}

// A screen of listeners: a back layer taking everything, a panel and a button on it.
class HandlerRegistry : public UITest {
protected:
    HandlerRegistry() {
        MakeEventSystem();
        GameObject& game = MakeCanvas("Game", 0);
        back = &MakeImage(game, "Back", {0, 0}, {1080, 1920}).gameObject();
        Listen(*back);
        panel = &MakeImage(game, "Panel", {0, 0}, {600, 600}).gameObject();
        Listen(*panel);
        box = &MakeImage(*panel, "Box", {0, 0}, {200, 200}).gameObject();
        Frame();
    }
    static constexpr glm::vec2 kCentre{540, 960};
    GameObject* back = nullptr;
    GameObject* panel = nullptr;
    GameObject* box = nullptr;
};

TEST_F(HandlerRegistry, ADisabledOrRemovedHandlerNoLongerHearsAndAnAddedOneDoes) {
    // Box has no handler: its panel takes the tap.
    Tap(kCentre);
    EXPECT_EQ(TakePointerLog(),
              (Strings{"Panel.enter", "Panel.down", "Panel.up", "Panel.click", "Panel.exit"}));

    PointerListener& onBox = Listen(*box);  // added mid-game
    Tap(kCentre);
    EXPECT_EQ(TakePointerLog(), (Strings{"Panel.enter", "Box.enter", "Box.down", "Box.up",
                                         "Box.click", "Box.exit", "Panel.exit"}));

    onBox.SetEnabled(false);
    panel->GetComponent<PointerListener>()->SetEnabled(false);
    Tap(kCentre);  // nobody on the way up takes it; the back layer is not on the way
    EXPECT_TRUE(TakePointerLog().empty());

    onBox.SetEnabled(true);
    box->SetActive(false);  // the box's listener is off with its object: the panel is hit
    panel->GetComponent<PointerListener>()->SetEnabled(true);
    Tap(kCentre);
    EXPECT_EQ(TakePointerLog(),
              (Strings{"Panel.enter", "Panel.down", "Panel.up", "Panel.click", "Panel.exit"}));

    scene.Destroy(*panel->GetComponent<PointerListener>());
    Frame();
    box->SetActive(true);
    Tap(kCentre);
    EXPECT_EQ(TakePointerLog(),
              (Strings{"Box.enter", "Box.down", "Box.up", "Box.click", "Box.exit"}));
}

TEST_F(HandlerRegistry, AHandlerDisablingTheNextOneOnItsObjectStopsItAtOnce) {
    PointerListener& first = Listen(*box);
    PointerListener& second = Listen(*box);
    int secondDowns = 0;
    second.onDown = [&](const PointerEventData&) { ++secondDowns; };
    first.onDown = [&](const PointerEventData&) { second.SetEnabled(false); };
    Tap(kCentre);
    EXPECT_EQ(secondDowns, 0);
    second.SetEnabled(true);
    first.onDown = nullptr;
    Tap(kCentre);
    EXPECT_EQ(secondDowns, 1);
}

TEST_F(HandlerRegistry, ObjectsDestroyedDuringRoutingAreSafeAndGoneNextFrame) {
    // Pressing the box destroys its panel (and so the box); the same frame goes on with a move
    // and a release over where they were. Destruction takes effect at the frame's end, so the
    // rest of the frame still finds them; after it, nothing of them is left to find.
    PointerListener& l = Listen(*box);
    l.onDown = [this](const PointerEventData&) {
        pointerLog.push_back("Box.down");
        scene.Destroy(*panel);
    };
    Input::QueuePointer({PointerEvent::Kind::Down, 0, kCentre});
    Input::QueuePointer({PointerEvent::Kind::Move, 0, kCentre + glm::vec2{50, 0}});
    Input::QueuePointer({PointerEvent::Kind::Up, 0, kCentre + glm::vec2{50, 0}});
    Frame();
    const Strings log = TakePointerLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Box.down"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Box.enter"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Box.exit"), 1);
    EXPECT_EQ(scene.Find("Panel"), nullptr);
    EXPECT_EQ(UIRegistry::graphicCount(), 1);  // only the back layer is left
    EXPECT_EQ(TargetsNow(), (Strings{"Back"}));

    // The next frame the pointer finds the back layer where the panel was.
    Tap(kCentre);
    EXPECT_EQ(TakePointerLog(),
              (Strings{"Back.enter", "Back.down", "Back.up", "Back.click", "Back.exit"}));
}

TEST_F(HandlerRegistry, ASwipeDestroyingWhatItEntersGoesOnToWhatIsBelow) {
    // Coin marks collected (destroyed) as the finger enters them, several moves in one frame.
    PointerListener& layer = *back->GetComponent<PointerListener>();
    layer.onBeginDrag = [](const PointerEventData&) {};
    layer.onDrag = [](const PointerEventData&) {};
    int collected = 0;
    for (int i = 0; i < 3; ++i) {
        GameObject& mark = MakeImage(*back, "Mark" + std::to_string(i),
                                     {-300.0f + 300.0f * static_cast<float>(i), -600}, {100, 100})
                               .gameObject();
        PointerListener& m = mark.AddComponent<PointerListener>();
        m.onEnter = [this, &collected, target = Ref<GameObject>(mark)](const PointerEventData&) {
            ++collected;
            scene.Destroy(*target);
        };
    }
    Frame();
    Down({40, 360});
    for (int x = 60; x <= 1060; x += 40) {
        Input::QueuePointer({PointerEvent::Kind::Move, 0, {static_cast<float>(x), 360}});
        if (x % 200 == 60) {
            Frame();
        }
    }
    Up({1060, 360});
    EXPECT_EQ(collected, 3);
    EXPECT_EQ(TargetsNow(), (Strings{"Box", "Panel", "Back"}));
    EXPECT_EQ(UIRegistry::graphicCount(), 3);
}

}  // namespace
