/*
 * Pins down the tutorial's saved state and the conditions built on it. A class-wide step is stored
 * as a number, each unit of the list stores its own state under a key made from its step's name,
 * and GuideRequirement compares both with a wanted stage to decide whether a hint shows. The
 * fixture builds a small scene with the manager and one hint, and tests move the tutorial with
 * At() or SetCurrentStep(). As the cached step outlives scenes, it is forgotten around each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/GuideManager.h"
#include "events/GuideRequirement.h"
#include "events/GuideUIUnitController.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/store/PlayerPrefs.h"

namespace {

using Step = GuideManager::Step;
using UnitStep = GuideManager::GuideUnitStep;
using Stage = GuideManager::RequiremenStageType;

// A scene with the tutorial manager and `units` units (one per step from the first), and a hint
// element whose requirement the test sets.
class GuideStateTest : public ::testing::Test {
protected:
    void SetUp() override { GuideManager::ForgetCachedStep(); }
    void TearDown() override { GuideManager::ForgetCachedStep(); }

    // Eight units cover the steps up to SellAnimal. SecondRound comes after them and has no unit
    // of its own, which the clamping test uses.
    void Build(int units = 8) {
        run.LoadScene("Guide", [units](Scene& scene) {
            Scene::BuildScope build(scene);
            GuideManager& guide = scene.CreateGameObject("Guide").AddComponent<GuideManager>();
            for (int i = 0; i < units; ++i) {
                guide.unitList.emplace_back(static_cast<Step>(i));
            }
            GameObject& hint = scene.CreateGameObject("Hint");
            // No CanvasGroup is added here although HintGroup() expects one: the controller
            // provides it when the object has none.
            hint.AddComponent<GuideUIUnitController>();
        });
        run.RunFrame();
    }
    GuideManager& Guide() { return *GuideManager::Instance(); }
    // Looked up by name on each call, so the result stays right after the scene has been loaded
    // again.
    GuideUIUnitController& Hint() {
        return *run.scene().Find("Hint")->GetComponent<GuideUIUnitController>();
    }
    CanvasGroup& HintGroup() { return *run.scene().Find("Hint")->GetComponent<CanvasGroup>(); }
    // The step has to be set first, because currentGuideUnit() picks the unit by the current step;
    // in the other order the state would go to the previous step's unit.
    void At(Step step, UnitStep unit) {
        GuideManager::SetCurrentStep(step);
        Guide().currentGuideUnit()->SetUnitStep(unit);
    }

    HeadlessRunner run;
};

TEST_F(GuideStateTest, FreshInstallStartsAtTheFirstStepWithEveryUnitTalking) {
    Build();
    EXPECT_EQ(GuideManager::CurrentStep(), Step::UnlockFirstField);
    for (GuideManager::GuideUnit& unit : Guide().unitList) {
        EXPECT_EQ(unit.unitStep(), UnitStep::Talking) << unit.SaveKey();
    }
    // Reading the step on a fresh install must not write it: the key appears only once a step is
    // set.
    EXPECT_FALSE(PlayerPrefs::HasKey("GuideStep"));
}

TEST_F(GuideStateTest, SavedUnderTheStepNamesAndReadOncePerProcess) {
    Build();
    GuideManager::SetCurrentStep(Step::Shop);
    // Index 4 is the unit of the shop step, so the step is saved as 4 and this unit's WaitingDo as
    // 1 under "GuideUnitShop".
    Guide().unitList[4].SetUnitStep(UnitStep::WaitingDo);
    EXPECT_EQ(PlayerPrefs::GetInt("GuideStep", -1), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("GuideUnitShop", -1), 1);
    EXPECT_EQ(Guide().unitList[0].SaveKey(), "GuideUnitUnlockFirstField");
    EXPECT_EQ(Guide().unitList[5].SaveKey(), "GuideUnitNpc");

    // A scene reload keeps the class-wide step without reading the store again...
    PlayerPrefs::SetInt("GuideStep", 7);
    // The store now says 7 while the cached step is 4, so the check below can tell which of the
    // two the reloaded scene uses.
    run.ReloadScene();
    run.RunFrame();
    EXPECT_EQ(GuideManager::CurrentStep(), Step::Shop);
    // ...while the units read their state anew.
    EXPECT_EQ(Guide().unitList[4].unitStep(), UnitStep::WaitingDo);
    // A new process reads it.
    GuideManager::ForgetCachedStep();
    EXPECT_EQ(GuideManager::CurrentStep(), Step::SellAnimal);
}

TEST_F(GuideStateTest, CurrentUnitIsClampedToTheList) {
    Build(8);
    // This is step 8 in a list whose last index is 7, so the last unit answers for it. Party, at
    // 6, lies within the list and gets its own unit.
    GuideManager::SetCurrentStep(Step::SecondRound);
    EXPECT_EQ(Guide().currentGuideUnit()->step, Step::SellAnimal);
    GuideManager::SetCurrentStep(Step::Party);
    EXPECT_EQ(Guide().currentGuideUnit()->step, Step::Party);
}

TEST_F(GuideStateTest, DamagedSavedStatesReadAsTheNearestValidOne) {
    // Values outside the range go to the nearer end: -5 becomes the first step and 77 the last
    // unit state. The log names the key and the value found.
    PlayerPrefs::SetInt("GuideStep", -5);
    PlayerPrefs::SetInt("GuideUnitUnlockFirstField", 77);
    Build();
    EXPECT_EQ(GuideManager::CurrentStep(), Step::UnlockFirstField);
    EXPECT_EQ(Guide().currentGuideUnit()->unitStep(), UnitStep::Finsih);
    EXPECT_TRUE(run.log().Contains("\"GuideStep\" holds -5"));
    EXPECT_TRUE(run.log().Contains("\"GuideUnitUnlockFirstField\" holds 77"));
}

// The first four fields describe the requirement, at and atUnit say where the tutorial stands, and
// expected is the answer of canShow().
struct RequirementCase {
    Stage stage;
    bool isShow;
    Step step;
    UnitStep unitStep;
    Step at;
    UnitStep atUnit;
    bool expected;
};

// The step decides first and the unit state only breaks a tie: GetFirstCoin/Finsih is still before
// UpgradeFirst/WaitingDo, though Finsih is the later state. With isShow false the finished answer
// is turned round, so an unknown comparison, which gives false, then shows.
TEST_F(GuideStateTest, RequirementsCompareStepThenUnitState) {
    Build();
    const std::vector<RequirementCase> cases = {
        // Reached the visitor step: false during steps 0 to 4, true from the step on.
        {Stage::LargeEqual, true, Step::Npc, UnitStep::Talking, Step::UnlockFirstField,
         UnitStep::Talking, false},
        {Stage::LargeEqual, true, Step::Npc, UnitStep::Talking, Step::Shop, UnitStep::Finsih,
         false},
        {Stage::LargeEqual, true, Step::Npc, UnitStep::Talking, Step::Npc, UnitStep::Talking, true},
        {Stage::LargeEqual, true, Step::Npc, UnitStep::Talking, Step::SecondRound,
         UnitStep::Talking, true},
        // The same with isShow false is the opposite.
        {Stage::LargeEqual, false, Step::Npc, UnitStep::Talking, Step::Shop, UnitStep::Finsih,
         true},
        {Stage::LargeEqual, false, Step::Npc, UnitStep::Talking, Step::Npc, UnitStep::Talking,
         false},
        // Exactly at the shop step with its talk over.
        {Stage::Equal, true, Step::Shop, UnitStep::WaitingDo, Step::Shop, UnitStep::Talking, false},
        {Stage::Equal, true, Step::Shop, UnitStep::WaitingDo, Step::Shop, UnitStep::WaitingDo,
         true},
        {Stage::Equal, true, Step::Shop, UnitStep::WaitingDo, Step::Shop, UnitStep::Finsih, false},
        {Stage::Equal, true, Step::Shop, UnitStep::WaitingDo, Step::Npc, UnitStep::WaitingDo,
         false},
        // Still before a stage.
        {Stage::Small, true, Step::UpgradeFirst, UnitStep::WaitingDo, Step::GetFirstCoin,
         UnitStep::Finsih, true},
        {Stage::Small, true, Step::UpgradeFirst, UnitStep::WaitingDo, Step::UpgradeFirst,
         UnitStep::Talking, true},
        {Stage::Small, true, Step::UpgradeFirst, UnitStep::WaitingDo, Step::UpgradeFirst,
         UnitStep::WaitingDo, false},
        {Stage::Small, false, Step::UpgradeFirst, UnitStep::WaitingDo, Step::Shop,
         UnitStep::Talking, true},
        // An unknown comparison never holds.
        {static_cast<Stage>(9), true, Step::UnlockFirstField, UnitStep::Talking, Step::Shop,
         UnitStep::Talking, false},
        {static_cast<Stage>(9), false, Step::UnlockFirstField, UnitStep::Talking, Step::Shop,
         UnitStep::Talking, true},
    };
    for (const RequirementCase& c : cases) {
        // The cases share one scene, so each sets both step and unit state afresh. At SecondRound
        // the state goes to the last unit in the list.
        At(c.at, c.atUnit);
        GuideRequirement requirement;
        requirement.stageType = c.stage;
        requirement.isShow = c.isShow;
        requirement.step = c.step;
        requirement.unitStep = c.unitStep;
        // No frame runs between moving the tutorial and asking, so canShow() must work from the
        // present state and not from one noted during an update.
        EXPECT_EQ(requirement.canShow(), c.expected)
            << "stage " << static_cast<int>(c.stage) << " isShow " << c.isShow << " step "
            << static_cast<int>(c.step) << "/" << static_cast<int>(c.unitStep) << " at "
            << static_cast<int>(c.at) << "/" << static_cast<int>(c.atUnit);
    }
}

// An element whose requirement nobody has set is therefore visible from the first step; the last
// test in this group depends on that.
TEST_F(GuideStateTest, DefaultRequirementHoldsFromTheStart) {
    Build();
    EXPECT_TRUE(GuideRequirement{}.canShow());
}

TEST_F(GuideStateTest, HintElementShowsAndCatchesTapsOnlyWhileItsStageHolds) {
    Build();
    // The unit state is left at its default, which matches the Talking state of fresh units, so
    // only the step decides here.
    Hint().requirement.stageType = Stage::Equal;
    Hint().requirement.step = Step::GetFirstCoin;
    run.RunFrame();
    EXPECT_FLOAT_EQ(HintGroup().alpha, 0.0f);
    EXPECT_FALSE(HintGroup().blocksRaycasts);

    GuideManager::SetCurrentStep(Step::GetFirstCoin);
    // The hint takes up a new step when a frame runs, so each change is followed by one before the
    // group is checked.
    run.RunFrame();
    EXPECT_FLOAT_EQ(HintGroup().alpha, 1.0f);
    EXPECT_TRUE(HintGroup().blocksRaycasts);

    GuideManager::SetCurrentStep(Step::UpgradeFirst);
    run.RunFrame();
    EXPECT_FLOAT_EQ(HintGroup().alpha, 0.0f);
    EXPECT_FALSE(HintGroup().blocksRaycasts);
}

TEST_F(GuideStateTest, HintElementKeepsItsGroupsOwnTapSetting) {
    run.LoadScene("Guide", [](Scene& scene) {
        Scene::BuildScope build(scene);
        GameObject& hint = scene.CreateGameObject("Hint");
        // Added before the controller, so that the controller finds a group with taps already off.
        // Showing the hint may raise alpha to 1 but must not turn the taps on.
        hint.AddComponent<CanvasGroup>().blocksRaycasts = false;  // a hint that never takes taps
        hint.AddComponent<GuideUIUnitController>();
    });
    // This scene has no tutorial manager, so the default requirement must hold without one.
    run.RunFrames(2);
    EXPECT_FLOAT_EQ(HintGroup().alpha, 1.0f);
    EXPECT_FALSE(HintGroup().blocksRaycasts);
}

}  // namespace
