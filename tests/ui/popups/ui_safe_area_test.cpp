/*
 * Checks that a popup marked as safe-area aware gets a component that fits its panel's anchors to
 * the safe part of the screen, while an unmarked one is left alone. The flag is set before Open,
 * since opening is what adds, enables or disables the component. Expected anchors are the edges of
 * the safe rectangle divided by the screen size.
 */
#include "ui/popups/ui_safe_area.h"

#include <gtest/gtest.h>

#include "popup_fixture.h"
#include "support/captured_log.h"

namespace PopupTests {
namespace {

using Game::Behaviour::UI::UISafeArea;

class SafeAreaTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        Engine::Screen::Set(1000, 2000, 96.0f);
        // Vertically the area runs from 100 to 1900 of 2000, which gives anchors 0.05 and 0.95;
        // horizontally it fills the screen, giving 0 and 1.
        Engine::Screen::SetSafeArea(Engine::Rect(0.0f, 100.0f, 1000.0f, 1800.0f));
        train = AddPopup<TrainPopup>("Train");
        StartParent();
    }

    Engine::UI::RectTransform* Panel() const { return train->GetComponent<Engine::UI::RectTransform>(); }

    TrainPopup* train = nullptr;
};

TEST_F(SafeAreaTest, AnAwarePopupFitsItsPanelWhileOpen) {
    CapturedLog log;
    train->SafeAreaAwareness = true;
    manager.Open<TrainPopup>();
    auto* safeArea = train->GetComponent<UISafeArea>();
    ASSERT_NE(safeArea, nullptr);
    EXPECT_EQ(Panel()->AnchorMin(), glm::vec2(0.0f, 0.05f));
    EXPECT_EQ(Panel()->AnchorMax(), glm::vec2(1.0f, 0.95f));
    const auto lines = log.Of(Engine::LogType::Log);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(
        lines.back().find(
            "New safe area applied to Train: x=0, y=100, w=1000, h=1800 on full extents w=1000, h=2000"),
        std::string::npos);

    // Switched off, the panel takes the whole screen; switched on again, the real safe area returns.
    train->SafeAreaAwareness = false;
    manager.Open<TrainPopup>();
    // The component is disabled, not removed, so switching awareness on again reuses it and the
    // count at the end stays 1.
    EXPECT_FALSE(safeArea->Enabled());
    EXPECT_EQ(Panel()->AnchorMin(), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(Panel()->AnchorMax(), glm::vec2(1.0f, 1.0f));

    // Changed while the component is disabled, so the next open must read it afresh: 50/1000 =
    // 0.05 and 950/1000 = 0.95.
    Engine::Screen::SetSafeArea(Engine::Rect(50.0f, 0.0f, 900.0f, 2000.0f));
    train->SafeAreaAwareness = true;
    manager.Open<TrainPopup>();
    EXPECT_TRUE(safeArea->Enabled());
    EXPECT_EQ(Panel()->AnchorMin(), glm::vec2(0.05f, 0.0f));
    EXPECT_EQ(Panel()->AnchorMax(), glm::vec2(0.95f, 1.0f));
    EXPECT_EQ(train->GetGameObject()->GetComponents<UISafeArea>().size(), 1u);
}

TEST_F(SafeAreaTest, AnUnawarePopupGetsNoSafeArea) {
    manager.Open<TrainPopup>();
    EXPECT_EQ(train->GetComponent<UISafeArea>(), nullptr);
    EXPECT_EQ(Panel()->AnchorMin(), glm::vec2(0.5f, 0.5f));
}

TEST_F(SafeAreaTest, TheSafeAreaIsReadOnEnableNotEveryFrame) {
    train->SafeAreaAwareness = true;
    manager.Open<TrainPopup>();
    Engine::Screen::SetSafeArea(Engine::Rect(0.0f, 0.0f, 500.0f, 500.0f));
    Seconds(0.2);
    EXPECT_EQ(Panel()->AnchorMax(), glm::vec2(1.0f, 0.95f));
    // An explicit apply reads the screen again: 500/1000 = 0.5 and 500/2000 = 0.25.
    train->GetComponent<UISafeArea>()->ApplyInEditor();
    EXPECT_EQ(Panel()->AnchorMax(), glm::vec2(0.5f, 0.25f));
}

}  // namespace
}  // namespace PopupTests
