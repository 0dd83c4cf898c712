/*
 * Checks the nine-field farm at the level of its field units: their panes, animals, colours,
 * visibility and production speed. A test first calls Build() from the FarmTest fixture, then
 * opens fields, moves coins or advances simulated time, and reads the result from the group, the
 * units and the scene objects. Hooks and coins are static state shared with the economy code, so a
 * hook has to be set before Build() and cleared after it.
 */
#include "FarmTestSupport.h"
#include "economy/EconomyHooks.h"
#include "economy/FieldPaneView.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/world/Animator.h"
#include "world/AnimalInfo.h"

namespace {

// A pane as the screens will make one: remembers its index and refreshes.
class RecordingPane : public FieldPaneView {
public:
    // No field has index -1, so a pane that never receives SetID fails the index check, even for
    // field 0.
    int id = -1;
    int reflashes = 0;
    void Reflash() override { ++reflashes; }
    void SetID(int value) override { id = value; }
};

}  // namespace

TEST_F(FarmTest, NineFieldsWithTheirIdsAndPanesInReverseOrder) {
    GameObject* panes = nullptr;
    // The shared parent is made on the first call, so the panes are siblings and their order can
    // be compared.
    EconomyHooks::createFieldPane = [&](FieldUnit&) -> FieldPaneView* {
        if (panes == nullptr) {
            panes = &run.scene().CreateGameObject("Panes");
        }
        return &run.scene()
                    .CreateGameObject("Pane", &panes->transform())
                    .AddComponent<RecordingPane>();
    };
    Build();
    // The lambda refers to locals of this test and the hook is static, so it must not outlive them
    // or reach another test's Build().
    EconomyHooks::createFieldPane = nullptr;
    ASSERT_EQ(Group().unitList.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(Field(i).ID, i);
        EXPECT_EQ(Unit(i).fieldData, &Field(i));
        auto* pane = static_cast<RecordingPane*>(Unit(i).paneUnit.Get());
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(pane->id, i);
        EXPECT_EQ(pane->transform().GetSiblingIndex(), 8 - i);  // the ninth pane stands first
    }
    Group().ReflashAll();
    EXPECT_EQ(static_cast<RecordingPane*>(Unit(3).paneUnit.Get())->reflashes, 1);
}

TEST_F(FarmTest, FieldsWorkWithoutPanes) {
    Build();
    EXPECT_FALSE(Unit(0).paneUnit);
    Unit(0).SetOpen();
    Group().ReflashAll();
    // One 12 s period of field 0 plus a second to spare.
    run.RunSeconds(13.0);
    EXPECT_TRUE(Field(0).haveCoin());
}

TEST_F(FarmTest, ALockedFieldTurnsWhiteTheMomentItIsAffordable) {
    Build();
    FieldUnit& field = Unit(1);  // unlock price 1000
    // 999 is one coin short of the price. The next coin reaches 1000 exactly, so an amount equal
    // to the price counts as affordable, and the colour has to follow without a call to
    // ReflashAll().
    PlayerDataManager::SetPlayerCoins("999");
    EXPECT_EQ(field.surfaceColor, field.lockColor);
    PlayerDataManager::AddCoin("1");
    EXPECT_EQ(field.surfaceColor, glm::vec4(1.0f));
    EXPECT_EQ(Unit(0).surfaceColor, glm::vec4(1.0f));  // free field: affordable from the start
}

TEST_F(FarmTest, UnlockingPutsTheFieldsAnimalOnEverySpot) {
    Build();
    EXPECT_TRUE(Unit(2).animalList.empty());
    Unit(2).SetOpen();
    EXPECT_TRUE(Field(2).IsOpen());
    ASSERT_EQ(Unit(2).animalList.size(), 3u);
    for (const Ref<AnimalUnit>& animal : Unit(2).animalList) {
        ASSERT_TRUE(animal);
        EXPECT_EQ(animal->animalInfo()->animalName, "小猪");
    }
}

TEST_F(FarmTest, CollectingMakesEveryAnimalJumpOnceAndHop) {
    Build();
    Unit(0).SetOpen();
    // Just past the 12 s period, so there is a coin to collect.
    run.RunSeconds(12.1);
    Unit(0).GetCoin();
    for (const Ref<AnimalUnit>& animal : Unit(0).animalList) {
        EXPECT_EQ(animal->animator()->GetInteger("animation"), 3);
        EXPECT_TRUE(animal->isJumping());
    }
    run.RunSeconds(0.15);
    const Ref<AnimalUnit>& first = Unit(0).animalList.front();
    EXPECT_GT(first->transform().localPosition().y, 0.5f);  // in the air
    // 0.6 s after the collection the jump must be over, with the animation back at 0 and the
    // position exactly at its start, so that repeated jumps cannot drift.
    run.RunSeconds(0.45);
    for (const Ref<AnimalUnit>& animal : Unit(0).animalList) {
        EXPECT_EQ(animal->animator()->GetInteger("animation"), 0);
        EXPECT_FALSE(animal->isJumping());
        EXPECT_EQ(animal->transform().localPosition(), animal->startPosition());
    }
}

TEST_F(FarmTest, UpgradeModeHidesOpenFieldsOnly) {
    Build();
    Unit(0).SetOpen();
    Group().isUpdateMode = true;
    Group().ReflashAll();
    EXPECT_FALSE(Unit(0).gameObject().activeSelf());
    EXPECT_TRUE(Unit(1).gameObject().activeSelf());
    Group().isUpdateMode = false;
    // No ReflashAll() stands between clearing the flag and the check, so choosing an upgrade type
    // has to refresh the fields itself.
    Group().SelectUpgradeType(FieldGroupManager::UpdateType::Max);
    EXPECT_TRUE(Unit(0).gameObject().activeSelf());
    EXPECT_EQ(Group().updateType, FieldGroupManager::UpdateType::Max);
}

TEST_F(FarmTest, TotalSpeedCountsOnlyAutomaticFields) {
    Build();
    EXPECT_EQ(Group().produceSpeedStringNumber(), "0");
    Unit(0).SetOpen();
    Unit(1).SetOpen();
    Field(0).SetSeedCount(24);  // 120 coins a 12 s period
    BuyAutoProduce(0);
    // 120 coins / 12 s = 10 a second. Field 1 is open too, but without auto production it adds
    // nothing.
    EXPECT_EQ(Group().produceSpeedStringNumber(), "10");
    EXPECT_EQ(Group().produceSpeedMarkNumber(), "10");
}

TEST_F(FarmTest, AnimalActionsReachEveryField) {
    Build();
    Unit(0).SetOpen();
    Unit(1).SetOpen();
    Group().AnimalDoAction(AnimalUnit::AnimationType::Jump);
    // Only the opened fields are looked at, since a locked one holds no animals to act.
    for (int f : {0, 1}) {
        for (const Ref<AnimalUnit>& animal : Unit(f).animalList) {
            EXPECT_EQ(animal->animator()->GetInteger("animation"), 3);
        }
    }
}
