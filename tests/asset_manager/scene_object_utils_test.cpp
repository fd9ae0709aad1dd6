/*
 * Checks the scene helpers on a live engine runtime, by the object tree they leave behind. The
 * click tests use a small button type whose event records which listeners ran and in what order.
 * The others create objects, call one helper and read back parents, scales, child counts or world
 * poses. Destruction is deferred, so the tests that count children after a removal run a frame
 * through the driver first.
 */
#include "asset_manager/scene_object_utils.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/frame_driver.h"
#include "engine/scene/object_handle.h"
#include "engine/scene/runtime.h"

namespace {

// The shape of a toolkit button's click event: listeners from the layout, and those code added.
class TestClickEvent {
public:
    // Survives RemoveAllListeners, which clears only the added list, and runs first in Invoke.
    // That is how a test can tell listeners from the layout apart from those set in code.
    std::vector<std::function<void()>> LayoutListeners;
    void AddListener(std::function<void()> action) { _added.push_back(std::move(action)); }
    void RemoveAllListeners() { _added.clear(); }
    void Invoke() const {
        for (const auto& listener : LayoutListeners) {
            listener();
        }
        for (const auto& listener : _added) {
            listener();
        }
    }

private:
    std::vector<std::function<void()>> _added;
};

// The helpers reach the event through OnClick(). They must be generic over the button type, since
// this one exists only in this test.
struct TestButton {
    TestClickEvent& OnClick() { return click; }
    TestClickEvent click;
};

class Marker : public Engine::Component {};

class SceneObjectUtilsTest : public ::testing::Test {
protected:
    Engine::Runtime runtime;
    Engine::FrameDriver driver{runtime};
};

TEST_F(SceneObjectUtilsTest, ACodeListenerReplacesTheEarlierOnesAndLeavesTheLayoutsAlone) {
    std::vector<std::string> heard;
    TestButton button;
    button.click.LayoutListeners.push_back([&] { heard.push_back("layout"); });
    Utils::SceneObjectUtils::SetOnClickListener(button, [&] { heard.push_back("first"); });
    // Replaces "first" rather than joining it, so one Invoke records "layout" and then "second".
    Utils::SceneObjectUtils::SetOnClickListener(button, [&] { heard.push_back("second"); });
    button.click.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"layout", "second"}));

    heard.clear();
    Utils::SceneObjectUtils::RemoveOnClickListener(button);
    button.click.Invoke();
    EXPECT_EQ(heard, std::vector<std::string>{"layout"});
}

TEST_F(SceneObjectUtilsTest, AnInstanceComesUnderItsParentAtUnitScale) {
    const Engine::Template bigTemplate("Big", [](Engine::Transform* parent) {
        Engine::GameObject* root = Engine::GameObject::Create("Big", parent);
        // The template gives its root a scale of 4, so the unit scale expected below can only come
        // from the helper resetting it.
        root->GetTransform()->SetLocalScale(glm::vec3(4.0f));
        root->AddComponent<Marker>();
        return root;
    });
    Engine::Transform* parent = Engine::GameObject::Create("Parent")->GetTransform();
    Marker* marker = Utils::SceneObjectUtils::InstantiateTemplate<Marker>(parent, bigTemplate);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetTransform()->Parent(), parent);
    EXPECT_EQ(marker->GetTransform()->LocalScale(), glm::vec3(1.0f));
}

TEST_F(SceneObjectUtilsTest, ATemplateWithoutTheAskedComponentFailsAndLeavesNoCopy) {
    const Engine::Template bare(
        "Bare", [](Engine::Transform* parent) { return Engine::GameObject::Create("Bare", parent); });
    Engine::Transform* parent = Engine::GameObject::Create("Parent")->GetTransform();
    EXPECT_THROW(Utils::SceneObjectUtils::InstantiateTemplate<Marker>(parent, bare), std::invalid_argument);
    // The rejected copy may stay under the parent until the frame ends, so the count is read only
    // after one has run.
    driver.RunFrame(0.1);
    EXPECT_EQ(parent->ChildCount(), 0);
}

TEST_F(SceneObjectUtilsTest, DestroyingChildrenTakesEveryDirectChildAtTheEndOfTheFrame) {
    Engine::Transform* parent = Engine::GameObject::Create("Parent")->GetTransform();
    for (const char* name : {"a", "b", "c"}) {
        // The inner Create makes the direct child and the outer one a grandchild of the same name.
        // ChildCount is then 3, not 6.
        Engine::GameObject::Create(name, Engine::GameObject::Create(name, parent)->GetTransform());
    }
    // Shows that the parent itself outlived the frame before its raw pointer is used again.
    const Engine::ObjectHandle<Engine::GameObject> parentHandle(parent->GetGameObject());
    Utils::SceneObjectUtils::DestroyChildren(parent);
    EXPECT_EQ(parent->ChildCount(), 3);
    driver.RunFrame(0.1);
    ASSERT_TRUE(parentHandle.IsAlive());
    EXPECT_EQ(parent->ChildCount(), 0);
}

TEST_F(SceneObjectUtilsTest, CopyingAPoseCopiesWorldValuesUnderDifferentParents) {
    Engine::Transform* turned = Engine::GameObject::Create("Turned")->GetTransform();
    turned->SetPosition(glm::vec3(10.0f, 0.0f, 0.0f));
    turned->SetEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));
    Engine::Transform* source = Engine::GameObject::Create("Source", turned)->GetTransform();
    // With the parent turned 90 degrees, this offset of 5 along local z lies along world x, 5
    // units from the parent's x of 10. Local and world positions therefore differ clearly.
    source->SetLocalPosition(glm::vec3(0.0f, 0.0f, 5.0f));
    Engine::Transform* target = Engine::GameObject::Create("Target")->GetTransform();

    Utils::SceneObjectUtils::CopyPositionAndRotation(target, source);
    const glm::vec3 position = target->Position();
    EXPECT_NEAR(position.x, source->Position().x, 1e-4f);
    EXPECT_NEAR(position.z, source->Position().z, 1e-4f);
    EXPECT_NEAR(glm::dot(target->Forward(), source->Forward()), 1.0f, 1e-5f);
    EXPECT_GT(glm::length(position - source->LocalPosition()), 1.0f) << "world values, not local ones";
}

}  // namespace
