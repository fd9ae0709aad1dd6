// Taps as a player makes them: a finger pressed for one frame and lifted the next at a screen point
// (pixels from the bottom left), through the engine's input and the event system, never by calling
// a handler.
#pragma once

#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/input.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace ScreenTaps {

inline void TapAt(Engine::FrameDriver& driver, glm::vec2 point, int finger) {
    Engine::Input::BeginFrame();
    Engine::Input::InjectTouch(finger, point, Engine::TouchPhase::Began);
    driver.RunFrame();
    Engine::Input::BeginFrame();
    Engine::Input::InjectTouch(finger, point, Engine::TouchPhase::Ended);
    driver.RunFrame();
    Engine::Input::BeginFrame();
}

// The centre of the key on screen, as last laid out.
inline glm::vec2 CentreOf(Engine::UI::Button& key) {
    auto* rect = key.GetGameObject()->GetComponent<Engine::UI::RectTransform>();
    if (rect == nullptr) {
        ADD_FAILURE() << "the key has no rectangle";
        return {0.0f, 0.0f};
    }
    rect->SyncChain();
    const auto corners = rect->GetWorldCorners();
    const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
    return {centre.x, centre.y};
}

inline void Tap(Engine::FrameDriver& driver, Engine::UI::Button* key, int finger) {
    ASSERT_NE(key, nullptr);
    TapAt(driver, CentreOf(*key), finger);
}

}  // namespace ScreenTaps
