// A small interface for popup tests: a parent with popups under it, each animated by the standard
// popup controller, a context with its own bus, and a frame driver with a fixed step.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/presentation/game_popup_behaviour.h"
#include "engine/anim/animator.h"
#include "engine/anim/standard_ui_animations.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/rect_transform.h"
#include "framework/module_context.h"
#include "ui/popups/popup_manager.h"
#include "ui/popups/popup_manager_provider.h"
#include "ui/popups/popup_parent_behaviour.h"
#include "ui/popups/template_popup_behaviour.h"

namespace PopupTests {

struct TestContext : Corvane::Common::ModuleContext<> {
    void Init() override {}
    void Dispose() override {}
};

using TestGamePopup = Game::Behaviour::UI::GamePopupBehaviour<TestContext>;

// Counts its close hooks, the place where a game popup runs its caller's callback.
class CountingPopup : public TestGamePopup {
public:
    int closeHooks = 0;

protected:
    void OnClose() override { ++closeHooks; }
};

class TrainPopup : public CountingPopup {};
class ShopPopup : public CountingPopup {};
class OptionsPopup : public CountingPopup {};
// Derives from a kind but is a kind of its own: lookups never confuse the two.
class DiscountShopPopup : public ShopPopup {};
// Known to the parent only as a template.
class RewardPopup : public CountingPopup {};
class PlainPopup : public Corvane::PopupController::TemplatePopupBehaviour {};

class PopupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TestGamePopup::Inject(context);
        driver.SetFixedStep(0.05);
        context.EventAggregator().Register<Game::Behaviour::UI::OnPopupOpenedEvent>(
            {this, [this](const Game::Behaviour::UI::OnPopupOpenedEvent& e) { opened.push_back(e.Popup); }});
        context.EventAggregator().Register<Game::Behaviour::UI::OnPopupClosedEvent>(
            {this, [this](const Game::Behaviour::UI::OnPopupClosedEvent& e) { closed.push_back(e.Popup); }});
        parentObject = Engine::GameObject::Create("Popups");
        parentObject->AddComponent<Engine::UI::RectTransform>();
        // The parent collects its popups when it is created, so it starts inactive.
        parentObject->SetActive(false);
    }

    void TearDown() override {
        Engine::Input::Reset();
        Engine::Screen::Reset();
    }

    // A popup placed under the parent, hidden as a closed popup is.
    template <typename T>
    T* AddPopup(const std::string& name) {
        Engine::GameObject* object = Engine::GameObject::Create(name, parentObject->GetTransform());
        object->AddComponent<Engine::UI::RectTransform>();
        auto* animator = object->AddComponent<Engine::Animator>();
        animator->SetController(Engine::StandardUiAnimations::PopupController());
        T* popup = object->AddComponent<T>();
        object->SetActive(false);
        return popup;
    }

    static Engine::GameObject* BuildPopupObject(Engine::Transform* parent, const std::string& name,
                                                bool withRect) {
        Engine::GameObject* object = Engine::GameObject::Create(name, parent);
        if (withRect) {
            object->AddComponent<Engine::UI::RectTransform>();
        }
        object->AddComponent<Engine::Animator>()->SetController(
            Engine::StandardUiAnimations::PopupController());
        return object;
    }

    // Creates the parent; its templates go in before.
    void StartParent() {
        parent = parentObject->AddComponent<Corvane::PopupController::PopupParentBehaviour>();
        for (auto& add : pendingTemplates) {
            add(*parent);
        }
        parentObject->SetActive(true);
    }

    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.05 + 0.5); ++i) {
            driver.RunFrame();
        }
    }

    void PressEscape() {
        Engine::Input::BeginFrame();
        Engine::Input::InjectKeyDown(Engine::KeyCode::Escape);
        driver.RunFrame();
        Engine::Input::BeginFrame();
        Engine::Input::InjectKeyUp(Engine::KeyCode::Escape);
    }

    static int Index(const Corvane::PopupController::PopupBehaviour* popup) {
        return popup->GetTransform()->GetSiblingIndex();
    }

    Engine::Runtime runtime;
    Engine::FrameDriver driver{runtime};
    TestContext context;
    // Made before the parent, as the presentation context is at start.
    Corvane::PopupController::PopupManager manager;
    Engine::GameObject* parentObject = nullptr;
    Corvane::PopupController::PopupParentBehaviour* parent = nullptr;
    std::vector<std::function<void(Corvane::PopupController::PopupParentBehaviour&)>> pendingTemplates;
    std::vector<Corvane::PopupController::PopupBehaviour*> opened;
    std::vector<Corvane::PopupController::PopupBehaviour*> closed;
};

}  // namespace PopupTests
