// A viewport object carrying a ScrollRect over a wide content strip, for the paging components.
#pragma once

#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

// Derived constructors can add the component under test to viewportObject straight away, because
// this base constructor has already built the viewport, content and scroll rect.
class ScrollFixture : public ::testing::Test {
protected:
    ScrollFixture() {
        viewportObject = Engine::GameObject::Create("viewport");
        viewport = viewportObject->AddComponent<Engine::UI::RectTransform>();
        viewport->SetSizeDelta({350, 350});
        Engine::GameObject* contentObject =
            Engine::GameObject::Create("content", viewportObject->GetTransform());
        content = contentObject->AddComponent<Engine::UI::RectTransform>();
        // Five cells of 350 along either axis, so the same strip serves horizontal and vertical
        // paging.
        content->SetSizeDelta({1750, 1750});
        scroll = viewportObject->AddComponent<Engine::UI::ScrollRect>();
        scroll->SetContent(content);
    }

    // Each setter writes back the other coordinate unchanged, so a test can move one axis and
    // check that the other was left alone.
    void SetX(float x) { content->SetAnchoredPosition({x, content->AnchoredPosition().y}); }
    void SetY(float y) { content->SetAnchoredPosition({content->AnchoredPosition().x, y}); }
    float X() const { return content->AnchoredPosition().x; }
    float Y() const { return content->AnchoredPosition().y; }

    // Must exist before the constructor body creates objects. The raw pointers below do not own
    // what they point to.
    Engine::Runtime runtime;
    Engine::GameObject* viewportObject = nullptr;
    Engine::UI::RectTransform* viewport = nullptr;
    Engine::UI::RectTransform* content = nullptr;
    Engine::UI::ScrollRect* scroll = nullptr;
    Engine::UI::PointerEventData pointer{};
};
