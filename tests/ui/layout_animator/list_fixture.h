// A small animated list: a canvas with a 300 x 250 scroll view whose viewport holds a content
// column (a vertical layout group, top-left pivot) of 300 x 100 entries, so three entries show at a
// time. Entries are made from a template with the standard list-entry animations; each frame runs
// the engine's frame and then the canvas layout, as drawing would.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/i_animated_alpha.h"
#include "engine/anim/standard_ui_animations.h"
#include "engine/input/screen.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/vertical_layout_group.h"
#include "ui/layout_animator/i_layout_element_initiator.h"
#include "ui/layout_animator/layout_animator_pooled.h"

namespace LayoutAnimatorTests {

struct Item {
    std::string name;
};
// Items are compared by identity, as the warehouse's are.
using ItemPtr = std::shared_ptr<Item>;

inline ItemPtr MakeItem(std::string name) {
    return std::make_shared<Item>(Item{std::move(name)});
}

// The entry template's main component: remembers what it shows and how opaque the fades leave it.
class TestEntry : public Engine::Component,
                  public Utils::LayoutAnimator::ILayoutElementInitiator<ItemPtr>,
                  public Engine::IAnimatedAlpha {
public:
    void Init(const ItemPtr& item) override {
        data = item;
        ++inits;
    }
    void SetAlpha(float value) override { alpha = value; }

    ItemPtr data;
    int inits = 0;
    float alpha = 1.0f;
};

using PooledList = Utils::LayoutAnimator::LayoutAnimatorPooled<TestEntry, ItemPtr>;

constexpr float kEntryHeight = 100.0f;
constexpr float kViewportWidth = 300.0f;
constexpr float kViewportHeight = 250.0f;
constexpr double kStep = 0.05;

class ListFixture : public ::testing::Test {
protected:
    ListFixture() {
        driver.SetFixedStep(kStep);
        Engine::GameObject* canvasObject = Engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Engine::UI::Canvas>();
        canvas->Rect();

        scrollView = Engine::GameObject::Create("ScrollView", canvasObject->GetTransform());
        scrollView->AddComponent<Engine::UI::RectTransform>()->SetSizeDelta(
            {kViewportWidth, kViewportHeight});
        viewport = Stretched(Engine::GameObject::Create("Viewport", scrollView->GetTransform()));

        Engine::GameObject* contentObject = Engine::GameObject::Create("Content", viewport->GetTransform());
        content = contentObject->AddComponent<Engine::UI::RectTransform>();
        content->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        content->SetPivot({0.0f, 1.0f});
        content->SetSizeDelta({kViewportWidth, 20 * kEntryHeight});
        content->SetAnchoredPosition({0.0f, 0.0f});
        contentObject->AddComponent<Engine::UI::VerticalLayoutGroup>();

        scroll = scrollView->AddComponent<Engine::UI::ScrollRect>();
        scroll->SetContent(content);
        scroll->SetViewport(viewport);
        scroll->SetMovement(Engine::UI::ScrollRect::MovementType::Unrestricted);
        scroll->SetInertia(false);
        canvas->Refresh();
    }

    ~ListFixture() override { Engine::Screen::Reset(); }

    static Engine::UI::RectTransform* Stretched(Engine::GameObject* object) {
        auto* rect = object->AddComponent<Engine::UI::RectTransform>();
        rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
        return rect;
    }

    // An entry: a 300 x 100 rectangle, the main component, and (unless told) an animator with the
    // standard list-entry states.
    static Engine::Template EntryTemplate(bool withAnimator = true) {
        return Engine::Template("Entry", [withAnimator](Engine::Transform* parent) {
            Engine::GameObject* object = Engine::GameObject::Create("Entry", parent);
            object->AddComponent<Engine::UI::RectTransform>()->SetSizeDelta({kViewportWidth, kEntryHeight});
            if (withAnimator) {
                object->AddComponent<Engine::Animator>()->SetController(
                    Engine::StandardUiAnimations::ListItemController());
            }
            object->AddComponent<TestEntry>();
            return object;
        });
    }

