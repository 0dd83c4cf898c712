// The gift balloon and its party in the real farm scene, played headless through the frame
// loop and the pointer: the balloon's gate at start, taps on its gift box, the party's length,
// doubled collection, the music, the rainbows and the jumping animals; and pictures of it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FarmSceneSupport.h"
#include "PhoneShapes.h"
#include "ScreenTestSupport.h"
#include "VisitorScene.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "economy/FieldData.h"
#include "economy/FieldGroupManager.h"
#include "economy/FieldUnit.h"
#include "economy/PlayerDataManager.h"
#include "events/GiftBalloonManager.h"
#include "events/GuideManager.h"
#include "numbers/StringMath.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/Resources.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/world/Animator.h"
#include "platform/engine/world/BoxCollider.h"
#include "platform/engine/world/Camera.h"
#include "platform/engine/world/DebugDraw.h"
#include "platform/engine/world/Ray.h"
#include "platform/engine/world/SpriteRenderer.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/store/PlayerPrefs.h"
#include "scene/BallonGiftPanelLayout.h"
#include "scene/BalloonBuilder.h"
#include "scene/FarmConfig.h"
#include "scene/FarmScene.h"
#include "scene/WorldBuilder.h"
#include "ui/BallonGiftPanel.h"
#include "ui/FieldCoinMark.h"
#include "ui/FieldPane.h"
#include "ui/FieldPaneUnit.h"
#include "ui/GameCanvas.h"
#include "ui/StartPanel.h"
#include "world/AnimalUnit.h"
#include "world/CameraController.h"
#include "world/EffectManager.h"
#include "world/FPSShow.h"
#include "world/SoundManager.h"
#include "world/TweenMove.h"

namespace {

namespace fs = std::filesystem;
using Step = GuideManager::Step;

// The real farm with the built art and sounds, four fields open (two before the tutorial's
// party step: a third would move it on), the privacy notice accepted and the start screen passed.
class GiftPartySceneTest : public ::testing::Test {
protected:
    GiftPartySceneTest() : run(PhoneScreen()) { config = LoadFarmWithBuiltArt(); }
    ~GiftPartySceneTest() override {
        Time::SetTimeScale(1.0f);
        DebugDraw::SetEnabled(false);
        FPSShow::showAtStart = false;
        Resources::Clear();
    }
    void SetUp() override {
        GuideManager::ForgetCachedStep();
        StartPanel::isFirst = true;
    }
    void TearDown() override { GuideManager::ForgetCachedStep(); }

    // Long stretches of play run at 16 frames a second (exact in binary), to keep the tests
    // quick; the party counts real seconds whatever the frame rate.
    void Build(Step step, double frameSeconds = 1.0 / 16.0) {
        run.store().SetInt("GuideStep", static_cast<int>(step));
        run.store().SetInt("PrivacyFirstNeedShow", 0);
        HeardTheTutorial(run.store());
        for (int i = 0; i < (step >= Step::Party ? 4 : 2); ++i) {
            run.store().SetInt("FieldData" + std::to_string(i) + "IsOpen", 1);
        }
        run.LoadScene("Farm", [this](Scene& scene) { FarmScene::Build(scene, config); });
        run.RunFrames(2);
        GameCanvas::Instance()->startPanel->StartButton();
        run.RunFrames(30);
        run.SetFrameTime(frameSeconds);
    }

