// A fresh engine on a 1920 x 1080 screen with a camera object placed in the world, frames at a fixed
// step, and fingers injected the way the platform feeds them.
#pragma once

#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <initializer_list>
#include <memory>

#include "camera/camera_controller.h"
#include "camera/camera_custom_transform.h"
#include "camera/camera_model.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "input/gestures/input_gestures.h"

struct Finger {
    int id;
    glm::vec2 position;
    Engine::TouchPhase phase = Engine::TouchPhase::Moved;
};

class CameraTest : public ::testing::Test {
protected:
    static constexpr double kStep = 0.1;

    CameraTest() {
        Engine::Input::Reset();
        Engine::Screen::Set(1920, 1080, 96.0f);
        driver.SetFixedStep(kStep);
    }
    ~CameraTest() override {
        Engine::Input::Reset();
        Engine::Screen::Reset();
    }

    // A camera at `position` looking at `target`, built inactive so a test can set fields first.
    Engine::GameObject* PlaceCamera(glm::vec3 position, glm::vec3 target) {
        Engine::GameObject* object = Engine::GameObject::Create("Camera");
        object->SetActive(false);
        object->GetTransform()->SetLocalPosition(position);
        object->GetTransform()->LookAt(target);
        renderCamera = object->AddComponent<Engine::Camera>();
        return object;
    }

    // The model and a hub for testing controllers one by one.
    void BuildModel(glm::vec3 position, glm::vec3 target) {
        cameraObject = PlaceCamera(position, target);
        cameraObject->SetActive(true);
        hub = cameraObject->AddComponent<Corvane::InputGestures::InputGestures>();
        blend = std::make_unique<Game::Presentation::Camera::CameraCustomTransform>(*cameraObject);
        model = std::make_unique<Game::Presentation::Camera::CameraModel>(*cameraObject, nullptr, *blend);
    }
    Game::Presentation::Camera::CameraControllerSetup ControllerSetup() {
        return {nullptr, *hub, *renderCamera, *model, Engine::Plane{}};
    }

    void Frame(std::initializer_list<Finger> fingers = {}) {
        Engine::Input::BeginFrame();
        for (const Finger& finger : fingers) {
            Engine::Input::InjectTouch(finger.id, finger.position, finger.phase);
        }
        driver.RunFrame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    // A one-finger drag in `steps` frames, lifted at the end.
    void Drag(int id, glm::vec2 from, glm::vec2 to, int steps) {
        Frame({{id, from, Engine::TouchPhase::Began}});
        for (int i = 1; i <= steps; ++i) {
            Frame({{id, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps))}});
        }
        Frame({{id, to, Engine::TouchPhase::Ended}});
    }

    Engine::Runtime runtime;
    Engine::FrameDriver driver{runtime};
    Engine::GameObject* cameraObject = nullptr;
    Engine::Camera* renderCamera = nullptr;
    Corvane::InputGestures::InputGestures* hub = nullptr;
    std::unique_ptr<Game::Presentation::Camera::CameraCustomTransform> blend;
    std::unique_ptr<Game::Presentation::Camera::CameraModel> model;
};
