/*
 * Drives the ad screen through a headless run and checks what the player, the game underneath and
 * the listener each notice. One fixture puts a farm scene with music and an input counter under
 * the ad; the other repeats the layout checks at several screen sizes. A test loads an ad, shows
 * it, moves simulated time forward, then reads the view and the shared callback log. Order
 * matters: the view is fetched only after an ad is shown, and the log is cleared after loading
 * wherever the exact list of callbacks is compared.
 */
#include "AdTestSupport.h"
#include "platform/ads/HouseAdView.h"
#include "platform/engine/Input.h"
#include "platform/engine/Resources.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIDrawList.h"
#include "platform/headless/HeadlessScriptHost.h"
#include "platform/headless/ScriptPlayer.h"

using ::testing::ElementsAre;

namespace {

// What the game underneath hears: presses and keys.
class GameInput : public Component {
public:
    int presses = 0;
    int keys = 0;

private:
    // Both queries are true only in the frame where the press begins, so holding a button or key
    // adds one to its counter, not one per frame.
    void Update() override {
        presses += Input::GetMouseButtonDown(0) ? 1 : 0;
        keys += Input::GetKeyDown("M") ? 1 : 0;
    }
};

// An ad network over a scene with the game's music playing and something listening to input.
class AdScreenTest : public AdNetworkTest {
protected:
    // The base fixture has already loaded an empty scene and set the network up, so this
    // constructor swaps in the farm scene and then sets the network up again. The asset root has
    // to be set before the scene is built, because the music clip is loaded inside the builder.
    AdScreenTest() {
        Resources::Clear();
        Resources::SetRoot(std::filesystem::path(VELMORA_TEST_BINARY_DIR) / ".." / "assets");
        run.LoadScene("Farm", [this](Scene& scene) {
            scene.CreateGameObject("EventSystem").AddComponent<EventSystem>();
            game = &scene.CreateGameObject("Game").AddComponent<GameInput>();
            music = &scene.CreateGameObject("Music").AddComponent<AudioSource>();
            music->clip = Resources::LoadSound("Sounds/BGM_Normal");
            music->loop = true;
            music->SetVolume(0.6f);
            music->playOnAwake = true;
        });
        Network().Setup({"1234567", "Velmora", false});
        // One frame lets the scene start its music, which the ducking test measures straight away.
        run.RunFrame();
    }
    // Resources is shared by the whole process, so its contents are dropped here and do not carry
    // over into the next test.
    ~AdScreenTest() override { Resources::Clear(); }

    // Picks out the music as the first recorded sound that loops. The -1 for "no looping sound"
    // cannot be mistaken for a real volume, so a comparison with 0.6 fails clearly.
    float MusicVolume() {
        for (const RecordingAudio::Played& p : run.audio().played()) {
            if (p.loop) {
                return p.volume;
            }
        }
        return -1.0f;
    }
    // The centre of an ad button on the screen (the ad's canvas draws straight onto it).
    glm::vec2 Centre(HouseAdView::Target target) {
        // Needs an ad on the screen, since the button is looked up in the network's current view.
        RectTransform* rect = Network().view()->ButtonRect(target);
        EXPECT_NE(rect, nullptr);
        // Brings the layout up to date first; otherwise the corners could date from before the
        // button was last moved or shown.
        Canvas::ForceUpdateCanvases();
        const auto corners = rect->GetWorldCorners();
        // Corners 0 and 2 are diagonal opposites, so their average is the middle: (400, 900) and
        // (450, 940) give (425, 920).
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }

    // Both objects belong to the farm scene; these pointers are good only while it stays loaded.
    GameInput* game = nullptr;
    AudioSource* music = nullptr;
};

}  // namespace

