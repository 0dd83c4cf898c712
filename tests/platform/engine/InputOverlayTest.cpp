#include "EngineTestSupport.h"
#include "platform/engine/Input.h"

namespace {

// What the game reads of the input each frame.
class Watcher : public Component {
public:
    int downs = 0;
    int held = 0;
    int keys = 0;
    std::size_t events = 0;
    std::size_t overlayEvents = 0;

protected:
    void Update() override {
        downs += Input::GetMouseButtonDown(0) ? 1 : 0;
        held += Input::GetMouseButton(0) ? 1 : 0;
        keys += Input::GetKeyDown("M") || Input::GetKey("Space") ? 1 : 0;
        events += Input::pointerEvents().size();
        overlayEvents += Input::overlayPointerEvents().size();
    }
};

void Down(glm::vec2 p) {
    Input::QueuePointer({PointerEvent::Kind::Down, 0, p});
}
void Up(glm::vec2 p) {
    Input::QueuePointer({PointerEvent::Kind::Up, 0, p});
}

}  // namespace

TEST_F(EngineTest, AnOverlayTakesThePointerAndTheKeysUntilItIsOff) {
    Watcher& game = scene.CreateGameObject("Game").AddComponent<Watcher>();
    Frame();
    // Held when the overlay comes: the game lets go without hearing a release.
    Down({10, 10});
    Input::QueueKey("Space", true);
    Frame();
    ASSERT_EQ(game.downs, 1);
    ASSERT_EQ(game.keys, 1);
    Input::SetOverlay(true);
    Frame();
    EXPECT_EQ(game.held, 1);
    EXPECT_EQ(game.keys, 1);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetKey("Space"));

    // While it is on, taps and keys reach only the overlay's lists, taps in order.
    Up({10, 10});
    Down({20, 20});
    Input::QueueKey("M", true);
    Input::QueueKey("Escape", true);
    Frame();
    EXPECT_TRUE(Input::GetOverlayKeyDown("escape"));
    EXPECT_TRUE(Input::GetOverlayKeyDown("M"));
    EXPECT_FALSE(Input::GetKeyDown("Escape"));
    EXPECT_EQ(Input::overlayPointerEvents().size(), 2u);
    EXPECT_EQ(Input::overlayPointerEvents()[1].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(game.downs, 1);
    EXPECT_EQ(game.events, 1u);  // only the first frame's down
    Frame();
    EXPECT_TRUE(Input::overlayPointerEvents().empty());  // one frame's events only
    EXPECT_FALSE(Input::GetOverlayKeyDown("Escape"));

    // Off again: a release of what went down under the overlay is no news to the game; the
    // next tap is.
    Input::SetOverlay(false);
    Up({20, 20});
    Input::QueueKey("M", false);
    Frame();
    EXPECT_EQ(game.downs, 1);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetKeyUp("M"));
    Down({30, 30});
    Frame();
    EXPECT_EQ(game.downs, 2);
    EXPECT_EQ(game.overlayEvents, 2u);
}
