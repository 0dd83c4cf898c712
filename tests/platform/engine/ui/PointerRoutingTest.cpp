#include "UITestSupport.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/world/Camera.h"

namespace {

using Strings = std::vector<std::string>;

// The first "X.down" of a log.
std::string FirstDown(const Strings& log) {
    for (const std::string& s : log) {
        if (s.ends_with(".down")) {
            return s;
        }
    }
    return {};
}

// A full-screen touch layer at the back of the game canvas (drag and click, like the farm's
// swipe layer) with three coin marks in a row over it, and a popup canvas above.
class PointerRouting : public UITest {
protected:
    PointerRouting() {
        MakeEventSystem();
        game = &MakeCanvas("Game", 0);
        layer = &MakeImage(*game, "Layer", {0, 0}, {1080, 1920});
        Listen(layer->gameObject(), true);
        for (int i = 0; i < 3; ++i) {
            const std::string name(1, static_cast<char>('A' + i));
            marks[i] = &MakeImage(*game, name, {-300.0f + 300.0f * i, 0}, {200, 200});
            Listen(marks[i]->gameObject());
        }
        Frame();
    }

    // Screen centre of mark i.
    static glm::vec2 At(int i) { return {240.0f + 300.0f * i, 960.0f}; }

    GameObject* game = nullptr;
    Image* layer = nullptr;
    Image* marks[3] = {};
};

TEST_F(PointerRouting, TapGoesToTheTopMostElementOnly) {
    Tap(At(1));
    EXPECT_EQ(TakePointerLog(), (Strings{"B.enter", "B.down", "B.up", "B.click", "B.exit"}));
    Tap({540, 1500});  // only the layer there
    EXPECT_EQ(TakePointerLog(),
              (Strings{"Layer.enter", "Layer.down", "Layer.up", "Layer.click", "Layer.exit"}));
}

TEST_F(PointerRouting, NonBlockingGroupLetsThePointerThroughAndRaycastTargetOffToo) {
    CanvasGroup& group = marks[1]->gameObject().AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    Tap(At(1));
    EXPECT_EQ(TakePointerLog(),
              (Strings{"Layer.enter", "Layer.down", "Layer.up", "Layer.click", "Layer.exit"}));

    group.blocksRaycasts = true;
    marks[1]->raycastTarget = false;
    Down(At(1));
    EXPECT_EQ(TakePointerLog(), (Strings{"Layer.enter", "Layer.down"}));
    Up(At(1));
    TakePointerLog();

    // A whole canvas under a non-blocking group: a panel of it over the marks is let through.
    marks[1]->raycastTarget = true;
    GameObject& popup = MakeCanvas("Popup", 5);
    CanvasGroup& popupGroup = popup.AddComponent<CanvasGroup>();
    Image& cover = MakeImage(popup, "Cover", {0, 0}, {1080, 1920});
    Listen(cover.gameObject());
    Tap(At(1));
    EXPECT_EQ(FirstDown(TakePointerLog()), "Cover.down");
    popupGroup.blocksRaycasts = false;
    Tap(At(1));
    EXPECT_EQ(FirstDown(TakePointerLog()), "B.down");
}

TEST_F(PointerRouting, HigherSortingOrderCanvasGetsThePointerFirst) {
    // Made after the game canvas but sorted under it: the game canvas wins.
    GameObject& under = MakeCanvas("Under", -1);
    Listen(MakeImage(under, "Back", {0, 0}, {1080, 1920}).gameObject());
    GameObject& popup = MakeCanvas("Popup", 1);
    Listen(MakeImage(popup, "Box", {300, 0}, {200, 200}).gameObject());
    Tap(At(1));
    EXPECT_EQ(FirstDown(TakePointerLog()), "B.down");
    Tap(At(2));
    EXPECT_EQ(FirstDown(TakePointerLog()), "Box.down");
}

TEST_F(PointerRouting, DragAcrossThreeMarksEntersAndLeavesEachInTurn) {
    Down({50, 960});   // on the layer, left of A
    Move({100, 960});  // past the threshold: the drag starts
    for (int i = 0; i < 3; ++i) {
        Move(At(i));
        Move(At(i) + glm::vec2{20, 0});  // staying on a mark enters it once
    }
    Move({1000, 960});
    Up({1000, 960});
    EXPECT_EQ(TakePointerLog(),
              (Strings{"Layer.enter", "Layer.down", "Layer.begin", "Layer.drag", "Layer.exit",
                       "A.enter",     "Layer.drag", "Layer.drag",  "A.exit",     "B.enter",
                       "Layer.drag",  "Layer.drag", "B.exit",      "C.enter",    "Layer.drag",
                       "Layer.drag",  "C.exit",     "Layer.enter", "Layer.drag", "Layer.up",
                       "Layer.end",   "Layer.exit"}));
}

TEST_F(PointerRouting, ClickVersusDragByTheMovementThreshold) {
    // Within the threshold: still a click, no drag.
    Down({540, 1500});
    Move({546, 1505});
    Up({546, 1505});
    EXPECT_EQ(TakePointerLog(),
              (Strings{"Layer.enter", "Layer.down", "Layer.up", "Layer.click", "Layer.exit"}));
    // Past it: a drag, and no click even though it ends on the same element.
    Down({540, 1500});
    Move({560, 1500});
    Up({540, 1500});
    EXPECT_EQ(TakePointerLog(), (Strings{"Layer.enter", "Layer.down", "Layer.begin", "Layer.drag",
                                         "Layer.up", "Layer.end", "Layer.exit"}));
    // Pressed on A, released on B without dragging (A takes no drag): up on A, no click.
    Down(At(0));
    Up(At(1));
    EXPECT_EQ(TakePointerLog(), (Strings{"A.enter", "A.down", "A.up", "A.exit"}));
}

TEST_F(PointerRouting, EventsCarryTheScreenPositionAndTheCanvasCamera) {
    GameObject& camObject = scene.CreateGameObject("UICamera");
    camObject.transform().SetPosition({0, 0, -50});
    Camera& cam = camObject.AddComponent<Camera>();
    cam.orthographic = true;
    cam.orthographicSize = 9.6f;
    Canvas& canvas = *game->GetComponent<Canvas>();
    canvas.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = &cam;
    glm::vec2 local{-1.0f};
    const Camera* seen = nullptr;
    PointerListener& l = *layer->GetComponent<PointerListener>();
    l.onDrag = [&](const PointerEventData& e) {
        seen = e.pressEventCamera;
        ASSERT_TRUE(layer->rectTransform().ScreenPointToLocalPoint(e.position, seen, local));
    };
    Down({540, 1500});
    Move({640, 1600});
    EXPECT_EQ(seen, &cam);
    ExpectNear2(local, {100, 640}, 0.01f);
}

TEST_F(PointerRouting, ButtonClicksOnlyWhileInteractableAndTintsItsLook) {
    Image& img = MakeImage(*game, "Buy", {0, -600}, {300, 120});
    Button& button = img.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    const glm::vec2 at{540, 360};
    Tap(at);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(img.tint(), button.normalColor);

    Down(at);
    EXPECT_EQ(img.tint(), button.pressedColor);
    Up(at);
    EXPECT_EQ(clicks, 2);

    button.SetInteractable(false);
    EXPECT_EQ(img.tint(), button.disabledColor);
    Tap(at);
    EXPECT_EQ(clicks, 2);

    button.SetInteractable(true);
    CanvasGroup& group = game->AddComponent<CanvasGroup>();
    group.interactable = false;
    Tap(at);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(button.IsInteractable());
    Frame();
    EXPECT_EQ(img.tint(), button.disabledColor);
    group.interactable = true;
    Tap(at);
    EXPECT_EQ(clicks, 3);
}

TEST_F(PointerRouting, AHandlerDeactivatingItsObjectMidGestureIsSafe) {
    PointerListener& l = *marks[0]->GetComponent<PointerListener>();
    l.onDown = [&](const PointerEventData&) { marks[0]->gameObject().SetActive(false); };
    Down(At(0));
    Move(At(1));
    Up(At(1));
    Frame();
    const Strings log = TakePointerLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.click"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "B.enter"), 1);
}

TEST_F(PointerRouting, ClickListenerMayRemoveItselfWhileTheListRuns) {
    UIEvent event;
    int a = 0;
    int b = 0;
    UIEvent::Id first = 0;
    first = event.AddListener([&] {
        ++a;
        event.RemoveListener(first);
        event.AddListener([&] { ++b; });
    });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(event.listenerCount(), 1);
}

}  // namespace

namespace {

// Two parts of a scene that each bring an EventSystem must not deliver every tap twice.
TEST_F(PointerRouting, ASecondEventSystemDoesNotDeliverTapsTwice) {
    MakeEventSystem();
    Frame();
    Tap(At(1));
    EXPECT_EQ(TakePointerLog(), (Strings{"B.enter", "B.down", "B.up", "B.click", "B.exit"}));
}

}  // namespace