TEST_F(AdScreenTest, WhileAnAdShowsTheGameHearsNoInputAndItsMusicIsDucked) {
    ASSERT_FLOAT_EQ(MusicVolume(), 0.6f);
    LoadCard();
    // A tap and a key press before the ad prove that input reaches the game at all. Without them,
    // counts that stay still during the ad would prove nothing.
    run.Tap({270, 480});
    run.PressKey("M");
    run.RunFrames(4);
    ASSERT_EQ(game->presses, 1);
    ASSERT_EQ(game->keys, 1);

    Network().ShowInterstitialFull(Listener());
    run.RunFrame();
    ASSERT_TRUE(Network().IsShowing());
    // Ducking multiplies the volume the game chose by a quarter: 0.6 becomes 0.15.
    EXPECT_FLOAT_EQ(MusicVolume(), 0.6f * 0.25f);
    EXPECT_TRUE(music->isPlaying());  // ducked, not stopped
    run.Tap({270, 480});
    run.PressKey("M");
    run.RunFrames(4);
    EXPECT_EQ(game->presses, 1);
    EXPECT_EQ(game->keys, 1);

    // The player taps the close button once the countdown is over: the ad goes, the game
    // hears the next tap again, and the music is back.
    run.RunSeconds(3.1);
    const glm::vec2 close = Centre(HouseAdView::Target::Close);
    run.Tap(close);
    run.RunFrames(3);
    EXPECT_FALSE(Network().IsShowing());
    EXPECT_EQ(log.back(), "closed");
    EXPECT_EQ(game->presses, 1);  // the tap on the ad was the ad's
    EXPECT_FLOAT_EQ(MusicVolume(), 0.6f);
    // The same spot that was swallowed during the ad now counts again, taking presses from 1 to 2.
    run.Tap({270, 480});
    run.RunFrames(3);
    EXPECT_EQ(game->presses, 2);
}

TEST_F(AdScreenTest, TheVideosButtonsAnswerTapsOnlyWhenTheyAreUp) {
    LoadVideo();
    // Loading reports into the same log, so it is emptied here to let the lists below start at
    // "shown".
    log.clear();
    Network().ShowRewardVideo(Listener());
    run.RunFrames(2);
    HouseAdView* view = Network().view();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->countdown(), 15);
    // Where the skip button will be (top right, left of the countdown), nothing answers yet;
    // the call to action does.
    const glm::vec2 skipPlace{425.0f, 920.0f};
    run.Tap(skipPlace);
    run.RunFrames(3);
    run.Tap(Centre(HouseAdView::Target::Action));
    run.RunFrames(3);
    // The list is matched exactly, so the early tap on the empty skip place would show up here as
    // an extra "skipped".
    EXPECT_THAT(log, ElementsAre("shown", "bar click"));
    run.RunSeconds(5.0);
    EXPECT_EQ(view->countdown(), 10);
    EXPECT_TRUE(view->skipShown());
    const glm::vec2 skip = Centre(HouseAdView::Target::Skip);
    // This gives the early tap its meaning: the fixed point used before the button appeared really
    // is the button's centre, to within one unit.
    EXPECT_NEAR(skip.x, skipPlace.x, 1.0f);
    EXPECT_NEAR(skip.y, skipPlace.y, 1.0f);
    // A press that slides off the button before it lifts is no tap.
    run.PointerDown(skip, 1);
    // The release lands at y = 920 + 200 = 1120, beyond the top of the 960-high screen and so well
    // clear of the button.
    run.PointerUp(skip + glm::vec2(0, 200), 2);
    run.RunFrames(3);
    EXPECT_TRUE(Network().IsShowing());
    run.Tap(skip);
    run.RunFrames(3);
    // Skipping closes the ad with neither "completed" nor a verify call, so no reward is reported.
    EXPECT_THAT(log, ElementsAre("shown", "bar click", "skipped", "closed"));
}

