/*
 * Ties the static _current to the component's life, set in Awake and cleared in OnDestroy, and
 * shows or hides the console through the canvas that Awake found.
 */
#include "ui/helpers/debug_console_canvas.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

DebugConsoleCanvas* DebugConsoleCanvas::Create(Engine::Transform* parent) {
    Engine::GameObject* object = Engine::GameObject::Create(std::string(kTag), parent);
    object->SetTag(std::string(kTag));
    // Added before the component, so that Awake finds it.
    auto* canvas = object->AddComponent<Engine::UI::Canvas>();
    canvas->SetEnabled(false);
    return object->AddComponent<DebugConsoleCanvas>();
}

bool DebugConsoleCanvas::Showing() const {
    return _canvas != nullptr && _canvas->Enabled() && GetGameObject()->ActiveInHierarchy();
}

void DebugConsoleCanvas::SetShowing(bool showing) {
    if (_canvas != nullptr) {
        _canvas->SetEnabled(showing);
    }
}

void DebugConsoleCanvas::Awake() {
    _canvas = GetComponent<Engine::UI::Canvas>();
    _current = this;
}

void DebugConsoleCanvas::OnDestroy() {
    // A console that woke later may have taken the place; its entry must stay.
    if (_current == this) {
        _current = nullptr;
    }
}
