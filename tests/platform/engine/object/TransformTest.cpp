/*
 * Checks child order, the step from local values to world placement and back, reparenting, Euler
 * angle conversion and rotation. The placement tests build a parent and child, set local or world
 * values and compare the derived ones within a tolerance, because turning by degrees leaves small
 * float errors. No frame is run anywhere: a change to a transform must show in the very next read,
 * also in its children.
 */
#include <glm/gtc/epsilon.hpp>

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/LogCapture.h"

namespace {

::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected) {
    // The tolerance is absolute and applies to each component, so a single axis that is off by
    // more than 0.0001 fails the whole comparison, however large the values are.
    if (glm::all(glm::epsilonEqual(actual, expected, 1e-4f))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

}  // namespace

TEST_F(EngineTest, ChildrenKeepTheirOrderAndSiblingIndicesCanBeChanged) {
    GameObject& parent = scene.CreateGameObject("p");
    Transform& p = parent.transform();
    for (const char* name : {"a", "b", "c"}) {
        scene.CreateGameObject(name, &p);
    }
    // Reads the children anew on each call, so one lambda serves before and after every move.
    auto names = [&] {
        std::string s;
        for (int i = 0; i < p.childCount(); ++i) {
            s += p.GetChild(i).gameObject().name();
        }
        return s;
    };
    EXPECT_EQ(names(), "abc");
    p.GetChild(2).SetAsFirstSibling();
    EXPECT_EQ(names(), "cab");
    // c is at index 0 here. 99 becomes the last place, 2, and a and b move up: cab turns into abc.
    p.GetChild(0).SetSiblingIndex(99);  // clamped
    EXPECT_EQ(names(), "abc");
    EXPECT_EQ(p.Find("b")->GetSiblingIndex(), 1);
    EXPECT_EQ(p.Find("zz"), nullptr);

    // As the field group does: each pane moved to the first place in turn ends reversed.
    std::vector<Transform*> panes = {&p.GetChild(0), &p.GetChild(1), &p.GetChild(2)};
    // The pointers were collected before the first move because indices shift with each one.
    // Moving a leaves abc, moving b gives bac and moving c gives cba.
    for (Transform* pane : panes) {
        pane->SetAsFirstSibling();
    }
    EXPECT_EQ(names(), "cba");
}

TEST_F(EngineTest, WorldPlacementComposesParentPositionRotationAndScale) {
    Transform& parent = scene.CreateGameObject("p").transform();
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});  // +z turns to +x
    parent.SetLocalScale({2, 2, 2});
    Transform& child = scene.CreateGameObject("c", &parent).transform();
    child.SetLocalPosition({0, 0, 1});

    // Scale comes first, then rotation, then position: (0, 0, 1) becomes (0, 0, 2), turns to (2,
    // 0, 0) and moves to (12, 0, 0).
    EXPECT_TRUE(Near(child.position(), {12, 0, 0}));
    EXPECT_TRUE(Near(parent.TransformPoint({0, 0, 1}), {12, 0, 0}));
    EXPECT_TRUE(Near(parent.InverseTransformPoint({12, 0, 0}), {0, 0, 1}));
    EXPECT_TRUE(Near(child.forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(child.lossyScale(), {2, 2, 2}));

    child.SetPosition({10, 4, 0});
    // The same steps undone in reverse: (10, 4, 0) less the parent's position is (0, 4, 0), the
    // turn about y leaves it alone, and halving gives (0, 2, 0).
    EXPECT_TRUE(Near(child.localPosition(), {0, 2, 0}));

    // A change of the parent reaches the cached world placement of the child.
    parent.SetLocalPosition({0, 0, 0});
    // The local (0, 2, 0) is doubled and added to the parent's new origin. A stale cache would
    // still give (10, 4, 0).
    EXPECT_TRUE(Near(child.position(), {0, 4, 0}));
}

