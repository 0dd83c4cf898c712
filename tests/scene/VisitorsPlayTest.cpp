// Visitors and buff posts in the real farm scene, the way a player meets them: the tutorial's
// gate, a tap on a walking visitor, guests invited onto the posts with their chained hours and
// the doubled output, and what a restart finds in the save.
#include <gmock/gmock.h>

#include <map>

#include "PhoneShapes.h"
#include "VisitorScene.h"
#include "economy/FieldData.h"
#include "economy/FieldGroupManager.h"
#include "economy/FieldUnit.h"
#include "economy/PlayerDataManager.h"
#include "numbers/StringMath.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/world/PathFollower.h"
#include "platform/engine/world/SpriteRenderer.h"
#include "platform/engine/world/WorldDrawList.h"
#include "scene/VisitorBuilder.h"
#include "ui/FieldPane.h"
#include "ui/GameCanvas.h"
#include "ui/NPCTalkPanel.h"
#include "world/VisitorSprite.h"

namespace {

class VisitorsPlay : public VisitorScene {
protected:
    void BuildNpcStep(int openFields = 1) {
        SetGuideStep(GuideManager::Step::Npc);
        OpenFields(openFields);
        Build();
        Spawner().SetEnabled(false);  // only the visitors a test brings
    }
    FieldData& Field0() { return *FieldGroupManager::Instance()->unitList.at(0)->fieldData; }
    // Every saved value of the posts.
    static std::map<std::string, std::string> PostKeys() {
        std::map<std::string, std::string> keys;
        for (int i = 0; i < FarmScene::kBuffPosts; ++i) {
            keys[NPCBuffPointUnit::InfoKey(i)] =
                PlayerPrefs::GetString(NPCBuffPointUnit::InfoKey(i), "");
            keys[NPCBuffPointUnit::EndDateKey(i)] =
                PlayerPrefs::GetString(NPCBuffPointUnit::EndDateKey(i), "");
        }
        keys[NPCBuffGroupManager::kLastTimeIDKey] =
            std::to_string(PlayerPrefs::GetInt(NPCBuffGroupManager::kLastTimeIDKey, 0));
        return keys;
    }
    static std::string StampIn(double seconds) {
        return TimeManager::GetTimeStamp(DateTime::Now().AddSeconds(seconds));
    }
    // The guests in the scene (visitors on posts).
    std::vector<NPCController*> Guests() {
        std::vector<NPCController*> guests = Visitors();
        std::erase_if(guests, [](NPCController* c) { return !c->buffUnit; });
        return guests;
    }
};

}  // namespace

TEST_F(VisitorsPlay, NoVisitorComesBeforeTheTutorialReachesItsVisitorStep) {
    using Step = GuideManager::Step;
    using Unit = GuideManager::GuideUnitStep;
    struct Case {
        Step step;
        Unit unit;
        bool comes;
    };
    const Case cases[] = {
        {Step::UnlockFirstField, Unit::Talking, false},
        {Step::GetFirstCoin, Unit::Finsih, false},
        {Step::UnlockSecondField, Unit::WaitingDo, false},
        {Step::Shop, Unit::Talking, false},
        {Step::Shop, Unit::Finsih, false},
        {Step::Npc, Unit::Talking, true},
        {Step::Npc, Unit::WaitingDo, true},
        {Step::Party, Unit::Talking, true},
        {Step::SecondRound, Unit::Finsih, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(GuideManager::StepName(c.step)) + " unit " +
                     std::to_string(static_cast<int>(c.unit)));
        SetGuideStep(c.step);
        GuideManager::GuideUnit unit(c.step);
        unit.SetUnitStep(c.unit);
        Build();
        Spawner().SetEnabled(false);
        NPCController* visitor = Spawner().CreateRandomNPC();
        EXPECT_EQ(visitor != nullptr, c.comes);
        EXPECT_EQ(Visitors().size(), c.comes ? 1u : 0u);
    }
}

