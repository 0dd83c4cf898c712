/*
 * Checks that ListedComponent keeps a list of the live components of one type. Adding a Label to
 * an active object puts it at the end of Label::All(), and destroying its object takes it out
 * again. Numbers copies the list's numbers, so order and membership are compared in one step.
 */
#include <gtest/gtest.h>

#include "core/ListedComponent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/object/GameObject.h"

namespace {

class Label : public ListedComponent<Label> {
public:
    explicit Label(int n = 0) : number(n) {}
    int number;
};

std::vector<int> Numbers() {
    std::vector<int> out;
    for (Label* l : Label::All()) {
        out.push_back(l->number);
    }
    return out;
}

}  // namespace

TEST(ListedComponent, KeepsLiveInstancesInCreationOrder) {
    Engine engine;
    Scene& scene = engine.scene();
    EXPECT_TRUE(Label::All().empty());  // made on first use
    GameObject& a = scene.CreateGameObject("a");
    a.AddComponent<Label>(1);
    GameObject& b = scene.CreateGameObject("b");
    b.AddComponent<Label>(2);
    scene.CreateGameObject("c").AddComponent<Label>(3);
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 2, 3}));

    const std::vector<Label*>& list = Label::All();
    scene.Destroy(b);
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 2, 3}));  // gone at the end of the frame
    engine.RunFrame(0.016);
    // Taking out 2 keeps the order of the rest, and the label made next goes to the end, not into
    // the gap.
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 3}));
    scene.CreateGameObject("d").AddComponent<Label>(4);
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 3, 4}));

    // No frame runs after this call, so with true the labels have to leave the list at once.
    scene.DestroyAll(true);
    EXPECT_TRUE(Label::All().empty());
    EXPECT_EQ(&list, &Label::All());  // an emptied list is still the same list
    scene.CreateGameObject("e").AddComponent<Label>(5);
    EXPECT_EQ(Numbers(), (std::vector<int>{5}));
}

TEST(ListedComponent, AnInstanceOnAnInactiveObjectJoinsWhenActivated) {
    Engine engine;
    GameObject& go = engine.scene().CreateGameObject("hidden");
    go.SetActive(false);
    go.AddComponent<Label>(9);
    // The list is reached without naming an engine. When the test above ran first in this process,
    // its label 5 must have left with its engine for this to hold.
    EXPECT_TRUE(Label::All().empty());
    go.SetActive(true);
    EXPECT_EQ(Numbers(), (std::vector<int>{9}));
}