TEST_F(AdScreenTest, TheVideoShowsItsCountdownAndTheRewardOnceEarned) {
    LoadVideo();
    Network().ShowRewardVideo(Listener());
    run.RunFrames(2);
    HouseAdView* view = Network().view();
    ASSERT_NE(view, nullptr);
    const GameObject& root = view->gameObject();
    const Transform* hint = root.transform().Find("RewardHint");
    ASSERT_NE(hint, nullptr);
    // The label is the hint's first child. The pointer is kept so that the same Text can be read
    // again once the reward is earned.
    const Text* hintText = hint->GetChild(0).gameObject().GetComponent<Text>();
    EXPECT_EQ(hintText->text(), "观看完整视频即可获得奖励");
    // Just past the 15-second countdown, so the end state has been reached.
    run.RunSeconds(15.1);
    EXPECT_EQ(view->countdown(), 0);
    EXPECT_TRUE(view->closeShown());
    EXPECT_FALSE(view->skipShown());
    EXPECT_EQ(hintText->text(), "奖励已获得，可以关闭了");
    EXPECT_GE(root.GetComponent<Canvas>()->sortingOrder, 30000);
}

TEST_F(AdScreenTest, AScriptDrivesTheNetworkAndFailsWhenTheAdItNamesIsNotThere) {
    HeadlessScriptHost host(run);
    LoadVideo();
    log.clear();
    Network().ShowRewardVideo(Listener());
    // Plays the video to its end by command instead of waiting 15 seconds; the listener still
    // hears the full reward sequence in order.
    EXPECT_EQ(ScriptPlayer::PlayText("frames 2\nad complete\nframes 1\nad close\nframes 1\n", host)
                  .exitCode,
              0);
    EXPECT_THAT(
        log, ElementsAre("shown", "completed", "verify(true)", "verify details(true)", "closed"));
    const ScriptPlayer::Outcome none = ScriptPlayer::PlayText("frames 1\nad skip\n", host);
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.error, "line 2: ad skip: no reward video is playing to skip");

    EXPECT_EQ(
        ScriptPlayer::PlayText("ad fill off\nad latency never\nad fail-show 0.5\n", host).exitCode,
        0);
    // These three settings come from the three script lines in turn. The zero fill rate also
    // serves as a marker for the loop below.
    EXPECT_DOUBLE_EQ(Network().settings().fillRate, 0.0);
    EXPECT_TRUE(Network().settings().neverAnswer);
    EXPECT_DOUBLE_EQ(Network().settings().showFailRate, 0.5);

    // A bad ad line stops the script before anything plays.
    for (const char* bad : {"ad", "ad dance", "ad fill lots", "ad fill on now", "ad colour red"}) {
        SCOPED_TRACE(bad);
        const ScriptPlayer::Outcome outcome =
            ScriptPlayer::PlayText(std::string("ad fill on\n") + bad + "\n", host);
        EXPECT_EQ(outcome.exitCode, 2);
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the error begins with the line number.
        EXPECT_EQ(outcome.error.rfind("line 2: ", 0), 0u) << outcome.error;
        EXPECT_DOUBLE_EQ(Network().settings().fillRate, 0.0);
    }
}