    std::unique_ptr<PooledList> MakeList(bool stopAtAnimations = true, float cullTolerance = 0.0f,
                                         bool withAnimator = true) {
        auto list = std::make_unique<PooledList>(*content, EntryTemplate(withAnimator), stopAtAnimations,
                                                 cullTolerance);
        list->SetDataFormatter([](const ItemPtr& item) { return item->name; });
        return list;
    }

    // One frame, then the layout pass that drawing would run.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            driver.RunFrame();
            canvas->Refresh();
        }
    }
    // Long enough for every fade (a quarter second) and every glide to end.
    void Settle() { Step(30); }

    // Scrolls so that the content's top sits rows entries above the viewport's top.
    void ScrollToRow(float rows) { content->SetAnchoredPosition({0.0f, rows * kEntryHeight}); }

    // Every instance the list ever made, in creation order.
    static std::vector<TestEntry*> Pool(const PooledList& list) {
        std::vector<TestEntry*> entries;
        Engine::Transform* parent = list.VisualParent()->GetTransform();
        for (int i = 0; i < parent->ChildCount(); ++i) {
            entries.push_back(parent->GetChild(i)->GetGameObject()->GetComponent<TestEntry>());
        }
        return entries;
    }

    // Names of the items that active instances show, in creation order of the instances.
    static std::vector<std::string> Drawn(const PooledList& list) {
        std::vector<std::string> names;
        for (TestEntry* entry : Pool(list)) {
            if (entry->GetGameObject()->ActiveSelf()) {
                names.push_back(entry->data != nullptr ? entry->data->name : "?");
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // The active instance showing item; null when there is none.
    static TestEntry* DrawnFor(const PooledList& list, const ItemPtr& item) {
        for (TestEntry* entry : Pool(list)) {
            if (entry->GetGameObject()->ActiveSelf() && entry->data == item) {
                return entry;
            }
        }
        return nullptr;
    }

    // The items in the order of their virtual elements under the content.
    static std::vector<std::string> VirtualOrder(const PooledList& list) {
        std::vector<std::string> names;
        Engine::Transform* parent = list.VirtualLayoutParent()->GetTransform();
        for (int i = 0; i < parent->ChildCount(); ++i) {
            auto* rect = parent->GetChild(i)->GetGameObject()->GetComponent<Engine::UI::RectTransform>();
            if (list.DataMap().ContainsKey(rect)) {
                names.push_back(list.DataMap()[rect]->name);
            }
        }
        return names;
    }

    static std::string StateOf(const TestEntry* entry) {
        return entry->GetComponent<Engine::Animator>()->GetCurrentAnimatorStateInfo(0).Name();
    }

    static glm::vec3 WorldOf(const Engine::Component* component) {
        return component->GetComponent<Engine::UI::RectTransform>()->LocalToWorld(glm::vec3(0.0f));
    }

    // Where the layout puts the pivot of the entry in row `row` while the list is not scrolled.
    glm::vec3 RowCentre(int row) const {
        const glm::vec3 topLeft =
            viewport->LocalToWorld(glm::vec3(-kViewportWidth / 2.0f, kViewportHeight / 2.0f, 0.0f));
        return topLeft + glm::vec3(kViewportWidth / 2.0f, -kEntryHeight / 2.0f - kEntryHeight * row, 0.0f);
    }

    Engine::Runtime runtime;
    Engine::FrameDriver driver{runtime};
    Engine::UI::Canvas* canvas = nullptr;
    Engine::GameObject* scrollView = nullptr;
    Engine::UI::RectTransform* viewport = nullptr;
    Engine::UI::RectTransform* content = nullptr;
    Engine::UI::ScrollRect* scroll = nullptr;
};

}  // namespace LayoutAnimatorTests