TEST_F(VisitorsPlay, ATapOnAWalkingVisitorFindsItThroughItsCollider) {
    BuildNpcStep(4);
    NPCController& visitor = SpawnVisitor();
    // On the front stretch, in the clear below the field panes.
    ASSERT_TRUE(run.RunUntil([&] { return visitor.navMesh->nextPointIndex() == 2; }, 1200));
    run.RunSeconds(1.0);
    const Camera& camera = *CameraController::Instance()->worldCamera;
    const glm::vec3 chest = visitor.transform().position() +
                            glm::vec3(0.0f, VisitorBuilder::kVisitorScale * 0.5f, 0.0f);
    const glm::vec3 at = camera.WorldToScreenPoint(chest);
    ASSERT_GT(at.x, 0.0f);
    ASSERT_LT(at.x, 540.0f);
    run.Tap({at.x, at.y});
    run.RunFrames(3);
    FieldPane* touch = run.scene().FindObjectOfType<FieldPane>();
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->lastTapTag(), "NPC");
    EXPECT_EQ(touch->lastTappedNPC(), &visitor);
    EXPECT_TRUE(run.log().Contains(
        LogLevel::Info, "tapped " + visitor.exteriorController->info.showName + " (walking)"));
    // A tap beside it finds nobody.
    run.Tap({at.x + 120.0f, at.y});
    run.RunFrames(3);
    EXPECT_EQ(touch->lastTappedNPC(), nullptr);
}

TEST_F(VisitorsPlay, GuestsChainTheirHoursAndDoubleEveryFieldsOutputWhileAnyStays) {
    BuildNpcStep();
    const std::string single = Field0().produceCoinNumber();
    ASSERT_EQ(Posts().buffMultiply(), "1");
    EXPECT_EQ(Posts().LeftTime(), "00时00分00秒");

    // The first guest ever: one hour from now, doubling from the next frame on.
    NPCController& first = SpawnVisitor();
    run.RunSeconds(2.0);
    const DateTime invited = DateTime::Now();
    Posts().SetNPCToRandomPoint(&first);
    ASSERT_TRUE(first.buffUnit);
    NPCBuffPointUnit& firstPost = *first.buffUnit;
    EXPECT_EQ(first.currentState, NPCController::NPCState::Buff);
    EXPECT_EQ(firstPost.npc.Get(), &first);
    EXPECT_EQ(PlayerPrefs::GetString(NPCBuffPointUnit::InfoKey(firstPost.pointID), ""),
              first.exteriorController->info.InfoString());
    EXPECT_EQ(PlayerPrefs::GetString(NPCBuffPointUnit::EndDateKey(firstPost.pointID), ""),
              TimeManager::GetTimeStamp(invited.AddHours(1.0)));
    EXPECT_EQ(PlayerPrefs::GetInt(NPCBuffGroupManager::kLastTimeIDKey, -1), firstPost.pointID);
    // The stamp keeps whole milliseconds: a sliver of the hour may be gone already.
    EXPECT_THAT(Posts().LeftTime(), ::testing::AnyOf("01时00分00秒", "00时59分59秒"));
    EXPECT_EQ(Posts().buffMultiply(), "1") << "counted in the next frame";
    run.RunFrame();
    EXPECT_EQ(Posts().npcCount, 1);
    EXPECT_EQ(Posts().buffMultiply(), "2");
    EXPECT_EQ(Field0().produceCoinNumber(), StringMath::GetStringMultiply(single, "2"));
    EXPECT_EQ(Posts().LeftTime(), "00时59分59秒");

    // A second guest ten minutes later ends two hours after the first invitation.
    run.JumpWallClock(600.0);
    NPCController& second = SpawnVisitor();
    Posts().SetNPCToRandomPoint(&second);
    ASSERT_TRUE(second.buffUnit);
    NPCBuffPointUnit& secondPost = *second.buffUnit;
    EXPECT_NE(&secondPost, &firstPost);
    EXPECT_EQ(PlayerPrefs::GetString(NPCBuffPointUnit::EndDateKey(secondPost.pointID), ""),
              TimeManager::GetTimeStamp(invited.AddHours(2.0)));
    EXPECT_EQ(PlayerPrefs::GetInt(NPCBuffGroupManager::kLastTimeIDKey, -1), secondPost.pointID);
    EXPECT_EQ(Posts().LeftTime(), "01时49分59秒");  // 1 h 50 min, less the frame gone by
    run.RunFrame();
    EXPECT_EQ(Posts().npcCount, 2);
    EXPECT_EQ(Posts().buffMultiply(), "2") << "two guests still double, no more";

    // The third takes the last free post; a fourth finds none and nothing changes.
    NPCController& third = SpawnVisitor();
    Posts().SetNPCToRandomPoint(&third);
    ASSERT_TRUE(third.buffUnit);
    EXPECT_FALSE(Posts().haveEmpty());
    run.RunSeconds(1.5);
    const std::map<std::string, std::string> full = PostKeys();
    NPCController& fourth = SpawnVisitor();
    Posts().SetNPCToRandomPoint(&fourth);
    EXPECT_EQ(fourth.currentState, NPCController::NPCState::Walk);
    EXPECT_FALSE(fourth.buffUnit);
    EXPECT_EQ(fourth.transform().parent(), &Spawner().transform());
    EXPECT_EQ(PostKeys(), full);
    // Nor is a guest seated twice.
    Posts().SetNPCToRandomPoint(&first);
    EXPECT_EQ(first.buffUnit.Get(), &firstPost);
    EXPECT_EQ(PostKeys(), full);

    // The first guest's hour runs out (wall clock): within a real second its post is empty and
    // the guest gone, while the others keep the output doubled.
    const Ref<NPCController> firstHandle = first;
    run.JumpWallClock(3000.0);
    run.RunSeconds(1.1);
    EXPECT_FALSE(firstHandle);
    EXPECT_FALSE(PlayerPrefs::HasKey(
        NPCBuffPointUnit::InfoKey(firstPost.pointID)));  // an empty post saves nothing
    EXPECT_FALSE(PlayerPrefs::HasKey(
        NPCBuffPointUnit::EndDateKey(firstPost.pointID)));  // an empty post saves nothing
    EXPECT_EQ(Posts().npcCount, 2);
    EXPECT_EQ(Posts().buffMultiply(), "2");
    // A new guest now ends an hour after the last one still recorded.
    Posts().SetNPCToRandomPoint(&fourth);
    ASSERT_TRUE(fourth.buffUnit);
    EXPECT_EQ(PlayerPrefs::GetString(NPCBuffPointUnit::EndDateKey(fourth.buffUnit->pointID), ""),
              TimeManager::GetTimeStamp(invited.AddHours(4.0)));

    // Once the last one has gone the farm produces at its own pace again.
    run.JumpWallClock(4.0 * 3600.0);
    run.RunSeconds(1.1);
    EXPECT_TRUE(Guests().empty());
    EXPECT_EQ(Posts().npcCount, 0);
    EXPECT_EQ(Posts().buffMultiply(), "1");
    EXPECT_EQ(Field0().produceCoinNumber(), single);
    EXPECT_EQ(Posts().LeftTime(), "00时00分00秒");
}

