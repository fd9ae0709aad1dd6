// Canvas sizing, layout pass and drawing order.
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/input/screen.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/component_kinds.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {

namespace {

// The enabled canvases, and the serial the next enabled one gets.
struct EnabledCanvases {
    // Raw pointers, not owned: OnEnable adds them and OnDisable takes them out.
    std::vector<Canvas*> canvases;
    int64_t nextSerial = 0;
};

std::vector<Canvas*>& Registry() {
    return Runtime::Current().Registry<EnabledCanvases>().canvases;
}

int64_t& NextSerial() {
    return Runtime::Current().Registry<EnabledCanvases>().nextSerial;
}

}  // namespace

RectTransform& Canvas::Rect() {
    if (auto* rect = GetComponent<RectTransform>()) {
        return *rect;
    }
    return *GetGameObject()->AddComponent<RectTransform>();
}

bool Canvas::IsRootCanvas() const {
    const Transform* parent = GetTransform()->Parent();
    // Any canvas further up counts, not just one on the direct parent; an object without a parent
    // is a root at once.
    return parent == nullptr || parent->GetGameObject()->GetComponentInParent<Canvas>() == nullptr;
}

void Canvas::Refresh() {
    RectTransform& rect = Rect();
    if (IsRootCanvas()) {
        glm::vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
        const CanvasScaler* scaler = GetComponent<CanvasScaler>();
        _scaleFactor = scaler == nullptr ? 1.0f : scaler->ScaleFactorFor(screen);
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetPivot({0.5f, 0.5f});
        // With a 1920 x 1080 screen and a factor of 2 the rectangle is 960 x 540 units; the local
        // scale of 2 set below stretches it back over 1920 x 1080 pixels.
        rect.SetSizeDelta(screen / _scaleFactor);
        // Anchors and pivot are centred, so half the screen puts the lower left corner at the
        // origin.
        rect.SetAnchoredPosition3D({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
        GetTransform()->SetLocalScale(glm::vec3(_scaleFactor));
        GetTransform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // Layout goes first because the sync turns the rectangles it leaves into local positions.
    LayoutFrom(*GetTransform());
    RectTransform::SyncHierarchy(rect);
}

void Canvas::LateUpdate() {
    // A nested canvas is laid out by its root's walk, which goes through it like any other object.
    if (IsRootCanvas()) {
        Refresh();
    }
}

void Canvas::LayoutFrom(const Transform& at) {
    const GameObject* object = at.GetGameObject();
    if (!object->ActiveInHierarchy()) {
        return;
    }
    // Parents first: a nested group sees the size its own parent group gave it.
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        if (auto* group = As<LayoutGroup>(object->GetComponentAt(i)); group && group->Enabled()) {
            group->ApplyLayout();
        }
    }
    for (int i = 0; i < at.ChildCount(); ++i) {
        LayoutFrom(*at.GetChild(i));
    }
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const {
    out.clear();
    if (IsActiveAndEnabled()) {
        CollectFrom(*GetTransform(), out);
    }
}

void Canvas::CollectFrom(const Transform& at, std::vector<Graphic*>& out) {
    const GameObject* object = at.GetGameObject();
    if (!object->ActiveInHierarchy()) {
        return;
    }
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        if (auto* graphic = As<Graphic>(object->GetComponentAt(i));
            graphic && graphic->Enabled()) {
            // Adding an object's graphics before descending is what makes the list run bottom
            // first.
            out.push_back(graphic);
        }
    }
    for (int i = 0; i < at.ChildCount(); ++i) {
        CollectFrom(*at.GetChild(i), out);
    }
}

void Canvas::SafeAreaAnchors(glm::vec2& anchorMin, glm::vec2& anchorMax) const {
    Engine::Rect safe = Screen::SafeArea();
    glm::vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    // A safe area from y 120 to 2280 on a screen 2400 high gives anchors 0.05 and 0.95.
    anchorMin = glm::vec2(safe.xMin(), safe.yMin()) / screen;
    anchorMax = glm::vec2(safe.xMax(), safe.yMax()) / screen;
}

std::span<Canvas* const> Canvas::ActiveCanvases() {
    // Sorted on each query: a sort order may change after the canvas was enabled.
    auto& canvases = Registry();
    // This sorts the registry itself and the returned span views it, so enabling or disabling a
    // canvas during a loop over the span breaks the loop. Serials are unique, so ties in sort
    // order are settled although std::sort is not stable.
    std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (a->_sortOrder != b->_sortOrder) {
            return a->_sortOrder > b->_sortOrder;
        }
        return a->_enableSerial > b->_enableSerial;
    });
    return canvases;
}

void Canvas::OnEnable() {
    // Each enabling takes a fresh serial, so a canvas switched off and on again comes out above
    // others of its sort order.
    _enableSerial = ++NextSerial();
    auto& canvases = Registry();
    canvases.push_back(this);
}

void Canvas::OnDisable() {
    auto& canvases = Registry();
    canvases.erase(std::remove(canvases.begin(), canvases.end(), this), canvases.end());
}

}  // namespace Engine::UI
