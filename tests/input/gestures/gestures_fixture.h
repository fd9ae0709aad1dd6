// A fresh engine with a gesture hub on a 1920 x 1080 screen; frames are driven by hand with a fixed
// step, and each frame's fingers are injected the way the platform would.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "input/gestures/input_gestures.h"

struct Finger {
    int id;
    glm::vec2 position;
    Engine::TouchPhase phase = Engine::TouchPhase::Moved;
};

class GesturesTest : public ::testing::Test {
protected:
    static constexpr double kStep = 0.1;

    GesturesTest() {
        Engine::Input::Reset();
        Engine::Screen::Set(1920, 1080, 96.0f);
        driver.SetFixedStep(kStep);
        hub = Engine::GameObject::Create("Camera")->AddComponent<Corvane::InputGestures::InputGestures>();
        // The hub starts with the first frame.
        Frame({});
    }
    ~GesturesTest() override {
        Engine::Input::Reset();
        Engine::Screen::Reset();
    }

    // One frame with these finger events.
    void Frame(std::initializer_list<Finger> fingers) {
        Engine::Input::BeginFrame();
        for (const Finger& finger : fingers) {
            Engine::Input::InjectTouch(finger.id, finger.position, finger.phase);
        }
        driver.RunFrame();
    }
    void Down(int id, glm::vec2 position) { Frame({{id, position, Engine::TouchPhase::Began}}); }
    void Move(int id, glm::vec2 position) { Frame({{id, position, Engine::TouchPhase::Moved}}); }
    void Up(int id, glm::vec2 position) { Frame({{id, position, Engine::TouchPhase::Ended}}); }
    // Frames with nothing new: fingers that are down stay where they are.
    void Wait(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frame({});
        }
    }

    // A gesture that lives until the test ends, added to the hub: the hub never lets go of one.
    template <typename Gesture, typename... Args>
    Gesture& Keep(Args&&... args) {
        kept.push_back(std::make_unique<Gesture>(std::forward<Args>(args)...));
        auto& gesture = static_cast<Gesture&>(*kept.back());
        hub->AddGesture(&gesture);
        return gesture;
    }

    std::vector<std::unique_ptr<Corvane::InputGestures::AbstractGesture>> kept;
    Engine::Runtime runtime;
    Engine::FrameDriver driver{runtime};
    Corvane::InputGestures::InputGestures* hub = nullptr;
    std::vector<std::string> journal;
};