    GiftBalloonManager& Balloon() { return *GiftBalloonManager::Instance(); }
    Transform& Box() { return *run.scene().Find("GiftBox")->GetComponent<Transform>(); }
    bool Resting() { return Balloon().ballMove->enabled(); }
    FieldGroupManager& Group() { return *FieldGroupManager::Instance(); }
    FieldData& Data(int id) {
        return *Group().unitList.at(static_cast<std::size_t>(id))->fieldData;
    }
    FieldPaneUnit& Pane(int id) {
        return static_cast<FieldPaneUnit&>(
            *Group().unitList.at(static_cast<std::size_t>(id))->paneUnit.Get());
    }
    FieldPane& TouchLayer() { return *run.scene().FindObjectOfType<FieldPane>(); }
    Camera& WorldCamera() { return *CameraController::Instance()->worldCamera; }
    glm::vec2 OnScreen(const glm::vec3& world) {
        const glm::vec3 p = WorldCamera().WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    void TapAt(glm::vec2 point) {
        run.Tap(point);
        run.RunFrames(3);
    }
    int Rainbows() {
        int n = 0;
        Transform& effects = EffectManager::Instance()->transform();
        for (int i = 0; i < effects.childCount(); ++i) {
            n += effects.GetChild(i).gameObject().name() == "RainBowBomb" ? 1 : 0;
        }
        return n;
    }
    // Every animal standing on the fields, with the animation its controller was given.
    std::vector<int> AnimalAnimations() {
        std::vector<AnimalUnit*> animals;
        run.scene().FindObjectsOfType(animals);
        std::vector<int> out;
        for (AnimalUnit* a : animals) {
            out.push_back(a->GetComponent<Animator>()->GetInteger("animation"));
        }
        return out;
    }

    // Saves what the screen shows when VELMORA_SCREENSHOT_DIR names a folder (scripts/screenshots).
    void Shoot(const std::string& name) { ShootScene(renderer, name); }

    FarmConfig config;
    HeadlessRunner run;
    std::unique_ptr<OffscreenRenderer> renderer;
};

TEST_F(GiftPartySceneTest, WithTheGateClosedAtStartNoBalloonComesInUntilTheTutorialCallsIt) {
    Build(Step::Npc);
    run.RunSeconds(10.0);
    const glm::vec3 above =
        BalloonBuilder::kRestingPlace + glm::vec3(0, GiftBalloonManager::kOutHeight, 0);
    EXPECT_LT(glm::distance(Balloon().ballon->position(), above), 1e-4f);
    EXPECT_FALSE(Resting());
    // The tutorial reaches its party step: two seconds and it rests, bobbing.
    Balloon().BallonIn(2.0f);
    EXPECT_TRUE(run.RunUntil([&] { return Resting(); }, 2 * 16 + 1));
    EXPECT_LT(glm::distance(Balloon().ballon->position(), BalloonBuilder::kRestingPlace), 1e-4f);
}

// The box can be tapped on the farm view while the balloon rests or comes in, never while it is
// out of sight or flying away; the tap is found by the touch layer's ray and opens the gift panel.
TEST_F(GiftPartySceneTest, TapsOnTheGiftBoxCountOnlyWhileTheBalloonIsInOrComingIn) {
    Build(Step::Npc);
    run.RunSeconds(2.0);
    const glm::vec3 boxAtRest = Box().position() - glm::vec3(0, GiftBalloonManager::kOutHeight, 0);
    // Out: where the box would rest, and where it hangs now, tapping finds nothing.
    TapAt(OnScreen(boxAtRest));
    EXPECT_EQ(TouchLayer().lastTapTag(), "");
    EXPECT_TRUE(Hidden("ballonGiftPanel"));

    Balloon().BallonIn(2.0f);
    run.RunSeconds(1.0);  // coming in, half way and more
    ASSERT_FALSE(Resting());
    TapAt(OnScreen(Box().position()));
    EXPECT_EQ(TouchLayer().lastTapTag(), "GiftBox");
    run.RunFrames(20);
    EXPECT_TRUE(Shown("ballonGiftPanel"));
    ASSERT_TRUE(Tapped(run, "giftCloseButton"));
    run.RunFrames(60);  // the camera turns back to the farm
    EXPECT_TRUE(Hidden("ballonGiftPanel"));

    ASSERT_TRUE(run.RunUntil([&] { return Resting(); }, 32));
    TapAt(OnScreen(Box().position()));
    EXPECT_EQ(TouchLayer().lastTapTag(), "GiftBox");
    run.RunFrames(20);
    ASSERT_TRUE(Tapped(run, "giftCloseButton"));
    run.RunFrames(60);

    // The party sends it away: no longer tappable on its way up.
    Balloon().StartGiftParty();
    run.RunFrames(2);
    TapAt(OnScreen(Box().position()));
    EXPECT_EQ(TouchLayer().lastTapTag(), "");
}

TEST_F(GiftPartySceneTest, APartyRightAfterTheBalloonCameInLastsTwentyRealAndFortyGameSeconds) {
    Build(Step::Party);
    ASSERT_TRUE(run.RunUntil([&] { return Resting(); }, 6 * 16));
    const double real = Time::unscaledTimeAsDouble();
    const double game = Time::timeAsDouble();
    Balloon().StartGiftParty();
    ASSERT_TRUE(run.RunUntil([] { return !GiftBalloonManager::IsParty(); }, 21 * 16));
    EXPECT_NEAR(Time::unscaledTimeAsDouble() - real, 20.0, 1e-6);
    EXPECT_NEAR(Time::timeAsDouble() - game, 40.0, 1e-6);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // The balloon drifts back over 30 s and can be tapped again meanwhile.
    EXPECT_TRUE(Balloon().giftCollider->enabled());
    EXPECT_FALSE(run.RunUntil([&] { return Resting(); }, 29 * 16));
    EXPECT_TRUE(run.RunUntil([&] { return Resting(); }, 17));
}

// Coins lying on a field when the party starts: swiped up during the party they pay double,
// after it the plain amount.
TEST_F(GiftPartySceneTest, CoinsLyingWhenThePartyStartsAreCollectedDoubleDuringItSingleAfter) {
    for (const bool during : {true, false}) {
        SCOPED_TRACE(during ? "collected during the party" : "collected after it");
        GuideManager::ForgetCachedStep();
        StartPanel::isFirst = true;
        Build(Step::Party);
        ASSERT_TRUE(run.RunUntil([&] { return Resting() && Data(1).haveCoin(); }, 60 * 16));
        // A manual field keeps one period's coins until they are collected.
        const std::string lying = Data(1).currentCoin();
        PlayerDataManager::SetPlayerCoins("0");
        Balloon().StartGiftParty();
        run.RunFrames(2);
        if (!during) {
            ASSERT_TRUE(run.RunUntil([] { return !GiftBalloonManager::IsParty(); }, 21 * 16));
            run.RunFrames(2);
        }
        ASSERT_EQ(Data(1).currentCoin(), lying);
        ASSERT_TRUE(Pane(1).produceCoinMark->gameObject().activeInHierarchy());
        Canvas::ForceUpdateCanvases();
        const glm::vec3 mark = Pane(1).produceCoinMark->transform().position();
        run.Drag({mark.x - 60.0f, mark.y}, {mark.x + 60.0f, mark.y}, 10);
        run.RunFrames(12);
        EXPECT_EQ(PlayerDataManager::PlayerCoins(),
                  during ? StringMath::GetStringMultiply(lying, "2") : lying);
        EXPECT_EQ(Data(1).currentCoin(), "0");
    }
}

TEST_F(GiftPartySceneTest, ThePartyIsHeardAndSeenMusicRainbowsAndJumpingAnimals) {
    Build(Step::Party);
    ASSERT_TRUE(run.RunUntil([&] { return Resting(); }, 6 * 16));
    run.RunSeconds(1.0);
    Shoot("balloon-resting");
    const SoundManager& sound = *SoundManager::Instance();
    ASSERT_TRUE(sound.normalBGM && sound.partyBGM);
    ASSERT_TRUE(sound.normalBGM->isPlaying());
    EXPECT_EQ(run.audio().Count("BGM_Party"), 0);
    EXPECT_THAT(AnimalAnimations(),
                ::testing::Each(static_cast<int>(AnimalUnit::AnimationType::Idle)));
    ASSERT_FALSE(AnimalAnimations().empty());

    Balloon().StartGiftParty();
    int mostRainbows = 0;
    for (int i = 0; i < 3 * 16; ++i) {
        run.RunFrame();
        mostRainbows = std::max(mostRainbows, Rainbows());
    }
    // The party music instead of the normal one, paused where it was.
    EXPECT_EQ(run.audio().Count("BGM_Party"), 1);
    EXPECT_TRUE(sound.partyBGM->isPlaying());
    EXPECT_TRUE(sound.normalBGM->isPaused());
    // Rainbows burst around the balloon's place, several at once.
    EXPECT_GE(mostRainbows, 3);
    EXPECT_THAT(AnimalAnimations(),
                ::testing::Each(static_cast<int>(AnimalUnit::AnimationType::Jump)));
    // The animals look happy while they jump.
    std::vector<AnimalUnit*> animals;
    run.scene().FindObjectsOfType(animals);
    for (AnimalUnit* a : animals) {
        EXPECT_THAT(a->GetComponent<SpriteRenderer>()->sprite, ::testing::EndsWith("_happy"));
    }
    Shoot("party");

    ASSERT_TRUE(run.RunUntil([] { return !GiftBalloonManager::IsParty(); }, 18 * 16));
    run.RunFrame();
    EXPECT_THAT(AnimalAnimations(),
                ::testing::Each(static_cast<int>(AnimalUnit::AnimationType::Idle)));
    EXPECT_TRUE(sound.normalBGM->isPlaying());
    EXPECT_FALSE(sound.partyBGM->isPlaying());
    EXPECT_EQ(run.audio().Count("BGM_Normal"), 1);  // resumed, not started again
    // The last rainbows fade away within their five seconds.
    run.RunSeconds(5.0);
    EXPECT_EQ(Rainbows(), 0);
}

TEST_F(GiftPartySceneTest, TheFrameRateDisplayAndTheDebugOverlay) {
    FPSShow::showAtStart = true;
    Build(Step::Party, 1.0 / 60.0);
    ASSERT_TRUE(run.RunUntil([&] { return Resting(); }, 6 * 60));
    GameObject* label = run.scene().Find("FPSText");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<Text>()->text(), "FPS: 60");
    DebugDraw::SetEnabled(true);
    run.RunFrames(2);
    // The gift box's tap area, the balloon's place and the rainbows' sphere, the shop's marker.
    EXPECT_EQ(DebugDraw::Shapes().size(), 4u);
    Shoot("fps-and-debug-overlay");
    DebugDraw::SetEnabled(false);
    run.PressKey(FPSShow::kToggleKey);
    run.RunFrames(2);
    EXPECT_EQ(run.scene().Find("FPSText"), nullptr);  // hidden
}

}  // namespace

