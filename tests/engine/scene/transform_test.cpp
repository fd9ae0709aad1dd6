/*
 * Checks how positions, rotations, scales, parent links, sibling order and component activity
 * behave when objects sit under one another. Most tests build a small tree with
 * GameObject::Create, change it through Transform, and compare the results with values worked out
 * by hand. MakeParent supplies a parent that moves, turns and scales at once, so a step left out
 * or taken in the wrong order shows in the numbers. The last test watches the fixture's journal
 * instead, because there the effect is a callback on a component and not a number.
 */
#include "engine/scene/transform.h"

#include <gtest/gtest.h>

#include "engine/scene/math.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine_fixture.h"

using Engine::GameObject;
using Engine::Transform;
namespace Math = Engine::Math;

namespace {

// Absolute and per component. Rotations go through sines and square roots, so exact equality would
// fail on rounding alone.
constexpr float kTolerance = 1e-4f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// Reads the order through ChildCount and GetChild, so comparing the result checks both the indices
// and the number of children.
std::vector<std::string> ChildNames(const Transform* parent) {
    std::vector<std::string> names;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        names.push_back(parent->GetChild(i)->GetGameObject()->Name());
    }
    return names;
}

class TransformTest : public EngineTest {
protected:
    // A parent at (1, 0, 0), turned 90 degrees to the right, scaled by 2.
    Transform* MakeParent() {
        // Scale, then turn, then move: the local point (0, 0, 1) becomes (0, 0, 2), then (2, 0,
        // 0), then (3, 0, 0). The tests below rely on these numbers.
        Transform* parent = GameObject::Create("parent")->GetTransform();
        parent->SetLocalPosition({1, 0, 0});
        parent->SetLocalRotation(Math::Euler(0, 90, 0));
        parent->SetLocalScale(glm::vec3(2.0f));
        return parent;
    }
};

TEST_F(TransformTest, WorldValuesComeThroughTheParentChain) {
    Transform* parent = MakeParent();
    Transform* child = GameObject::Create("child", parent)->GetTransform();
    child->SetLocalPosition({0, 0, 1});

    ExpectNear(child->Position(), {3, 0, 0});
    ExpectNear(child->Forward(), {1, 0, 0});
    ExpectNear(child->Right(), {0, 0, -1});
    ExpectNear(child->LossyScale(), glm::vec3(2.0f));
    ExpectNear(parent->TransformPoint({0, 1, 1}), {3, 2, 0});
    ExpectNear(parent->InverseTransformPoint({3, 2, 0}), {0, 1, 1});
    // A direction only turns: its length stays 1 in spite of the parent's scale of 2.
    ExpectNear(parent->TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent->InverseTransformDirection({1, 0, 0}), {0, 0, 1});
    // A vector also stretches with the scale, and ignores the position.
    ExpectNear(parent->TransformVector({0, 0, 1}), {2, 0, 0});
    ExpectNear(parent->InverseTransformVector({2, 0, 0}), {0, 0, 1});
    // A vector with three different components catches swapped axes or signs that the single-axis
    // checks would let through.
    ExpectNear(parent->InverseTransformVector(parent->TransformVector({0.5f, -1, 3})), {0.5f, -1, 3});
    ExpectNear(glm::vec3(child->LocalToWorldMatrix() * glm::vec4(0, 0, 0, 1)), child->Position());

    // Setting a world value must be undone through the parent: (1, 4, 0) less (1, 0, 0) is (0, 4,
    // 0), which the turn leaves alone and the scale halves to (0, 2, 0).
    child->SetPosition({1, 4, 0});
    ExpectNear(child->LocalPosition(), {0, 2, 0});
    child->SetRotation(Math::Euler(0, 0, 0));
    ExpectNear(child->Forward(), {0, 0, 1});
    ExpectNear(child->EulerAngles(), {0, 0, 0});
}

// The object starts at (0, 5, 5). Keeping world values leaves it there, facing +z. Keeping local
// values sends it through the parent: scaled to (0, 10, 10), turned to (10, 10, 0), moved to (11,
// 10, 0), now facing +x.
TEST_F(TransformTest, SetParentKeepsWorldOrLocalValues) {
    Transform* parent = MakeParent();
    const struct {
        bool worldPositionStays;
        glm::vec3 position;
        glm::vec3 forward;
    } cases[] = {{true, {0, 5, 5}, {0, 0, 1}}, {false, {11, 10, 0}, {1, 0, 0}}};
    for (const auto& c : cases) {
        Transform* object = GameObject::Create("object")->GetTransform();
        object->SetLocalPosition({0, 5, 5});
        object->SetParent(parent, c.worldPositionStays);
        EXPECT_EQ(object->Parent(), parent);
        ExpectNear(object->Position(), c.position);
        ExpectNear(object->Forward(), c.forward);
        Engine::Object::Destroy(object->GetGameObject());
        Frame();
    }
}