TEST_F(AdScreenTest, TheCallToActionIsAnsweredInsideTheAdForAMoment) {
    for (const bool video : {true, false}) {
        SCOPED_TRACE(video ? "video" : "card");
        if (video) {
            LoadVideo();
            Network().ShowRewardVideo(Listener());
        } else {
            LoadCard();
            Network().ShowInterstitialFull(Listener());
        }
        run.RunFrames(2);
        HouseAdView* view = Network().view();
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(view->clickNoteShown());
        run.Tap(Centre(HouseAdView::Target::Action));
        run.RunFrames(3);
        ASSERT_TRUE(view->clickNoteShown());
        // Find is given a direct child's name: the video keeps its note right under the view,
        // while the card's note sits one level down, inside "Card".
        const Transform* note = view->transform().Find(video ? "ClickNote" : "Card");
        ASSERT_NE(note, nullptr);
        if (!video) {
            note = note->Find("ClickNote");
            ASSERT_NE(note, nullptr);
        }
        EXPECT_EQ(note->GetChild(0).gameObject().GetComponent<Text>()->text(),
                  HouseAdView::kClickNote);
        EXPECT_TRUE(Network().IsShowing()) << "the ad stays";
        // Waits a tenth of a second beyond the note's own duration, so the check does not fall on
        // the exact frame where it disappears.
        run.RunSeconds(HouseAdView::kClickNoteSeconds + 0.1);
        EXPECT_FALSE(view->clickNoteShown()) << "for a moment only";
        // A script's click (the network's own) is answered the same way.
        ASSERT_TRUE(Network().Click());
        run.RunFrames(2);
        EXPECT_TRUE(view->clickNoteShown());
        // Finishing and closing the ad leaves the screen free for the card on the loop's second
        // pass.
        ASSERT_TRUE(Network().Complete());
        run.RunFrames(2);
        ASSERT_TRUE(Network().Close());
        run.RunFrames(3);
    }
}

TEST_F(AdScreenTest, TheBackKeyClosesAnAdWhereItsCloseButtonWouldAndNeverSooner) {
    // The card: only once its countdown is over.
    LoadCard();
    log.clear();
    Network().ShowInterstitialFull(Listener());
    run.RunFrames(2);
    run.PressKey("Escape");
    run.RunFrames(3);
    EXPECT_TRUE(Network().IsShowing()) << "the countdown still runs";
    run.RunSeconds(3.1);
    ASSERT_TRUE(Network().view()->closeShown());
    run.PressKey("Escape");
    run.RunFrames(3);
    EXPECT_FALSE(Network().IsShowing());
    // A card reports "completed" as a video does, but no verify calls, as it carries no reward.
    EXPECT_THAT(log, ElementsAre("shown", "completed", "closed"));

    // The video: not while it plays, skip button up or not (leaving early would forfeit the
    // reward the player is watching for); at its end, as the close button, with the reward.
    LoadVideo();
    log.clear();
    Network().ShowRewardVideo(Listener());
    run.RunFrames(2);
    run.PressKey("Escape");
    // Six seconds is past the point where the skip button appears, so the next Escape is tried
    // with that button up.
    run.RunSeconds(6.0);
    ASSERT_TRUE(Network().view()->skipShown());
    run.PressKey("Escape");
    run.RunFrames(3);
    EXPECT_TRUE(Network().IsShowing());
    // Neither Escape left a trace: a skip or a close would have added to the list.
    EXPECT_THAT(log, ElementsAre("shown"));
    // 6.0 + 9.1 = 15.1 seconds, just beyond the video's countdown.
    run.RunSeconds(9.1);
    ASSERT_TRUE(Network().view()->closeShown());
    run.PressKey("Escape");
    run.RunFrames(3);
    EXPECT_FALSE(Network().IsShowing());
    EXPECT_THAT(
        log, ElementsAre("shown", "completed", "verify(true)", "verify details(true)", "closed"));
    EXPECT_EQ(game->keys, 0) << "the game under the ad heard no key";
}

namespace {

// One screen size in pixels, with the name that labels its test runs.
struct AdShape {
    const char* name;
    int width;
    int height;
};

// Our network over an empty scene at a screen of the parameter's shape.
class AdShapes : public ::testing::TestWithParam<AdShape> {
protected:
    // Static because it is called while the run member is being constructed; GetParam can already
    // be used at that point.
    static HeadlessOptions Options() {
        HeadlessOptions o;
        o.screenWidth = GetParam().width;
        o.screenHeight = GetParam().height;
        return o;
    }
    AdShapes() : run(Options()) {
        Resources::Clear();
        Resources::SetRoot(std::filesystem::path(VELMORA_TEST_BINARY_DIR) / ".." / "assets");
        run.LoadScene("Ads", [](Scene&) {});
        run.ads().Setup({"1234567", "Velmora", false});
    }
    ~AdShapes() override { Resources::Clear(); }