namespace {

// The balloon at every screen shape and from every overview view, with a guest on every post.
class BalloonAtEveryShape : public VisitorScene, public ::testing::WithParamInterface<PhoneShape> {
protected:
    BalloonAtEveryShape() : VisitorScene(ScreenOf(GetParam())) {}

    void BuildAt(GuideManager::Step step) {
        for (int post = 0; post < FarmScene::kBuffPosts; ++post) {
            SaveGuest(post, "1;0;2;1;星星;4;2", 3600);
        }
        SetGuideStep(step);
        OpenFields(4);
        Build();
        Spawner().SetEnabled(false);
    }
    GiftBalloonManager& Balloon() { return *GiftBalloonManager::Instance(); }
    const SpriteRenderer* Picture() {
        return Balloon().ballon->Find("BalloonBob")->gameObject().GetComponent<SpriteRenderer>();
    }
    const SpriteRenderer* Box() {
        return run.scene().Find("GiftBox")->GetComponent<SpriteRenderer>();
    }
    // A drawn picture's bounds in reference pixels (y down): min, max; false when not drawn.
    bool InReference(const SpriteRenderer* picture, glm::vec2& min, glm::vec2& max) {
        glm::vec2 lo{0.0f};
        glm::vec2 hi{0.0f};
        if (!DrawnBounds(picture, lo, hi)) {
            return false;
        }
        const glm::vec2 a = UIQuery::ToReference(lo);
        const glm::vec2 b = UIQuery::ToReference(hi);
        min = glm::min(a, b);
        max = glm::max(a, b);
        return true;
    }
    static bool OnScreen(glm::vec2 min, glm::vec2 max) {
        return min.x >= 0.0f && min.y >= 0.0f && max.x <= UIQuery::kReferenceWidth &&
               max.y <= UIQuery::kReferenceHeight;
    }
    static bool OffScreen(glm::vec2 min, glm::vec2 max) {
        return max.x <= 0.0f || max.y <= 0.0f || min.x >= UIQuery::kReferenceWidth ||
               min.y >= UIQuery::kReferenceHeight;
    }
    static bool Overlap(glm::vec2 aMin, glm::vec2 aMax, glm::vec2 bMin, glm::vec2 bMax) {
        return aMin.x < bMax.x && bMin.x < aMax.x && aMin.y < bMax.y && bMin.y < aMax.y;
    }
    // The lowest edge of the HUD's counters and buttons along the top (reference pixels).
    static float TopHudBottom() {
        float bottom = 0.0f;
        for (const char* name :
             {"coinCounter", "seedCounter", "speedCounter", "settingsButton", "seedHelpButton"}) {
            const UIQuery::Lookup found = UIQuery::Find(name);
            EXPECT_TRUE(found) << found.error;
            if (found) {
                bottom = std::max(bottom, found->topLeft.y + found->size.y);
            }
        }
        return bottom;
    }
};

// Until the tutorial brings it, the balloon is out of sight from the first frame on.
TEST_P(BalloonAtEveryShape, BeforeThePartyStepNoPartOfTheBalloonIsInSight) {
    BuildAt(GuideManager::Step::Npc);
    for (int view = 0; view < 3; ++view) {
        SCOPED_TRACE("view " + std::to_string(view));
        ShowView(view);
        SettleCamera();
        for (const SpriteRenderer* picture : {Picture(), Box()}) {
            glm::vec2 min{0.0f};
            glm::vec2 max{0.0f};
            if (InReference(picture, min, max)) {
                EXPECT_TRUE(OffScreen(min, max)) << picture->gameObject().name() << " at " << min.x
                                                 << "," << min.y << " .. " << max.x << "," << max.y;
            }
        }
    }
}

// At rest the balloon is wholly in sight, its box under the HUD's counters and buttons, clear of
// the guests on the posts, and a tap on the box opens the gift's offer.
TEST_P(BalloonAtEveryShape, AtRestTheWholeBalloonIsInSightItsBoxClearOfTheHudAndTheGuests) {
    BuildAt(GuideManager::Step::Party);
    run.RunSeconds(GiftBalloonManager::kInSecondsAtStart + 0.5);
    const float hud = TopHudBottom();
    for (int view = 0; view < 3; ++view) {
        SCOPED_TRACE("view " + std::to_string(view));
        ShowView(view);
        SettleCamera();
        for (int bob = 0; bob < 4; ++bob) {  // over a whole bob
            run.RunSeconds(0.8);
            glm::vec2 min{0.0f};
            glm::vec2 max{0.0f};
            ASSERT_TRUE(InReference(Picture(), min, max));
            EXPECT_TRUE(OnScreen(min, max)) << "balloon " << min.y << " .. " << max.y;
            ASSERT_TRUE(InReference(Box(), min, max));
            EXPECT_TRUE(OnScreen(min, max));
            EXPECT_GE(min.y, hud) << "the box's top under the HUD's counters and buttons";
            for (int post = 0; post < FarmScene::kBuffPosts; ++post) {
                glm::vec2 guestMin{0.0f};
                glm::vec2 guestMax{0.0f};
                ASSERT_TRUE(InReference(Post(post).npc->GetComponent<SpriteRenderer>(), guestMin,
                                        guestMax));
                EXPECT_FALSE(Overlap(min, max, guestMin, guestMax)) << "the guest on post " << post;
            }
        }
        ASSERT_TRUE(Tapped(run, "GiftBox"));
        run.RunFrames(3);
        EXPECT_TRUE(Shown(BallonGiftPanelLayout::kPanel));
        GameCanvas::Instance()->ballonGiftPanel->Close();
        run.RunSeconds(1.0);
    }
}

// The offer's camera turn keeps the farm framed: every plot in sight, the world level, the
// balloon above the offer's card.
TEST_P(BalloonAtEveryShape, TheOffersCameraShowsTheBalloonAboveTheCardWithTheWholeFarm) {
    BuildAt(GuideManager::Step::Party);
    run.RunSeconds(GiftBalloonManager::kInSecondsAtStart + 0.5);
    const Camera& camera = *CameraController::Instance()->worldCamera;
    // The near edge of the grass.
    float grassEdge = 0.0f;
    std::vector<SpriteRenderer*> sprites;
    run.scene().Find("World")->GetComponentsInChildren(sprites, true);
    for (const SpriteRenderer* sprite : sprites) {
        if (sprite->gameObject().name() == "GrassTile") {
            grassEdge =
                std::min(grassEdge, sprite->transform().position().z - 0.5f * sprite->size.y);
        }
    }
    for (int view = 0; view < 3; ++view) {
        SCOPED_TRACE("view " + std::to_string(view));
        ShowView(view);
        SettleCamera();
        ASSERT_TRUE(Tapped(run, "GiftBox"));
        run.RunSeconds(6.0);  // the camera has turned
        EXPECT_NEAR(camera.transform().right().y, 0.0f, 1e-3f) << "the world stays level";
        for (const Ref<FieldUnit>& field : FieldGroupManager::Instance()->unitList) {
            const glm::vec3 c = field->transform().position();
            const float h = 0.5f * WorldBuilder::kPlotSize;
            for (const glm::vec3 corner : {c + glm::vec3(-h, 0, -h), c + glm::vec3(h, 0, -h),
                                           c + glm::vec3(-h, 0, h), c + glm::vec3(h, 0, h)}) {
                const glm::vec3 at = camera.WorldToScreenPoint(corner);
                const glm::vec2 p = UIQuery::ToReference({at.x, at.y});
                EXPECT_TRUE(OnScreen(p, p))
                    << "a corner of field " << field->fieldData->ID << " at " << p.x << "," << p.y;
            }
        }
        // Grass everywhere below the horizon: nowhere past its near edge.
        for (int i = 0; i <= 8; ++i) {
            const glm::vec2 at{static_cast<float>(GetParam().width) * static_cast<float>(i) / 8.0f,
                               0.0f};
            const Ray ray = camera.ScreenPointToRay(at);
            ASSERT_LT(ray.direction.y, 0.0f);
            const glm::vec3 ground = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
            EXPECT_GT(ground.z, grassEdge) << "the screen's foot sees past the grass";
        }
        const UIQuery::Lookup card = UIQuery::Find("giftCard");
        ASSERT_TRUE(card) << card.error;
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        ASSERT_TRUE(InReference(Box(), min, max));
        EXPECT_TRUE(OnScreen(min, max));
        EXPECT_LE(max.y, card->topLeft.y) << "the box above the offer's card";
        if (view == 0) {
            Shoot(std::string("gift-panel-") + GetParam().name);
        }
        GameCanvas::Instance()->ballonGiftPanel->Close();
        run.RunSeconds(1.0);
    }
}

// A party's rainbows burst where the player sees them: on screen, under the HUD's counters.
TEST_P(BalloonAtEveryShape, APartysRainbowsBurstInSightUnderTheHud) {
    BuildAt(GuideManager::Step::Party);
    run.RunSeconds(GiftBalloonManager::kInSecondsAtStart + 0.5);
    SettleCamera();
    const float hud = TopHudBottom();
    Balloon().StartGiftParty();
    int seen = 0;
    std::vector<const GameObject*> counted;
    while (GiftBalloonManager::IsParty()) {
        run.RunFrame();
        Transform& effects = EffectManager::Instance()->transform();
        for (int i = 0; i < effects.childCount(); ++i) {
            const GameObject& bow = effects.GetChild(i).gameObject();
            if (bow.name() != "RainBowBomb" ||
                std::find(counted.begin(), counted.end(), &bow) != counted.end()) {
                continue;
            }
            counted.push_back(&bow);
            const glm::vec3 at = CameraController::Instance()->worldCamera->WorldToScreenPoint(
                bow.transform().position());
            const glm::vec2 p = UIQuery::ToReference({at.x, at.y});
            ++seen;
            EXPECT_TRUE(OnScreen(p, p)) << "a burst at " << p.x << "," << p.y;
            EXPECT_GT(p.y, hud) << "a burst behind the HUD";
        }
        if (seen == 12) {
            Shoot(std::string("party-") + GetParam().name);
        }
    }
    EXPECT_GT(seen, 15);
}

INSTANTIATE_TEST_SUITE_P(Balloon, BalloonAtEveryShape, ::testing::ValuesIn(kPhoneShapes),
                         ShapeName);

}  // namespace
