/*
 * Feeds a popup parent with ready-made popups and templates, starts it, and checks through the
 * manager and the provider what it registered, logged and handed out. Popups and templates go in
 * before StartParent, because the registered set is examined right after it. The provider's active
 * manager and active parent are shared static state, so the tests also follow that state when
 * either side is destroyed. The last test uses a runtime of its own and reaches the same popups
 * through a presentation context.
 */
#include <gtest/gtest.h>

#include "popup_fixture.h"
#include "support/captured_log.h"
#include "ui/popups/popup_not_found_error.h"

namespace PopupTests {
namespace {

using Corvane::PopupController::PopupManager;
using Corvane::PopupController::PopupManagerProvider;
using Corvane::PopupController::PopupParentBehaviour;

class PopupParentTest : public PopupFixture {
protected:
    void AddRewardTemplate(bool withRect) {
        // Both lambdas capture the flag by value, because the object is built on the first
        // request, long after this method has returned.
        pendingTemplates.push_back([withRect](PopupParentBehaviour& p) {
            p.AddTemplate<RewardPopup>(Engine::Template("RewardWindow", [withRect](Engine::Transform* at) {
                // The root's name differs from the template's, so a test can tell from the
                // object's name whether the parent renamed it.
                Engine::GameObject* object = BuildPopupObject(at, "RewardRoot", withRect);
                object->AddComponent<RewardPopup>();
                return object;
            }));
        });
    }
};

TEST_F(PopupParentTest, ATemplateIsBuiltInactiveOnFirstRequestAndReusedAfter) {
    TrainPopup* train = AddPopup<TrainPopup>("Train");
    AddRewardTemplate(true);
    StartParent();
    // Only Train counts so far; the queued template has not been built yet.
    ASSERT_EQ(parent->PopupControllers.size(), 1u);

    // Asking for visibility is enough to build the template, which takes the list from 1 to 2
    // controllers. The answer is still false because the popup starts inactive.
    EXPECT_FALSE(manager.IsVisible<RewardPopup>());
    ASSERT_EQ(parent->PopupControllers.size(), 2u);
    auto* reward = dynamic_cast<RewardPopup*>(parent->PopupControllers[1]);
    ASSERT_NE(reward, nullptr);
    EXPECT_FALSE(reward->GetGameObject()->ActiveSelf());
    EXPECT_EQ(reward->GetGameObject()->Name(), "RewardWindow");
    EXPECT_EQ(reward->GetTransform()->Parent(), parentObject->GetTransform());

    manager.Open<TrainPopup>();
    // Opening by type and by name must both return the instance built above; a second build would
    // raise the count to 3.
    EXPECT_EQ(manager.Open<RewardPopup>(), reward);
    EXPECT_EQ(manager.Open("RewardPopup"), reward);
    EXPECT_EQ(parent->PopupControllers.size(), 2u);
    EXPECT_EQ(manager.GetActualInstance(), reward);
    EXPECT_GT(Index(reward), Index(train));
}

TEST_F(PopupParentTest, ATemplateWithoutARectangleIsReportedButStillServes) {
    // Capturing starts before the parent does, so the single expected error covers both the start
    // and the first open.
    CapturedLog log;
    AddRewardTemplate(false);
    StartParent();
    RewardPopup* reward = manager.Open<RewardPopup>();
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(reward->IsVisible());
    const auto errors = log.Of(Engine::LogType::Error);
    // A fatal assertion, because errors[0] is read next and an empty list would be indexed out of
    // range.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("RewardWindow"), std::string::npos);
    EXPECT_EQ(reward->GetGameObject()->Name(), "RewardRoot");  // keeps its own
}

TEST_F(PopupParentTest, AnEmptyParentIsReportedAndStillRegisters) {
    CapturedLog log;
    StartParent();
    EXPECT_EQ(log.Of(Engine::LogType::Error).size(), 1u);
    EXPECT_EQ(PopupManagerProvider::ActiveBehaviour(), parent);
    EXPECT_EQ(manager.PopupParent(), parent);
    // Only the lookup of a popup fails; the registrations checked above hold without any popup.
    EXPECT_THROW(manager.Get<TrainPopup>(), Corvane::PopupController::PopupNotFoundError);
}

TEST_F(PopupParentTest, ParentAndManagerFindEachOtherInEitherOrder) {
    AddPopup<TrainPopup>("Train");
    {
        // A manager made after the parent receives it.
        StartParent();
        // This manager replaces the fixture's as the active one for the length of the block. When
        // it goes, the provider ends up with no active manager and does not fall back to the
        // fixture's.
        PopupManager later;
        EXPECT_EQ(PopupManagerProvider::ActiveManager(), &later);
        EXPECT_EQ(later.PopupParent(), parent);
    }
    // The manager that went away is forgotten; a parent arriving now gets a manager of its own.
    EXPECT_EQ(PopupManagerProvider::ActiveManager(), nullptr);
    Engine::GameObject* reloaded = Engine::GameObject::Create("Popups2");
    // Kept inactive while the component is added, so the parent starts up only at SetActive(true),
    // inside the log capture.
    reloaded->SetActive(false);
    auto* secondParent = reloaded->AddComponent<PopupParentBehaviour>();
    {
        CapturedLog quiet;  // an empty parent logs an error
        reloaded->SetActive(true);
    }
    ASSERT_NE(PopupManagerProvider::ActiveManager(), nullptr);
    EXPECT_EQ(PopupManagerProvider::ActiveManager()->PopupParent(), secondParent);
    EXPECT_EQ(PopupManagerProvider::ActiveBehaviour(), secondParent);

    // A parent that is destroyed is no longer handed out.
    Engine::Object::Destroy(reloaded);
    driver.RunFrame();
    EXPECT_EQ(PopupManagerProvider::ActiveBehaviour(), nullptr);
    // The manager made for the second parent outlives it, and without a parent CloseAll throws
    // instead of doing nothing.
    EXPECT_THROW(PopupManagerProvider::ActiveManager()->CloseAll(), std::logic_error);
}

}  // namespace
}  // namespace PopupTests

namespace PopupTests {
namespace {

TEST(PresentationPopupsTest, ThePresentationContextOwnsTheActiveManagerAndClosesEverythingOnDispose) {
    // Declared before the context, so it is destroyed after it.
    Engine::Runtime runtime;
    Game::Presentation::PresentationContext presentation;
    EXPECT_EQ(Corvane::PopupController::PopupManagerProvider::ActiveManager(), &presentation.PopupManager());

    // No interface scene: closing everything fails inside, and disposing still completes.
    EXPECT_NO_THROW(presentation.Dispose());

    Engine::GameObject* parentObject = Engine::GameObject::Create("Popups");
    Engine::GameObject* popupObject = Engine::GameObject::Create("Plain", parentObject->GetTransform());
    auto* popup = popupObject->AddComponent<PlainPopup>();
    // The popup is already a child when the parent component is added and activated, so the parent
    // can find it at start-up.
    parentObject->SetActive(false);
    parentObject->AddComponent<Corvane::PopupController::PopupParentBehaviour>();
    parentObject->SetActive(true);
    // No Open call was made: the popup shows once its parent is active, which gives the second
    // Dispose something to close.
    ASSERT_TRUE(popup->IsVisible());
    presentation.Dispose();
    // No frame runs after Dispose, so the check is that closing has begun, not that it has
    // finished.
    EXPECT_TRUE(popup->IsClosing());
}

}  // namespace
}  // namespace PopupTests