    // Everything of the ad drawn, but its full-screen backdrop, its video picture and the
    // video's cast in motion (coins fall through the screen), lies on the screen; its buttons
    // lie apart.
    void ExpectWholeOnScreen(const char* phase) {
        SCOPED_TRACE(phase);
        HouseAdView* view = run.ads().view();
        ASSERT_NE(view, nullptr);
        std::vector<UIDrawItem> items;
        UIDrawList::Build(items);
        const glm::vec2 screen(static_cast<float>(GetParam().width),
                               static_cast<float>(GetParam().height));
        int checked = 0;
        for (const UIDrawItem& item : items) {
            std::string part;
            bool mine = false;
            // Climbs from the graphic towards the root, remembering the last name passed. On
            // reaching the ad's view, part therefore names the top-level piece: a text inside a
            // button inside "Card" is reported as "Card". Meeting an excluded name on the way
            // stops the climb with mine still false.
            for (const Transform* t = &item.graphic->transform(); t != nullptr; t = t->parent()) {
                const std::string& name = t->gameObject().name();
                if (name == "Backdrop" || name == "Video" || name == "Coin" || name == "Balloon" ||
                    name == "Animal") {
                    part.clear();
                    break;
                }
                if (&t->gameObject() == &view->gameObject()) {
                    mine = true;
                    break;
                }
                part = name;
            }
            // Skips graphics outside the ad, those under an excluded name, and one drawn by the
            // ad's root itself, for which part is still empty.
            if (!mine || part.empty()) {
                continue;
            }
            ++checked;
            // Half a pixel of slack absorbs rounding: on a 1080-wide screen, x may run from -0.5
            // to 1080.5.
            EXPECT_TRUE(item.min.x >= -0.5f && item.min.y >= -0.5f &&
                        item.max.x <= screen.x + 0.5f && item.max.y <= screen.y + 0.5f)
                << part << " leaves the screen: (" << item.min.x << ", " << item.min.y << ") .. ("
                << item.max.x << ", " << item.max.y << ")";
        }
        // Guards against a hollow pass, where nothing was drawn or the filter dropped nearly
        // everything.
        EXPECT_GT(checked, 3);
        std::vector<std::pair<const char*, std::array<glm::vec3, 4>>> up;
        for (auto [target, name] : {std::pair{HouseAdView::Target::Close, "close"},
                                    std::pair{HouseAdView::Target::Skip, "skip"},
                                    std::pair{HouseAdView::Target::Action, "call to action"}}) {
            RectTransform* rect = view->ButtonRect(target);
            // A button this ad lacks, or one hidden in the current phase, has no place to compare.
            if (rect == nullptr || !rect->gameObject().activeInHierarchy()) {
                continue;
            }
            const auto corners = rect->GetWorldCorners();
            for (const auto& [other, o] : up) {
                // Two boxes are apart if one ends before the other begins on either axis. Touching
                // edges pass: x from 400 to 450 and from 450 to 500 do not overlap. Each button is
                // compared with those already collected, so a pair is tested once.
                const bool apart = corners[2].x <= o[0].x || o[2].x <= corners[0].x ||
                                   corners[2].y <= o[0].y || o[2].y <= corners[0].y;
                EXPECT_TRUE(apart) << name << " overlaps " << other;
            }
            up.emplace_back(name, corners);
        }
    }

    HeadlessRunner run;
    std::vector<std::string> log;
};

}  // namespace

