/*
 * Covers a floating message that appears through a static provider, stays opaque for a while and
 * then fades out. The provider holds one active notification and passes each text and duration on
 * to it; the notification activates its object, moves it above its siblings and sets its alpha
 * from the share of its lifetime that has passed. Tests measure from the engine time at which the
 * text was shown, since frames have already run by then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "helpers_fixture.h"
#include "support/captured_log.h"
#include "ui/helpers/floating_notification_text_behaviour.h"
#include "ui/helpers/floating_notification_text_provider.h"

namespace {

// The notification sits among other panels of a canvas, hidden until the first message.
class FloatingNotificationTextTest : public HelpersFixture {
protected:
    // The creation order sets the sibling indices: Hud 0, Notification 1, Popups 2. The
    // notification therefore starts below a sibling, which gives the ordering test something to
    // change.
    FloatingNotificationTextTest() {
        canvas = Engine::GameObject::Create("Canvas");
        Engine::GameObject::Create("Hud", canvas->GetTransform());
        notificationObject = Inactive("Notification", canvas->GetTransform());
        Engine::GameObject::Create("Popups", canvas->GetTransform());
        notification = Add(notificationObject);
    }

    FloatingNotificationTextBehaviour* Add(Engine::GameObject* object) {
        auto* behaviour = object->AddComponent<FloatingNotificationTextBehaviour>();
        behaviour->CanvasGroupComponent = object->AddComponent<Engine::UI::CanvasGroup>();
        behaviour->TextComponent = object->AddComponent<Engine::UI::Text>();
        return behaviour;
    }
    // Needs the canvas group to be assigned, so the test that removes it can't use this.
    float Alpha() const { return notification->CanvasGroupComponent->Alpha(); }

    Engine::GameObject* canvas = nullptr;
    Engine::GameObject* notificationObject = nullptr;
    FloatingNotificationTextBehaviour* notification = nullptr;
};

TEST_F(FloatingNotificationTextTest, StaysOpaqueForThreeQuartersThenFadesOut) {
    Frames(3);
    const double shownAt = Engine::Time::TimeSinceStart();
    FloatingNotificationTextProvider::ShowText("Not enough gems", 2.0f);
    EXPECT_TRUE(notificationObject->ActiveSelf());
    EXPECT_EQ(notification->TextComponent->GetText(), "Not enough gems");
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);

    struct Case {
        double after;
        float alpha;
    };
    // With 2 s in all, the fade starts at 1.5 s and takes the last quarter. At 1.6 s the lifetime
    // is 0.8 and the alpha (1 - 0.8) * 4 = 0.8; at 1.8 s it is 0.4. After the end it stays at 0.
    const Case cases[] = {{0.1, 1.0f}, {1.0, 1.0f}, {1.5, 1.0f}, {1.6, 0.8f},
                          {1.8, 0.4f}, {2.0, 0.0f}, {3.0, 0.0f}};
    for (const Case& c : cases) {
        RunUntil(shownAt + c.after);
        EXPECT_NEAR(Alpha(), c.alpha, 1e-4f) << c.after << " s after showing";
    }
    EXPECT_FLOAT_EQ(notification->NormalizedLifetime(), 1.0f);
    // Over, it stays where it is: active and transparent.
    EXPECT_TRUE(notificationObject->ActiveSelf());
}

TEST_F(FloatingNotificationTextTest, ANewMessageReplacesTheOldOneAndRestartsTheTiming) {
    Frames(1);
    const double shownAt = Engine::Time::TimeSinceStart();
    FloatingNotificationTextProvider::ShowText("First", 2.0f);
    RunUntil(shownAt + 1.8);
    EXPECT_NEAR(Alpha(), 0.4f, 1e-4f);

    FloatingNotificationTextProvider::ShowText("Second", 2.0f);
    EXPECT_EQ(notification->TextComponent->GetText(), "Second");
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    // This is 3.3 s after the first message, whose own 2 s are over. Full alpha here proves that
    // the timing runs from the second one.
    RunUntil(shownAt + 1.8 + 1.5);
    EXPECT_NEAR(Alpha(), 1.0f, 1e-4f);
    RunUntil(shownAt + 1.8 + 2.0);
    EXPECT_NEAR(Alpha(), 0.0f, 1e-4f);
}

TEST_F(FloatingNotificationTextTest, ShowingBringsItOnTopOfItsSiblings) {
    EXPECT_EQ(notificationObject->GetTransform()->GetSiblingIndex(), 1);
    notification->ShowText("Hello", 2.0f);
    // Index 2 is the last of the three siblings, and later siblings are drawn over earlier ones.
    EXPECT_EQ(notificationObject->GetTransform()->GetSiblingIndex(), 2);
}

TEST_F(FloatingNotificationTextTest, AMessageOfNoTimeIsOverAtOnce) {
    Frames(1);
    // Neither duration can be divided into a lifetime share in a useful way, so both must count as
    // finished after one frame.
    for (float duration : {0.0f, -1.0f}) {
        notification->ShowText("Blink", duration);
        Frames(1);
        EXPECT_FLOAT_EQ(Alpha(), 0.0f) << duration;
    }
}

TEST_F(FloatingNotificationTextTest, TheProviderUsesTheLastNotificationMadeAndForgetsADestroyedOne) {
    EXPECT_EQ(FloatingNotificationTextProvider::Active(), notification);
    // The object is inactive while its component is added, yet it takes the slot: registration
    // does not wait for the object to be shown.
    FloatingNotificationTextBehaviour* later = Add(Inactive("Later", canvas->GetTransform()));
    EXPECT_EQ(FloatingNotificationTextProvider::Active(), later);

    FloatingNotificationTextProvider::ShowText("To the later one", 2.0f);
    EXPECT_EQ(later->TextComponent->GetText(), "To the later one");
    EXPECT_EQ(notification->TextComponent->GetText(), "");

    // Destroying one that is not in use leaves the slot alone.
    FloatingNotificationTextProvider::RegisterBehaviour(notification);
    Engine::Object::Destroy(later->GetGameObject());
    Frames(1);
    EXPECT_EQ(FloatingNotificationTextProvider::Active(), notification);

    CapturedLog log;
    Engine::Object::Destroy(notificationObject);
    // Gives the destruction a frame to complete before the slot is read.
    Frames(1);
    EXPECT_EQ(FloatingNotificationTextProvider::Active(), nullptr);
    FloatingNotificationTextProvider::ShowText("Lost", 2.0f);
    // Compares the whole list, so the message must be logged exactly once and with no other error
    // beside it.
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"There is no FloatingNotificationText assigned"}));
}

TEST_F(FloatingNotificationTextTest, MissingPartsAreLeftAlone) {
    notification->CanvasGroupComponent = nullptr;
    notification->TextComponent = nullptr;
    notification->ShowText("Nowhere to write", 2.0f);
    // Runs the per-frame fade as well, which has to cope with the missing canvas group just as
    // showing does with the missing text.
    Frames(3);
    EXPECT_TRUE(notificationObject->ActiveSelf());
}

}  // namespace