TEST_F(TransformTest, UnparentingMakesARootOfTheSameScene) {
    Transform* parent = MakeParent();
    Transform* child = GameObject::Create("child", parent)->GetTransform();
    child->SetParent(nullptr);
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_EQ(parent->ChildCount(), 0);
    Engine::Scene* scene = Engine::SceneManager::GetActiveScene();
    ASSERT_EQ(scene->RootCount(), 2);
    // The child joins the end of the root list, after the parent, which was the only root before.
    EXPECT_EQ(scene->GetRoot(1), child->GetGameObject());
    EXPECT_EQ(child->GetSiblingIndex(), 1);
}

TEST_F(TransformTest, ObjectCannotGoUnderItself) {
    Transform* parent = GameObject::Create("parent")->GetTransform();
    Transform* child = GameObject::Create("child", parent)->GetTransform();
    EXPECT_THROW(parent->SetParent(child), std::invalid_argument);
    EXPECT_THROW(parent->SetParent(parent), std::invalid_argument);
    // The refused calls must leave the tree as it was, so the old link is checked after both
    // throws.
    EXPECT_EQ(child->Parent(), parent);
    EXPECT_TRUE(child->IsChildOf(parent));
    EXPECT_FALSE(parent->IsChildOf(child));
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    Transform* panel = GameObject::Create("panel")->GetTransform();
    for (const char* name : {"a", "b", "c", "d"}) {
        GameObject::Create(name, panel);
    }
    // Each step starts from the order the step before left, so these calls cannot be rearranged on
    // their own. An index is a place in the finished order: moving "a" from 3 to 1 puts it between
    // "b" and "c".
    panel->GetChild(0)->SetAsLastSibling();
    EXPECT_EQ(ChildNames(panel), (Lines{"b", "c", "d", "a"}));
    panel->GetChild(3)->SetSiblingIndex(1);
    EXPECT_EQ(ChildNames(panel), (Lines{"b", "a", "c", "d"}));
    // An index past the end is clamped to the last place, while GetChild with an index past the
    // end throws.
    panel->GetChild(2)->SetSiblingIndex(99);
    EXPECT_EQ(ChildNames(panel), (Lines{"b", "a", "d", "c"}));
    panel->GetChild(3)->SetAsFirstSibling();
    EXPECT_EQ(ChildNames(panel), (Lines{"c", "b", "a", "d"}));
    EXPECT_EQ(panel->GetChild(2)->GetSiblingIndex(), 2);
    EXPECT_THROW(panel->GetChild(4), std::out_of_range);
}

TEST_F(TransformTest, LookAtTurnsForwardToTheTarget) {
    Transform* camera = GameObject::Create("camera")->GetTransform();
    camera->SetPosition({0, 10, -10});
    camera->LookAt({0, 0, 0});
    ExpectNear(camera->Forward(), glm::normalize(glm::vec3(0, -1, 1)));
    // The target is 10 down and 10 ahead, so the pitch is 45 degrees; looking down is a positive
    // angle about x.
    ExpectNear(camera->EulerAngles(), {45, 0, 0});

    const glm::quat before = camera->Rotation();
    // The direction to its own position has no length and cannot be normalized, so the rotation
    // must stay bit for bit the same.
    camera->LookAt(camera->Position());
    EXPECT_EQ(camera->Rotation(), before) << "no turn towards its own position";
}

TEST_F(TransformTest, ReparentingUnderAnInactiveObjectDisablesTheComponents) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    GameObject* item = GameObject::Create("item");
    AddRecorder(item, "item");
    // Throws away what adding the recorder wrote, so the next Take holds only the effects of the
    // reparenting.
    journal.Take();

    item->GetTransform()->SetParent(hidden->GetTransform());
    EXPECT_EQ(journal.Take(), (Lines{"item.OnDisable"}));
    item->GetTransform()->SetParent(nullptr);
    EXPECT_EQ(journal.Take(), (Lines{"item.OnEnable"}));
}

}  // namespace