TEST_P(AdShapes, EveryPhaseOfEitherAdLiesWholeOnTheScreen) {
    auto listener = std::make_shared<AdLog>(log);
    run.ads().LoadInterstitialFull(InterstitialFullSlot{}, listener);
    ASSERT_TRUE(run.RunUntil([&] { return run.ads().IsInterstitialFullReady(); }, 600));
    run.ads().ShowInterstitialFull(listener);
    run.RunFrames(2);
    ExpectWholeOnScreen("the card counting down");
    run.RunSeconds(3.1);
    ASSERT_TRUE(run.ads().view()->closeShown());
    // Clicking before the check puts the note on the screen too, so the layout is measured at its
    // fullest.
    ASSERT_TRUE(run.ads().Click());
    run.RunFrames(2);
    ASSERT_TRUE(run.ads().view()->clickNoteShown());
    ExpectWholeOnScreen("the card to close, its call to action answered");
    // The card must be gone before the video is shown, since the checks read the network's one
    // current view.
    ASSERT_TRUE(run.ads().Close());
    run.RunFrames(3);

    run.ads().LoadRewardVideo(RewardVideoSlot{}, listener);
    ASSERT_TRUE(run.RunUntil([&] { return run.ads().IsRewardVideoReady(); }, 600));
    run.ads().ShowRewardVideo(listener);
    run.RunFrames(2);
    ExpectWholeOnScreen("the video playing");
    run.RunSeconds(6.0);
    ASSERT_TRUE(run.ads().view()->skipShown());
    ASSERT_TRUE(run.ads().Click());
    run.RunFrames(2);
    ExpectWholeOnScreen("the video with its skip, its call to action answered");
    // Together with the 6.0 seconds above this passes the 15-second end, where the close button
    // comes up.
    run.RunSeconds(9.1);
    ASSERT_TRUE(run.ads().view()->closeShown());
    ExpectWholeOnScreen("the video at its end");
}

TEST_P(AdShapes, TheVideoKeepsItsPicturesShape) {
    auto listener = std::make_shared<AdLog>(log);
    run.ads().LoadRewardVideo(RewardVideoSlot{}, listener);
    ASSERT_TRUE(run.RunUntil([&] { return run.ads().IsRewardVideoReady(); }, 600));
    run.ads().ShowRewardVideo(listener);
    run.RunFrames(2);
    const Transform* video = run.ads().view()->transform().Find("Video");
    ASSERT_NE(video, nullptr);
    Canvas::ForceUpdateCanvases();
    const auto corners = video->gameObject().GetComponent<RectTransform>()->GetWorldCorners();
    const float width = corners[2].x - corners[0].x;
    const float height = corners[2].y - corners[0].y;
    // The picture is 9:16, a ratio of 0.5625, and must not be stretched to fit the screen.
    EXPECT_NEAR(width / height, 1080.0f / 1920.0f, 0.01f);
    const float w = static_cast<float>(GetParam().width);
    const float h = static_cast<float>(GetParam().height);
    // Covering an upright screen may push the picture past its edges: at 1536 x 2048, filling the
    // width makes it about 2731 high, and at 1080 x 2400, filling the height makes it 1350 wide.
    // On the 1920 x 1080 screen it is 1080 high and about 608 wide, leaving room at the sides.
    if (w <= h) {
        // Upright: it covers the screen.
        EXPECT_TRUE(width >= w - 1.0f && height >= h - 1.0f) << width << " x " << height;
    } else {
        // Sideways: it stands whole, top to bottom.
        EXPECT_NEAR(height, h, 1.0f);
    }
}

// The shapes lie on both sides of the picture's 9:16, so both ways of covering are tried, plus one
// sideways screen. The names become part of the test names, where GoogleTest accepts no point,
// hence 9x19_5.
INSTANTIATE_TEST_SUITE_P(Shapes, AdShapes,
                         ::testing::Values(AdShape{"3x4", 1536, 2048}, AdShape{"9x16", 1080, 1920},
                                           AdShape{"9x19_5", 1080, 2340},
                                           AdShape{"9x20", 1080, 2400}, AdShape{"9x21", 1080, 2520},
                                           AdShape{"landscape", 1920, 1080}),
                         [](const ::testing::TestParamInfo<AdShape>& p) { return p.param.name; });
