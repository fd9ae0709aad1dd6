// A fresh engine per test with a 1920 x 1080 screen and a canvas at scale 1, so world space, screen
// pixels and canvas units are the same numbers; helpers to hang rectangles under it.
#pragma once

#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "engine/input/input.h"
#include "engine/input/rect.h"
#include "engine/input/screen.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

constexpr float kUiTolerance = 1e-3f;

// Each component has its own check, so a failure shows which one is off.
inline void ExpectVec2Near(glm::vec2 actual, glm::vec2 expected, float tolerance = kUiTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

inline void ExpectVec3Near(glm::vec3 actual, glm::vec3 expected, float tolerance = kUiTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void ExpectVec4Near(glm::vec4 actual, glm::vec4 expected, float tolerance = kUiTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

inline void ExpectRect(const Engine::Rect& actual, const Engine::Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, kUiTolerance);
    EXPECT_NEAR(actual.y, expected.y, kUiTolerance);
    EXPECT_NEAR(actual.width, expected.width, kUiTolerance);
    EXPECT_NEAR(actual.height, expected.height, kUiTolerance);
}

class UiTest : public ::testing::Test {
protected:
    // Screen and Input are set through static calls and not held by the fixture, so each test
    // starts by putting them into a known state. The screen size comes before the canvas is made
    // and refreshed, because the canvas is meant to match it.
    UiTest() {
        Engine::Screen::Set(1920, 1080, 96.0f);
        Engine::Input::Reset();
        canvas = Engine::GameObject::Create("canvas")->AddComponent<Engine::UI::Canvas>();
        canvas->GetGameObject()->SetLayer(Engine::GameObject::kUiLayer);
        canvas->Refresh();
    }
    // Undoes the static state so that it doesn't leak into the next test. This body runs before
    // the driver and runtime members are destroyed.
    ~UiTest() override {
        Engine::Screen::Reset();
        Engine::Input::Reset();
    }

    // A child rectangle with the given anchors, pivot, position and size.
    Engine::UI::RectTransform* AddRect(Engine::Transform* parent, const std::string& name,
                                       glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                                       glm::vec2 position, glm::vec2 sizeDelta) {
        Engine::GameObject* object = Engine::GameObject::Create(name, parent);
        object->SetLayer(Engine::GameObject::kUiLayer);
        auto* rect = object->AddComponent<Engine::UI::RectTransform>();
        rect->SetAnchors(anchorMin, anchorMax);
        rect->SetPivot(pivot);
        rect->SetAnchoredPosition(position);
        // With both anchors at one point, as AddBox() passes them, this is the rectangle's size
        // itself.
        rect->SetSizeDelta(sizeDelta);
        return rect;
    }
    // A fixed-size rectangle whose bottom-left corner is at (x, y) of the parent's bottom-left.
    Engine::UI::RectTransform* AddBox(Engine::Transform* parent, const std::string& name, float x, float y,
                                      float w, float h) {
        // Anchors and pivot are all at the bottom-left. A box at (100, 100) under Root() therefore
        // covers the screen from there on, and a press at (200, 200) lands 100 pixels inside it
        // each way.
        return AddRect(parent, name, {0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h});
    }
    Engine::Transform* Root() { return canvas->GetTransform(); }

    // Runs one engine frame with the given time step, 0.1 s by default, so a test doesn't depend
    // on the real clock.
    void Frame(double seconds = 0.1) { driver.RunFrame(seconds); }

    // Must stay above the driver, which is built from it: members are made in this order and
    // destroyed in reverse. Both exist before the constructor's body creates the canvas.
    Engine::Runtime runtime;
    Engine::FrameDriver driver{runtime};
    // A plain pointer to the component made in the constructor; the fixture never deletes it.
    Engine::UI::Canvas* canvas = nullptr;
};
