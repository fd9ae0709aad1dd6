// A fresh engine per test with a frame driver at a fixed step, for the interface helpers.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/frame_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"

class HelpersFixture : public ::testing::Test {
protected:
    static constexpr double kStep = 0.1;

    HelpersFixture() { driver.SetFixedStep(kStep); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            driver.RunFrame();
        }
    }
    // Runs frames until engine time has reached seconds (at most one step past it).
    void RunUntil(double seconds) {
        while (Engine::Time::TimeSinceStart() + 1e-6 < seconds) {
            driver.RunFrame();
        }
    }
    // An object built inactive, so a test can fill its components before their enable hooks run.
    static Engine::GameObject* Inactive(const std::string& name, Engine::Transform* parent = nullptr) {
        Engine::GameObject* object = Engine::GameObject::Create(name, parent);
        object->SetActive(false);
        return object;
    }

    Engine::Runtime runtime;
    Engine::FrameDriver driver{runtime};
};
