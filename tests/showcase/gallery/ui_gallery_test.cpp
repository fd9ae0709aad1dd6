// The gallery plays a script; these tests run it headless and check that each widget does what the
// screen says it does at the moments a screenshot would show.
#include <gtest/gtest.h>

#include "engine/core/logger.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "showcase/gallery/gallery_list.h"
#include "showcase/gallery/gallery_popup.h"
#include "showcase/gallery/ui_gallery_director.h"
#include "showcase/gallery/ui_gallery_scene.h"
#include "ui/helpers/floating_notification_text_behaviour.h"
#include "ui/helpers/floating_notification_text_provider.h"
#include "ui/layout_animator/layout_animator_visual_element_behaviour.h"
#include "ui/popups/popup_manager.h"
#include "ui/scroll/snap_to_scroll.h"

namespace {

using Game::UI::Gallery::GalleryList;
using Game::UI::Gallery::GalleryPopup;
using Game::UI::Gallery::UiGalleryDirector;
using Game::UI::Gallery::UiGalleryScene;

class UiGalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::Set(1280, 720, Engine::Screen::kDefaultDpi);
        driver.SetFixedStep(1.0 / 60.0);
        UiGalleryScene::Register();
        Engine::SceneManager::LoadScene(UiGalleryScene::kName, Engine::LoadSceneMode::Single);
        driver.RunFrame();
        for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene()->GetRootGameObjects()) {
            if (auto* found = root->GetComponent<UiGalleryDirector>()) {
                director = found;
            }
        }
        ASSERT_NE(director, nullptr);
    }

    void TearDown() override {
        Engine::Input::Reset();
        Engine::Screen::Reset();
    }

    // Runs until the script's clock reaches about seconds (one frame ran in SetUp).
    void RunUntil(double seconds) {
        while (frames < static_cast<int>(seconds * 60.0 + 0.5)) {
            driver.RunFrame();
            ++frames;
        }
    }

    GalleryPopup* Popup() const { return director->Popups->Get<GalleryPopup>(); }

    // Shown list entries: active visual elements.
    int ShownEntries() const {
        int count = 0;
        for (auto* element :
             director->GetGameObject()
                 ->GetComponentsInChildren<Utils::LayoutAnimator::LayoutAnimatorVisualElementBehaviour>()) {
            count += element->GetGameObject()->ActiveInHierarchy() ? 1 : 0;
        }
        return count;
    }

    // A press and release in the middle of the key named name, as the player's finger would do it.
    void Tap(const std::string& name) {
        Engine::UI::Button* key = nullptr;
        for (auto* button : director->GetGameObject()->GetComponentsInChildren<Engine::UI::Button>()) {
            if (button->GetGameObject()->Name() == name) {
                key = button;
            }
        }
        ASSERT_NE(key, nullptr) << name;
        const glm::vec3 centre = key->GetTransform()->Position();
        Engine::UI::EventSystem::Current()->PointerDown({centre.x, centre.y});
        driver.RunFrame();
        Engine::UI::EventSystem::Current()->PointerUp({centre.x, centre.y});
        driver.RunFrame();
        frames += 2;
    }

    static float MessageAlpha() {
        return FloatingNotificationTextProvider::Active()->CanvasGroupComponent->Alpha();
    }

    Engine::Runtime runtime;
    Engine::FrameDriver driver{runtime};
    UiGalleryDirector* director = nullptr;
    int frames = 1;
};

TEST_F(UiGalleryTest, ThePopupOpensAndClosesOnTheScript) {
    RunUntil(0.3);
    EXPECT_FALSE(Popup()->IsVisible());
    RunUntil(0.8);
    EXPECT_TRUE(Popup()->IsVisible());
    EXPECT_FALSE(Popup()->IsClosing());
    EXPECT_EQ(director->PopupStatus->GetText(), "The popup is <color=#1E8449>open</color>.");
    RunUntil(3.5);
    EXPECT_TRUE(Popup()->IsClosing());
    RunUntil(4.0);
    EXPECT_FALSE(Popup()->IsVisible());
    EXPECT_EQ(director->PopupStatus->GetText(), "The popup is closed.");
}

TEST_F(UiGalleryTest, TheListIsFilteredAndReportedInAFloatingMessage) {
    RunUntil(0.9);
    EXPECT_EQ(director->ListStatus->GetText(), "All: 12 of 12 wagons");
    RunUntil(1.6);
    EXPECT_EQ(director->ListStatus->GetText(), "Rare and up: 7 of 12 wagons");
    EXPECT_EQ(FloatingNotificationTextProvider::Active()->TextComponent->GetText(),
              "Rare and up: 7 of 12 wagons");
    EXPECT_FLOAT_EQ(MessageAlpha(), 1.0f);
    RunUntil(3.2);
    EXPECT_FLOAT_EQ(MessageAlpha(), 0.0f);
    // Six rows fit the view: the seventh rare wagon has no drawn row until it is scrolled in, and the
    // five that left have faded and been hidden.
    EXPECT_EQ(ShownEntries(), 6);
    RunUntil(4.6);
    EXPECT_EQ(director->ListStatus->GetText(), "Wood and coal: 6 of 12 wagons");
    EXPECT_EQ(ShownEntries(), 6);
}

TEST_F(UiGalleryTest, TheStripTurnsItsPageAndTheDotsFollow) {
    RunUntil(1.9);
    EXPECT_EQ(director->Strip->TargetIndex(), 0);
    RunUntil(3.0);
    EXPECT_EQ(director->Strip->TargetIndex(), 1);
    EXPECT_EQ(director->StripStatus->GetText(), "Coal  ·  page 2 of 5");
}

TEST_F(UiGalleryTest, AKeyPressedByThePlayerStopsTheScriptAndDoesItsJob) {
    Tap("Filter Cargo");
    EXPECT_FALSE(director->Autoplay());
    EXPECT_EQ(director->ListStatus->GetText(), "Wood and coal: 6 of 12 wagons");
    RunUntil(1.6);
    // The script would have opened the popup and filtered by rarity by now.
    EXPECT_FALSE(Popup()->IsVisible());
    EXPECT_EQ(director->ListStatus->GetText(), "Wood and coal: 6 of 12 wagons");
    Tap("Open");
    RunUntil(2.0);
    EXPECT_TRUE(Popup()->IsVisible());
    // The popup's own key closes it.
    Tap("Close");
    RunUntil(2.6);
    EXPECT_FALSE(Popup()->IsVisible());
}

}  // namespace