// While a guest stays the HUD says the income is doubled and counts its time down; when the
// last guest has left the sign goes.
TEST_F(VisitorsPlay, WhileAGuestStaysTheHudShowsTheDoubledIncomeAndItsTimeLeft) {
    BuildNpcStep();
    run.RunSeconds(1.0);
    EXPECT_TRUE(Hidden("doubleIncomeBadge"));

    NPCController& first = SpawnVisitor();
    Posts().SetNPCToRandomPoint(&first);
    run.RunFrames(2);
    ASSERT_TRUE(Shown("doubleIncomeBadge"));
    EXPECT_EQ(ShownText("doubleIncomeLabel"), "收益×2");
    EXPECT_THAT(ShownText("doubleIncomeText"), ::testing::AnyOf("1:00:00", "59:59"));
    run.JumpWallClock(60.0);
    run.RunSeconds(1.0);
    EXPECT_THAT(ShownText("doubleIncomeText"), ::testing::AnyOf("58:59", "58:58"));
    // A second guest adds its hour after the first one's.
    NPCController& second = SpawnVisitor();
    Posts().SetNPCToRandomPoint(&second);
    run.RunFrames(2);
    EXPECT_THAT(ShownText("doubleIncomeText"), ::testing::AnyOf("1:58:58", "1:58:57"));

    run.JumpWallClock(2.0 * 3600.0);
    run.RunSeconds(1.5);
    EXPECT_EQ(Posts().npcCount, 0);
    EXPECT_TRUE(Hidden("doubleIncomeBadge"));
}

