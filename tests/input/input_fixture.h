// A presentation context with its input manager, a 1080 x 1920 portrait screen, a canvas at scale 1
// on the interface layer, and the scene's input object (filtered input module plus the manager's
// behaviour). Input is injected frame by frame, the way the platform feeds it.
#pragma once

#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/input_manager_behaviour.h"
#include "app/presentation/presentation_context.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/context_behavior.h"
#include "input/doze_standalone_input_module.h"
#include "input/input_manager.h"

class InputTest : public ::testing::Test {
protected:
    using Slot = Corvane::Common::ContextBehavior<Game::Presentation::PresentationContext>;

    InputTest() {
        Engine::Screen::Set(1080, 1920, 96.0f);
        Engine::Input::Reset();
        context = std::make_unique<Game::Presentation::PresentationContext>();
        Slot::Inject(context.get());
        canvas = Engine::GameObject::Create("canvas")->AddComponent<Engine::UI::Canvas>();
        canvas->GetGameObject()->SetLayer(Engine::GameObject::kUiLayer);
        canvas->Refresh();
        Engine::GameObject* inputObject = Engine::GameObject::Create("input");
        module = inputObject->AddComponent<KR7Application::Presentation::DozeStandaloneInputModule>();
        behaviour = inputObject->AddComponent<Game::Behaviour::InputManagerBehaviour>();
    }
    ~InputTest() override {
        Slot::Inject(nullptr);
        Engine::Screen::Reset();
        Engine::Input::Reset();
    }

    KR7Application::Presentation::InputManager& Manager() { return context->InputManager(); }

    // An image box on the given layer; hit anywhere inside (x, y) .. (x + w, y + h).
    Engine::UI::Image* AddImage(Engine::Transform* parent, const std::string& name, float x, float y, float w,
                                float h, int layer = Engine::GameObject::kUiLayer) {
        Engine::GameObject* object = Engine::GameObject::Create(name, parent);
        object->SetLayer(layer);
        auto* rect = object->AddComponent<Engine::UI::RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({x, y});
        rect->SetSizeDelta({w, h});
        return object->AddComponent<Engine::UI::Image>();
    }
    // A button that writes "<name>.Click" into the journal.
    Engine::UI::Button* AddButton(const std::string& name, float x, float y, float w, float h,
                                  int layer = Engine::GameObject::kUiLayer) {
        auto* button =
            AddImage(Root(), name, x, y, w, h, layer)->GetGameObject()->AddComponent<Engine::UI::Button>();
        button->OnClick().AddListener([this, name] { journal.push_back(name + ".Click"); });
        return button;
    }
    Engine::Transform* Root() { return canvas->GetTransform(); }

    // A new input frame: last frame's touches age, this frame's "just" flags clear.
    void NextInput() { Engine::Input::BeginFrame(); }
    void Frame() { driver.RunFrame(0.1); }
    // A finger down, held for a frame, then lifted, each step in a frame of its own. Finger 0 is
    // also the mouse; the platform numbers real fingers from 1.
    void Tap(glm::vec2 at, int finger = 0) {
        Touch(finger, at, Engine::TouchPhase::Began);
        Touch(finger, at, Engine::TouchPhase::Ended);
    }
    // One frame in which one finger does one thing.
    void Touch(int finger, glm::vec2 at, Engine::TouchPhase phase) {
        NextInput();
        Engine::Input::InjectTouch(finger, at, phase);
        Frame();
    }

    Engine::Runtime runtime;
    Engine::FrameDriver driver{runtime};
    std::unique_ptr<Game::Presentation::PresentationContext> context;
    Engine::UI::Canvas* canvas = nullptr;
    KR7Application::Presentation::DozeStandaloneInputModule* module = nullptr;
    Game::Behaviour::InputManagerBehaviour* behaviour = nullptr;
    std::vector<std::string> journal;
};