TEST_F(EngineTest, SetParentKeepsWorldPlacementOrLocalValuesAsAsked) {
    Transform& parent = scene.CreateGameObject("p").transform();
    parent.SetLocalPosition({5, 0, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 2});
    Transform& a = scene.CreateGameObject("a").transform();
    a.SetLocalPosition({1, 2, 3});
    a.SetLocalEulerAngles({0, 30, 0});
    // Taken before the parent changes, as the value to compare with afterwards.
    const glm::quat worldRotation = a.rotation();

    a.SetParent(&parent, true);
    EXPECT_TRUE(Near(a.position(), {1, 2, 3}));
    // Compares the components directly, so the sign must be kept as well: q and -q are the same
    // rotation but would lie 2 apart here.
    EXPECT_LT(
        glm::length(glm::vec4(a.rotation().x - worldRotation.x, a.rotation().y - worldRotation.y,
                              a.rotation().z - worldRotation.z, a.rotation().w - worldRotation.w)),
        1e-4f);
    EXPECT_TRUE(Near(a.lossyScale(), {1, 1, 1}));
    // The parent doubles everything, so the local scale must halve to keep the world scale at 1.
    EXPECT_TRUE(Near(a.localScale(), {0.5f, 0.5f, 0.5f}));

    Transform& b = scene.CreateGameObject("b").transform();
    b.SetLocalPosition({1, 0, 0});
    b.SetParent(&parent, false);
    EXPECT_TRUE(Near(b.localPosition(), {1, 0, 0}));
    // The local values are kept, so the object jumps: (1, 0, 0) doubles to (2, 0, 0), turns about
    // z to (0, 2, 0) and moves to (5, 2, 0).
    EXPECT_TRUE(Near(b.position(), {5, 2, 0}));
}

TEST_F(EngineTest, EulerAnglesRoundTripInZxyOrder) {
    struct Case {
        glm::vec3 degrees;
    };
    // x at 89 and at 271, which equals -89, lies one degree from where the y and z turns share an
    // axis and can no longer be told apart.
    const Case cases[] = {{{0, 0, 0}},    {{30, 0, 0}},    {{0, 45, 0}},  {{0, 0, 60}},
                          {{10, 20, 30}}, {{350, 200, 5}}, {{89, 10, 0}}, {{271, 0, 0}}};
    for (const Case& c : cases) {
        const glm::quat q = Transform::EulerToQuaternion(c.degrees);
        const glm::vec3 back = Transform::QuaternionToEuler(q);
        // A quaternion and its negation are the same rotation, so the dot product below is taken
        // without its sign; 1 means equal.
        const glm::quat again = Transform::EulerToQuaternion(back);
        // The angles may come back in another equivalent form; the rotation must be the same.
        EXPECT_GT(std::abs(glm::dot(q, again)), 0.9999f)
            << c.degrees.x << " " << c.degrees.y << " " << c.degrees.z;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    // z is applied first, then x: the x axis turns to y about z, then y to z about x.
    const glm::quat q = Transform::EulerToQuaternion({90, 0, 90});
    EXPECT_TRUE(Near(q * glm::vec3(1, 0, 0), {0, 0, 1}));
    // The input of -90 wraps into the range from 0 to below 360. At exactly this x, y and z can't
    // be separated, and the expected answer has 0 for both.
    EXPECT_TRUE(
        Near(Transform::QuaternionToEuler(Transform::EulerToQuaternion({-90, 0, 0})), {270, 0, 0}));
}

TEST_F(EngineTest, ParentingIntoOwnDescendantIsRefused) {
    LogCapture log;
    Transform& a = scene.CreateGameObject("a").transform();
    Transform& b = scene.CreateGameObject("b", &a).transform();
    // Accepting this would close a loop, and a walk up the parents would never reach a root.
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    // An object under itself is the shortest such loop and is refused in the same way.
    a.SetParent(&a);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "descendant"));
    EXPECT_TRUE(b.IsChildOf(a));
    EXPECT_FALSE(a.IsChildOf(b));
    EXPECT_EQ(&b.root(), &a);
}

TEST_F(EngineTest, RotateTurnsAboutOwnAxes) {
    Transform& t = scene.CreateGameObject("spinner").transform();
    for (int i = 0; i < 4; ++i) {
        t.Rotate({0, 0, 22.5f});
    }
    // Four turns of 22.5 degrees add up to 90 about z, which carries the x axis onto y.
    EXPECT_TRUE(Near(t.localEulerAngles(), {0, 0, 90}));
    EXPECT_TRUE(Near(t.right(), {0, 1, 0}));
}