TEST_F(VisitorsPlay, ClosedForThreeHoursAGuestWithHalfAnHourLeftIsGoneAndNothingIsDoubled) {
    SaveGuest(0, "1;0;2;1;星星;4;2", 1800);
    BuildNpcStep();
    run.RunFrames(2);
    ASSERT_EQ(Guests().size(), 1u);
    const std::string single = StringMath::GetStringDivide(Field0().produceCoinNumber(), "2");

    run.JumpWallClock(3.0 * 3600.0);
    run.ReloadScene();
    run.RunFrame();
    EXPECT_TRUE(Guests().empty()) << "not even rebuilt for a moment";
    EXPECT_TRUE(Visitors().empty());
    EXPECT_FALSE(PlayerPrefs::HasKey(NPCBuffPointUnit::InfoKey(0)));  // an empty post saves nothing
    EXPECT_FALSE(
        PlayerPrefs::HasKey(NPCBuffPointUnit::EndDateKey(0)));  // an empty post saves nothing
    EXPECT_EQ(Posts().npcCount, 0);
    EXPECT_EQ(Posts().buffMultiply(), "1");
    EXPECT_EQ(Field0().produceCoinNumber(), single);
}

TEST_F(VisitorsPlay, ClosedForTenMinutesAGuestIsRebuiltOnItsPostWithItsLooksAndName) {
    SaveGuest(1, "1;0;2;1;星星;4;2", 1800);
    PlayerPrefs::SetInt(NPCBuffGroupManager::kLastTimeIDKey, 1);
    BuildNpcStep();
    run.RunFrames(2);

    run.JumpWallClock(600.0);
    run.ReloadScene();
    run.RunFrame();
    EXPECT_EQ(Posts().npcCount, 1) << "counted as the posts are built, before any production";
    NPCBuffPointUnit& post = Post(1);
    ASSERT_TRUE(post.npc);
    NPCController& guest = *post.npc;
    EXPECT_EQ(guest.transform().parent(), &post.transform());
    EXPECT_EQ(guest.transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(guest.currentState, NPCController::NPCState::Buff);
    EXPECT_EQ(guest.buffUnit.Get(), &post);
    EXPECT_FALSE(guest.navMesh->enabled()) << "its walking switched off";
    const NPCExteriorController& looks = *guest.exteriorController;
    EXPECT_EQ(looks.info.InfoString(), "1;0;2;1;星星;4;2");
    EXPECT_EQ(looks.info.animalType, NPCAnimalType::Monkey);
    EXPECT_EQ(guest.GetComponent<SpriteRenderer>()->sprite, "visitor_monkey_1");
    auto shown = [](const std::vector<Ref<GameObject>>& list) {
        std::vector<bool> active;
        for (const Ref<GameObject>& part : list) {
            active.push_back(part->activeSelf());
        }
        return active;
    };
    EXPECT_EQ(shown(looks.hatList), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(shown(looks.weaponList), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(shown(looks.accessoryList), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(guest.exteriorController->buffTalk().rfind("星星：", 0), 0u);
    EXPECT_EQ(Posts().buffMultiply(), "2");
    EXPECT_EQ(Posts().LeftTime(), "00时19分59秒");

    const glm::vec3 seat = guest.transform().position();
    run.RunSeconds(10.0);
    EXPECT_EQ(guest.transform().position(), seat) << "a guest never leaves its post";
}

TEST_F(VisitorsPlay, ADamagedGuestOrEndTimeEmptiesOnlyThatPost) {
    SaveGuest(0, "乐乐;;x", 1800);  // not an identity line
    SaveGuest(1, "0;-1;-1;-1;豆豆;2;0", 1800);
    PlayerPrefs::SetString(NPCBuffPointUnit::EndDateKey(1), "yesterday");  // not a time stamp
    SaveGuest(2, "2;1;0;-1;朵朵;7;1", 1200);
    PlayerPrefs::SetInt(NPCBuffGroupManager::kLastTimeIDKey, 2);
    PlayerDataManager::SetPlayerCoins("12345");
    BuildNpcStep();
    run.RunFrame();
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Post(i).npc);
        EXPECT_FALSE(
            PlayerPrefs::HasKey(NPCBuffPointUnit::InfoKey(i)));  // an empty post saves nothing
        EXPECT_FALSE(
            PlayerPrefs::HasKey(NPCBuffPointUnit::EndDateKey(i)));  // an empty post saves nothing
    }
    EXPECT_TRUE(run.log().Contains(LogLevel::Error, "NPCBuffPointUnit0: the saved guest"));
    EXPECT_TRUE(run.log().Contains(LogLevel::Error, "NPCBuffPointUnit1: the guest's end time"));
    // Everything else is as it was.
    ASSERT_TRUE(Post(2).npc);
    EXPECT_EQ(Post(2).npc->exteriorController->info.showName, "朵朵");
    EXPECT_EQ(PlayerPrefs::GetInt(NPCBuffGroupManager::kLastTimeIDKey, -1), 2);
    EXPECT_EQ(PlayerDataManager::PlayerCoins(), "12345");
    EXPECT_TRUE(Field0().IsOpen());
    EXPECT_EQ(Posts().npcCount, 1);
    EXPECT_EQ(Posts().LeftTime(), "00时19分59秒");
}

TEST_F(VisitorsPlay, AGuestSavedWithoutAnEndTimeEndsNowAndALostLatestPostFallsBackToTheLastGuest) {
    // No end time reads as now: no damage, the guest's hour is simply over at the first check.
    PlayerPrefs::SetString(NPCBuffPointUnit::InfoKey(0), "0;-1;-1;-1;豆豆;2;0");
    SaveGuest(1, "2;1;0;-1;朵朵;7;1", 1500);
    SaveGuest(2, "1;-1;1;-1;乐乐;3;2", 2400);
    const std::string lastEnd = PlayerPrefs::GetString(NPCBuffPointUnit::EndDateKey(2), "");
    const std::string nextEnd =
        TimeManager::GetTimeStamp(TimeManager::ConvertStringToDateTime(lastEnd)->AddHours(1.0));
    // The latest guest is the one that leaves last (post 2), also when the saved post of the
    // latest guest names no post, or one without a guest.
    for (int lastTimeID : {7, -1, 0}) {
        SCOPED_TRACE(lastTimeID);
        PlayerPrefs::SetInt(NPCBuffGroupManager::kLastTimeIDKey, lastTimeID);
        BuildNpcStep();
        run.RunFrame();  // the count follows the posts a frame later
        EXPECT_FALSE(
            PlayerPrefs::HasKey(NPCBuffPointUnit::InfoKey(0)));  // an empty post saves nothing
        EXPECT_FALSE(Post(0).npc);
        EXPECT_EQ(Posts().npcCount, 2);
        EXPECT_EQ(Posts().lastTimePost(), &Post(2));
        EXPECT_EQ(Posts().NextEndTime(), nextEnd);
        EXPECT_EQ(Posts().LeftTime(), "00时39分59秒");
    }
    EXPECT_FALSE(run.log().Contains(LogLevel::Error, "NPCBuffPointUnit0"))
        << "a guest without an end time is no damage";
}

namespace {

// A walking visitor at every screen shape and from every overview view, on the farm a player has
// when visitors begin to come (the first two fields open, the others locked behind their price
// buttons).
class VisitorsAtEveryShape : public VisitorScene, public ::testing::WithParamInterface<PhoneShape> {
protected:
    // A fingertip, about 9 mm on a phone, in reference pixels.
    static constexpr float kFinger = 120.0f;

    VisitorsAtEveryShape() : VisitorScene(ScreenOf(GetParam())) {}

    void BuildAtView(int view) {
        SetGuideStep(GuideManager::Step::Npc);
        OpenFields(2);
        Build();
        Spawner().SetEnabled(false);
        ShowView(view);
        SettleCamera();
    }
    // Screen pixels per reference pixel.
    float scale() { return GameCanvas::Instance()->canvas->scaleFactor(); }
    // The middle of the visitor's figure as drawn (screen pixels, y up); false when it is not.
    bool Drawn(const NPCController& visitor, glm::vec2& middle) {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        if (!DrawnBounds(visitor, min, max)) {
            return false;
        }
        middle = (min + max) * 0.5f;
        return true;
    }
    // What takes a finger at a screen point: the name of the top-most target there.
    static std::string TakenBy(glm::vec2 at) {
        Canvas::ForceUpdateCanvases();
        const Graphic* top = EventSystem::current()->RaycastTop(at);
        return top != nullptr ? top->gameObject().name() : "nothing";
    }
    bool OnScreen(glm::vec2 at, float margin) const {
        return at.x >= margin && at.y >= margin &&
               at.x <= static_cast<float>(GetParam().width) - margin &&
               at.y <= static_cast<float>(GetParam().height) - margin;
    }
};

// Where a visitor walks it can be tapped: its middle and a finger's width either side are the
// farm's own touch layer (no pane, button or counter over them) for most of its walk, well
// inside the screen, at a pace a finger can follow.
TEST_P(VisitorsAtEveryShape, AWalkingVisitorStaysInTheClearAtAPaceAFingerCanFollow) {
    for (int view = 0; view < 3; ++view) {
        SCOPED_TRACE("view " + std::to_string(view));
        BuildAtView(view);
        const Ref<NPCController> visitor = SpawnVisitor();
        const float finger = 0.5f * kFinger * scale();
        const float margin =
            0.08f * static_cast<float>(std::min(GetParam().width, GetParam().height));
        // Looked at every tenth of a second.
        int looks = 0;
        int clear = 0;
        float fastest = 0.0f;  // reference pixels a second, over half-second stretches
        std::vector<glm::vec2> track;
        std::map<std::string, int> coveredBy;
        while (visitor && looks < 10 * 120) {
            run.RunFrames(6);
            ++looks;
            glm::vec2 at{0.0f};
            if (!visitor || !Drawn(*visitor, at)) {
                continue;
            }
            track.push_back(at);
            if (track.size() > 5) {
                fastest = std::max(
                    fastest, glm::distance(track.back(), track[track.size() - 6]) * 2.0f / scale());
            }
            if (!OnScreen(at, margin)) {
                continue;
            }
            bool taken = true;
            for (const glm::vec2 point :
                 {at, at - glm::vec2(finger * 0.9f, 0.0f), at + glm::vec2(finger * 0.9f, 0.0f)}) {
                const std::string top = TakenBy(point);
                if (top != "FieldPaneTouch") {
                    ++coveredBy[top];
                    taken = false;
                    break;
                }
            }
            clear += taken ? 1 : 0;
        }
        ASSERT_FALSE(visitor) << "still walking after two minutes";
        std::string covers;
        for (const auto& [name, count] : coveredBy) {
            covers += " " + name + " " + std::to_string(count);
        }
        EXPECT_GE(clear, looks * 3 / 4)
            << "in the clear at " << clear << " of " << looks << " looks; covered by" << covers;
        EXPECT_LE(fastest, 80.0f) << "reference pixels a second";
        EXPECT_GE(looks, 10 * 15) << "a walk long enough to be caught";
    }
}

// A tap at the visitor's middle, or a finger's half width beside it, opens its talk however
// small it stands, in every view.
TEST_P(VisitorsAtEveryShape, ATapWithinAFingerOfAWalkingVisitorOpensItsTalk) {
    for (int view = 0; view < 3; ++view) {
        SCOPED_TRACE("view " + std::to_string(view));
        BuildAtView(view);
        const Ref<NPCController> visitor = SpawnVisitor();
        const float finger = 0.5f * kFinger * scale();
        const float margin =
            0.08f * static_cast<float>(std::min(GetParam().width, GetParam().height));
        NPCTalkPanel& talk = *GameCanvas::Instance()->npcTalkPanel;
        const FieldPane& touch = *run.scene().FindObjectOfType<FieldPane>();
        int taps = 0;
        while (visitor && taps < 9) {
            run.RunSeconds(2.0);
            glm::vec2 at{0.0f};
            if (!visitor || !Drawn(*visitor, at) || !OnScreen(at, margin)) {
                continue;
            }
            const float offsets[] = {0.0f, -0.9f * finger, 0.9f * finger};
            const glm::vec2 point = at + glm::vec2(offsets[taps % 3], 0.0f);
            SCOPED_TRACE("tap " + std::to_string(taps) + " at " + std::to_string(point.x) + ", " +
                         std::to_string(point.y));
            run.Tap(point);
            run.RunFrames(2);
            ++taps;
            EXPECT_EQ(touch.lastTappedNPC(), visitor.Get());
            EXPECT_TRUE(talk.gameObject().activeInHierarchy());
            EXPECT_EQ(visitor->currentState, NPCController::NPCState::Talk);
            talk.Close();
            ASSERT_TRUE(run.RunUntil([&] { return !talk.gameObject().activeInHierarchy(); }, 120));
            SettleCamera();
        }
        EXPECT_EQ(taps, 9) << "the visitor left before it was tapped nine times";
    }
}

INSTANTIATE_TEST_SUITE_P(Visitors, VisitorsAtEveryShape, ::testing::ValuesIn(kPhoneShapes),
                         ShapeName);

}  // namespace
