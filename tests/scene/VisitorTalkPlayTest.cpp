// The visitor dialogue as a player meets it in the farm: a tap on a walking visitor opens its
// speech bubble, the line types out, the invitation by reward video seats the visitor on a
// buff post and the farm's speed doubles; a tap on a guest shows its post line and the double
// income counting down.
#include <gmock/gmock.h>

#include "PhoneShapes.h"
#include "VisitorScene.h"
#include "economy/DataManager.h"
#include "economy/FieldGroupManager.h"
#include "economy/ShopCoinDataManager.h"
#include "economy/TimeManager.h"
#include "numbers/StringMath.h"
#include "numbers/StringMathShow.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/world/PathFollower.h"
#include "platform/headless/HeadlessScriptHost.h"
#include "platform/headless/ScriptPlayer.h"
#include "scene/NPCTalkPanelLayout.h"
#include "scene/VisitorBuilder.h"
#include "ui/GameCanvas.h"
#include "ui/GameHudPane.h"
#include "ui/GamePanel.h"
#include "ui/NPCTalkPanel.h"
#include "ui/UIFeedback.h"
#include "ui/WelcomeBackPanel.h"

namespace {

class VisitorTalk : public VisitorScene {
protected:
    void BuildFarm(int openFields = 4) {
        SetGuideStep(GuideManager::Step::Npc);
        OpenFields(openFields);
        for (int i = 0; i < openFields; ++i) {
            PlayerPrefs::SetInt("FieldData" + std::to_string(i) + "SeedCount", 12);
        }
        Build();
        Spawner().SetEnabled(false);  // only the visitors a test brings
        // The first field produces by itself, so the HUD shows a speed.
        DataManager::Instance()->shopCoinData->autoProduceList.at(0)->SetHaveGet(true);
        GameHudPane::ReflashProduceSpeed();
        run.RunSeconds(2.5);  // a reward video is loaded by then
    }
    GameObject& Element(const char* name) {
        GameObject* go = FindIn(Panel().transform(), name);
        EXPECT_NE(go, nullptr) << name;
        return *go;
    }
    std::string SpeedShown() {
        return GameCanvas::Instance()->gamePanel->hudPane->speedText->text();
    }
    NPCTalkPanel& Panel() { return *GameCanvas::Instance()->npcTalkPanel; }
    bool Shown(const char* name) { return Element(name).activeInHierarchy(); }
    std::string TextOf(const char* name) { return Element(name).GetComponent<Text>()->text(); }
    // A player's tap on an element of the dialogue: it must be shown and not covered.
    void TapElement(const char* name) {
        const auto tapped = run.TapNamed(name);
        ASSERT_TRUE(tapped) << tapped.error;
        run.RunFrames(3);
    }
    // Taps the visitor's chest, where its collider is.
    void TapVisitor(const NPCController& visitor) {
        const Camera& camera = *CameraController::Instance()->worldCamera;
        const glm::vec3 at =
            camera.WorldToScreenPoint(visitor.transform().position() +
                                      glm::vec3(0.0f, VisitorBuilder::kVisitorScale * 0.5f, 0.0f));
        run.Tap({at.x, at.y});
        run.RunFrames(2);
    }
    // A visitor on the front stretch of the route, clear of the field panes.
    NPCController& WalkingVisitor() {
        NPCController& visitor = SpawnVisitor();
        EXPECT_TRUE(run.RunUntil([&] { return visitor.navMesh->nextPointIndex() == 2; }, 1200));
        run.RunSeconds(1.0);
        return visitor;
    }
    std::string Speed() { return FieldGroupManager::Instance()->produceSpeedStringNumber(); }
    bool TipShown(const std::string& text) {
        for (const UIFeedback::Entry& e : UIFeedback::log()) {
            if (e.kind == UIFeedback::Entry::Kind::Tip && e.text == text) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace

TEST_F(VisitorTalk, ATappedVisitorStopsTypesItsLineAndIsInvitedByAVideoWhichDoublesTheFarm) {
    BuildFarm();
    UIFeedback::ClearLog();
    const std::string single = Speed();
    ASSERT_NE(single, "0");
    EXPECT_EQ(SpeedShown(), StringMathShow::NumberToMarkString(single) + "/s");
    NPCController& visitor = WalkingVisitor();
    TapVisitor(visitor);
    ASSERT_TRUE(Shown(NPCTalkPanelLayout::kPanel));
    EXPECT_EQ(visitor.currentState, NPCController::NPCState::Talk);
    const std::string line = visitor.exteriorController->walkTalk();
    const double typing = static_cast<double>(RichText::CodePointCount(line)) / 10.0;
    ASSERT_GT(typing, 0.6);

    // Typing: part of the line, neither the tip nor the invitation yet; the visitor stands.
    const glm::vec3 standing = visitor.transform().position();
    run.RunSeconds(0.5);
    const std::string typed = TextOf(NPCTalkPanelLayout::kTalkText);
    EXPECT_FALSE(typed.empty());
    EXPECT_LT(RichText::CodePointCount(typed), RichText::CodePointCount(line));
    EXPECT_EQ(line.rfind(typed, 0), 0u) << "typed from its start";
    EXPECT_FALSE(Shown(NPCTalkPanelLayout::kTipBox));
    EXPECT_FALSE(Shown(NPCTalkPanelLayout::kVideoButton));
    EXPECT_EQ(visitor.transform().position(), standing);
    EXPECT_LT(GameCanvas::Instance()->alpha(), 0.2f) << "the farm's screens fade out";
    // and their buttons, unseen, take no presses.
    Canvas::ForceUpdateCanvases();
    const glm::vec3 upgrade = run.scene().Find("upgradeSwitch")->transform().position();
    run.Tap({upgrade.x, upgrade.y});
    run.RunFrames(3);
    EXPECT_FALSE(FieldGroupManager::Instance()->isUpdateMode);

    // Left alone it finishes at ten characters a second and offers the invitation.
    run.RunSeconds(typing);
    EXPECT_EQ(TextOf(NPCTalkPanelLayout::kTalkText), line);
    EXPECT_TRUE(Shown(NPCTalkPanelLayout::kVideoButton));
    EXPECT_TRUE(Shown(NPCTalkPanelLayout::kTipBox));
    EXPECT_EQ(TextOf(NPCTalkPanelLayout::kTipText),
              "每邀请1个村民额外增加1小时的2倍收益\n当前做客村民数0");
    Shoot("visitor-talk");

    // The invitation: a whole reward video, then the visitor jumps onto a post.
    TapElement(NPCTalkPanelLayout::kVideoButton);
    ASSERT_TRUE(run.ads().IsShowing());
    ASSERT_TRUE(run.ads().Complete());
    ASSERT_TRUE(run.ads().Close());
    run.RunFrames(2);
    ASSERT_TRUE(visitor.buffUnit);
    EXPECT_EQ(visitor.currentState, NPCController::NPCState::Buff);
    EXPECT_EQ(PlayerPrefs::GetInt("VideoNPC", 0), 1);
    EXPECT_TRUE(TipShown("2倍收益时间增加1个小时"));
    run.RunSeconds(1.5);  // the jump and the panel's hide animation
    EXPECT_FALSE(Shown(NPCTalkPanelLayout::kPanel));
    EXPECT_GT(GameCanvas::Instance()->alpha(), 0.9f);
    EXPECT_EQ(Speed(), StringMath::GetStringMultiply(single, "2"));
    EXPECT_EQ(SpeedShown(), StringMathShow::NumberToMarkString(Speed()) + "/s")
        << "the HUD shows the doubled speed";
    Shoot("visitor-invited");
}

TEST_F(VisitorTalk, ATouchCompletesTheLineAndClosingLetsTheVisitorWalkOn) {
    BuildFarm();
    NPCController& visitor = WalkingVisitor();
    TapVisitor(visitor);
    run.RunSeconds(0.4);
    ASSERT_FALSE(Shown(NPCTalkPanelLayout::kVideoButton));
    run.Tap({270.0f, 200.0f});  // anywhere on the sky
    run.RunFrames(2);
    EXPECT_EQ(TextOf(NPCTalkPanelLayout::kTalkText), visitor.exteriorController->walkTalk());
    EXPECT_TRUE(Shown(NPCTalkPanelLayout::kVideoButton));
    EXPECT_TRUE(Shown(NPCTalkPanelLayout::kTipBox));

    UIFeedback::ClearLog();
    TapElement(NPCTalkPanelLayout::kCloseButton);
    EXPECT_EQ(visitor.currentState, NPCController::NPCState::Walk);
    EXPECT_EQ(UIFeedback::Sounds(), std::vector<std::string>{"按钮"});
    const glm::vec3 before = visitor.transform().position();
    run.RunSeconds(1.0);
    EXPECT_FALSE(Shown(NPCTalkPanelLayout::kPanel));
    EXPECT_NE(visitor.transform().position(), before) << "walks on";
    EXPECT_EQ(PlayerPrefs::GetInt("VideoNPC", 0), 0);
}

// While the dialogue has the screen a touch is its own: on another visitor walking by under the
// turned camera it shows the line whole, and the dialogue stays with its visitor.
TEST_F(VisitorTalk, ATouchOnAnotherVisitorDuringTheTalkOnlyShowsTheLineWhole) {
    BuildFarm();
    NPCController& visitor = WalkingVisitor();
    TapVisitor(visitor);
    NPCController& passer = SpawnVisitor();
    run.RunSeconds(0.4);
    ASSERT_FALSE(Shown(NPCTalkPanelLayout::kVideoButton));
    // The other one stands beside the speaker, in sight, where nothing of the screens lies.
    const Transform& camera = CameraController::Instance()->worldCamera->transform();
    passer.navMesh->isStopped = true;
    passer.transform().SetPosition(visitor.transform().position() - camera.right() * 2.5f);
    run.RunFrame();
    glm::vec2 lo{0.0f};
    glm::vec2 hi{0.0f};
    ASSERT_TRUE(DrawnBounds(passer, lo, hi));
    Canvas::ForceUpdateCanvases();
    const Graphic* top = EventSystem::current()->RaycastTop((lo + hi) * 0.5f);
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->gameObject().name(), "FieldPaneTouch");
    run.Tap((lo + hi) * 0.5f);
    run.RunFrames(2);
    EXPECT_EQ(Panel().npcController.Get(), &visitor);
    EXPECT_EQ(passer.currentState, NPCController::NPCState::Walk);
    EXPECT_EQ(TextOf(NPCTalkPanelLayout::kTalkText), visitor.exteriorController->walkTalk());
    EXPECT_TRUE(Shown(NPCTalkPanelLayout::kVideoButton));
}

TEST_F(VisitorTalk, ATappedGuestSaysItsPostLineWithTheDoubleIncomeCountingDownAndNoOffer) {
    SaveGuest(1, "1;0;2;1;星星;4;2", 1800);
    PlayerPrefs::SetInt(NPCBuffGroupManager::kLastTimeIDKey, 1);
    BuildFarm();
    NPCController& guest = *Post(1).npc;
    ShowView(0);
    run.RunSeconds(2.0);
    TapVisitor(guest);
    ASSERT_TRUE(Shown(NPCTalkPanelLayout::kPanel));
    EXPECT_EQ(guest.currentState, NPCController::NPCState::Buff);
    run.RunSeconds(3.0);
    const std::string line = guest.exteriorController->buffTalk();
    EXPECT_EQ(line.rfind("星星：", 0), 0u);
    EXPECT_EQ(TextOf(NPCTalkPanelLayout::kTalkText), line);
    EXPECT_FALSE(Shown(NPCTalkPanelLayout::kVideoButton));
    const std::string tip = TextOf(NPCTalkPanelLayout::kTipText);
    EXPECT_THAT(tip, ::testing::StartsWith("当前作客村民数1\n双倍收益剩余00时2"));
    Shoot("visitor-guest-talk");
    run.RunSeconds(2.0);
    EXPECT_NE(TextOf(NPCTalkPanelLayout::kTipText), tip) << "counts down";
    EXPECT_EQ(TextOf(NPCTalkPanelLayout::kTipText),
              "当前作客村民数1\n双倍收益剩余" + Posts().LeftTime());
    TapElement(NPCTalkPanelLayout::kCloseButton);
    EXPECT_EQ(guest.currentState, NPCController::NPCState::Buff);
}

TEST_F(VisitorTalk, WithEveryPostTakenAnInvitationSeatsNobodyYetClosesCountsAndTells) {
    for (int i = 0; i < FarmScene::kBuffPosts; ++i) {
        SaveGuest(i, "0;-1;-1;-1;豆豆;2;0", 1800.0 + 60.0 * i);
    }
    BuildFarm();
    UIFeedback::ClearLog();
    NPCController& visitor = WalkingVisitor();
    TapVisitor(visitor);
    run.RunSeconds(5.0);
    TapElement(NPCTalkPanelLayout::kVideoButton);
    ASSERT_TRUE(run.ads().Complete());
    ASSERT_TRUE(run.ads().Close());
    run.RunFrames(2);
    EXPECT_FALSE(visitor.buffUnit);
    EXPECT_EQ(Posts().npcCount, FarmScene::kBuffPosts);
    EXPECT_EQ(PlayerPrefs::GetInt("VideoNPC", 0), 1);
    EXPECT_TRUE(TipShown("2倍收益时间增加1个小时"));
    run.RunSeconds(1.0);
    EXPECT_FALSE(Shown(NPCTalkPanelLayout::kPanel));
}

TEST_F(VisitorTalk, ThePanelClosesOnItsOwnWhenItsVisitorIsGone) {
    SaveGuest(0, "2;1;0;-1;朵朵;7;1", 5.0);
    BuildFarm();
    ShowView(0);
    run.RunSeconds(1.0);
    TapVisitor(*Post(0).npc);
    ASSERT_TRUE(Shown(NPCTalkPanelLayout::kPanel));
    run.JumpWallClock(10.0);
    run.RunSeconds(1.5);
    EXPECT_FALSE(Post(0).npc);
    EXPECT_FALSE(Shown(NPCTalkPanelLayout::kPanel));
    EXPECT_GT(GameCanvas::Instance()->alpha(), 0.9f);
}

// The same as a play script plays it: the dialogue by its names, the video, and an hour later
// by the wall clock the farm back at its own speed.
TEST_F(VisitorTalk, APlayScriptInvitesATappedVisitorAndTheClockSeesItsHourOut) {
    BuildFarm();
    const std::string single = SpeedShown();
    const std::string doubled =
        StringMathShow::NumberToMarkString(StringMath::GetStringMultiply(Speed(), "2")) + "/s";
    NPCController& visitor = WalkingVisitor();
    const Ref<NPCController> handle = visitor;
    TapVisitor(visitor);
    HeadlessScriptHost host(run);
    const ScriptPlayer::Outcome outcome = ScriptPlayer::PlayText(
        "wait 5\n"
        "expect @npcTipText text 每邀请1个村民额外增加1小时的2倍收益\\n当前做客村民数0\n"
        "tap @npcVideoButton\n"
        "frames 2\n"
        "ad complete\n"
        "frames 1\n"
        "ad close\n"
        "wait 2\n"
        "expect @npcTalkPanel hidden\n"
        "expect pref VideoNPC 1\n"
        "expect @speedText text " +
            doubled +
            "\n"
            "clock +3590\n"
            "wait 1.5\n"
            "expect @speedText text " +
            doubled +
            "\n"
            "clock +10\n"
            "wait 1.5\n"
            "expect @speedText text " +
            single + "\n",
        host);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.error;
    EXPECT_FALSE(handle) << "the guest has left its post";
    EXPECT_EQ(Posts().npcCount, 0);
}

TEST_F(VisitorTalk, TheBackKeyClosesTheDialogueAsItsCloseControlDoes) {
    BuildFarm();
    NPCController& visitor = WalkingVisitor();
    TapVisitor(visitor);
    run.RunSeconds(0.5);
    ASSERT_TRUE(Shown(NPCTalkPanelLayout::kPanel));
    run.PressKey("Escape");
    run.RunFrames(2);
    EXPECT_EQ(visitor.currentState, NPCController::NPCState::Walk);
    run.RunSeconds(1.0);
    EXPECT_FALSE(Shown(NPCTalkPanelLayout::kPanel));
    EXPECT_EQ(PlayerPrefs::GetInt("VideoNPC", 0), 0);
}

// The invitation's reward-video button would hear the summary's video too: a summary of time
// away waits until the dialogue is closed.
TEST_F(VisitorTalk, TheWelcomeBackSummaryWaitsWhileTheDialogueOffersItsVideo) {
    BuildFarm();
    NPCController& visitor = WalkingVisitor();
    TapVisitor(visitor);
    run.RunSeconds(0.4);
    run.Tap({270.0f, 200.0f});  // the line whole: the invitation shows
    run.RunFrames(2);
    ASSERT_TRUE(Shown(NPCTalkPanelLayout::kVideoButton));
    TimeManager::Instance()->timeCD = 1.0f;
    run.JumpWallClock(3600);
    run.RunFrames(40);
    WelcomeBackPanel& summary = *WelcomeBackPanel::Instance();
    EXPECT_TRUE(summary.pending());
    EXPECT_FALSE(summary.IsShown());
    TapElement(NPCTalkPanelLayout::kCloseButton);
    run.RunSeconds(1.0);
    EXPECT_TRUE(summary.IsShown());
    EXPECT_EQ(PlayerPrefs::GetInt("VideoNPC", 0), 0);
}

namespace {

// The visitor dialogue at every screen shape.
class VisitorTalkAtEveryShape : public VisitorScene,
                                public ::testing::WithParamInterface<PhoneShape> {
protected:
    VisitorTalkAtEveryShape() : VisitorScene(ScreenOf(GetParam())) {}

    // A rectangle in reference pixels (y down), from screen bounds (y up).
    struct Box {
        glm::vec2 min;
        glm::vec2 max;
        bool Overlaps(const Box& o) const {
            return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
        }
    };
    static Box FromScreen(glm::vec2 lo, glm::vec2 hi) {
        const glm::vec2 a = UIQuery::ToReference(lo);
        const glm::vec2 b = UIQuery::ToReference(hi);
        return {glm::min(a, b), glm::max(a, b)};
    }
    // The upper third of the visitor's figure as drawn: its face.
    Box Face(const NPCController& visitor) {
        glm::vec2 lo{0.0f};
        glm::vec2 hi{0.0f};
        EXPECT_TRUE(DrawnBounds(visitor, lo, hi));
        const Box figure = FromScreen(lo, hi);
        return {figure.min, {figure.max.x, figure.min.y + (figure.max.y - figure.min.y) / 3.0f}};
    }
    static Box Bubble() {
        const UIQuery::Lookup bubble = UIQuery::Find(NPCTalkPanelLayout::kBubble);
        EXPECT_TRUE(bubble) << bubble.error;
        return bubble ? Box{bubble->topLeft, bubble->topLeft + bubble->size} : Box{};
    }
    void TapFigure(const NPCController& visitor) {
        glm::vec2 lo{0.0f};
        glm::vec2 hi{0.0f};
        ASSERT_TRUE(DrawnBounds(visitor, lo, hi));
        run.Tap((lo + hi) * 0.5f);
        run.RunFrames(2);
        ASSERT_EQ(GameCanvas::Instance()->npcTalkPanel->npcController.Get(), &visitor);
    }
    // While the camera turns to the speaker the bubble is wholly on screen; once it has turned,
    // the bubble is clear of the speaker's face too.
    void ExpectTheBubbleInSightAndClearOfTheFace(const NPCController& visitor) {
        for (int look = 0; look < 16; ++look) {
            run.RunSeconds(0.25);
            SCOPED_TRACE("after " + std::to_string(0.25 * (look + 1)) + " s");
            const Box bubble = Bubble();
            EXPECT_GE(bubble.min.x, 0.0f);
            EXPECT_GE(bubble.min.y, 0.0f);
            EXPECT_LE(bubble.max.x, UIQuery::kReferenceWidth);
            EXPECT_LE(bubble.max.y, UIQuery::kReferenceHeight);
        }
        const Box face = Face(visitor);
        const Box bubble = Bubble();
        EXPECT_FALSE(bubble.Overlaps(face))
            << "bubble " << bubble.min.x << "," << bubble.min.y << " .. " << bubble.max.x << ","
            << bubble.max.y << "; face " << face.min.x << "," << face.min.y << " .. " << face.max.x
            << "," << face.max.y;
    }
};

TEST_P(VisitorTalkAtEveryShape, AWalkersBubbleIsOnScreenAndClearOfItsFace) {
    SetGuideStep(GuideManager::Step::Npc);
    OpenFields(2);
    Build();
    Spawner().SetEnabled(false);
    NPCController& visitor = SpawnVisitor();
    ASSERT_TRUE(run.RunUntil([&] { return visitor.navMesh->nextPointIndex() == 2; }, 1200));
    TapFigure(visitor);
    ExpectTheBubbleInSightAndClearOfTheFace(visitor);
    Shoot(std::string("visitor-talk-") + GetParam().name);
}

TEST_P(VisitorTalkAtEveryShape, EveryGuestsBubbleIsOnScreenAndClearOfItsFace) {
    for (int post = 0; post < FarmScene::kBuffPosts; ++post) {
        SCOPED_TRACE("post " + std::to_string(post));
        SaveGuest(post, "1;0;2;1;星星;4;2", 1800);
    }
    SetGuideStep(GuideManager::Step::SellAnimal);  // no goal banner over the posts
    Build();
    Spawner().SetEnabled(false);
    run.RunSeconds(1.0);  // the new farm's cover has faded
    for (int post = 0; post < FarmScene::kBuffPosts; ++post) {
        SCOPED_TRACE("post " + std::to_string(post));
        SettleCamera();
        NPCController& guest = *Post(post).npc;
        TapFigure(guest);
        ExpectTheBubbleInSightAndClearOfTheFace(guest);
        if (post == 0) {
            Shoot(std::string("visitor-guest-talk-") + GetParam().name);
        }
        GameCanvas::Instance()->npcTalkPanel->Close();
        run.RunSeconds(1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Visitors, VisitorTalkAtEveryShape, ::testing::ValuesIn(kPhoneShapes),
                         ShapeName);

}  // namespace
