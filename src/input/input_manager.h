// Answers the presentation's questions about the pointer: did a touch just begin or end, is it over
// the interface, may the world camera move, may a world object be selected. Owned by the
// presentation context; the camera's gesture controllers ask it whether their input is enabled.
//
// Reads Engine::Input, Engine::Screen and the current interface event system; nothing here changes
// state except RegisterBehaviour and FilterInteraction.
#pragma once

#include <functional>
#include <vector>

// Before the pointer data, whose handles need the complete object type.
#include "engine/scene/game_object.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/raycast_result.h"

namespace Corvane::PopupController {
class PopupManager;
}

namespace KR7Application::Presentation {

// What the manager asks of the scene's side of the input: the component that connects it to the
// interface input module and holds the interaction filter.
class IInteractionFilter {
public:
    virtual ~IInteractionFilter() = default;
    virtual void FilterInteraction(Engine::GameObject* excludedObject, std::function<void()> reaction) = 0;
    virtual bool IsInteractionFilterActive() const = 0;
};

class InputManager {
public:
    // A press that wanders further than 2% of the screen width is a pan, not a tap on the world.
    static constexpr float ClickTresholdPercent = 0.02f;

    // Guards the popup manager (the presentation context's; it must outlive this manager): while an
    // interaction filter is active the back key closes nothing, since the filter waits for one
    // particular press.
    explicit InputManager(Corvane::PopupController::PopupManager& popups);
    ~InputManager();
    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

    // The scene component that connects this manager to the interface input module; null until one
    // registers. Not owned.
    IInteractionFilter* ActiveBehaviour = nullptr;

    void RegisterBehaviour(IInteractionFilter* behaviour) { ActiveBehaviour = behaviour; }

    // Only excludedObject can be pressed from now on; reaction runs when it is released. Without a
    // registered behaviour nothing happens, with a warning.
    void FilterInteraction(Engine::GameObject* excludedObject, std::function<void()> reaction);
    bool IsInteractionFilterActive() const;

    // Screen width x ClickTresholdPercent, in pixels.
    float ClickTreshold() const;

    bool IsTouchActiveAndMoved(int touchNumber) const;
    bool IsTouchJustBegan() const;
    bool IsTouchJustEnded() const;
    // Also true while no popup parent is registered (no interface scene yet, or no longer).
    bool IsAllPopupsClosed() const;
    // Only in the frame a touch begins: a touch that starts on the world keeps its gesture when it
    // later passes over a panel.
    bool IsTouchOverUi();
    // Whether the pointer (the first touch, else the mouse) is over the interface now, pressed or
    // not: what the mouse wheel asks before it zooms the world. Hits on world objects do not count.
    bool IsPointerOverUi();
    bool IsReleaseOverUi() const;
    bool IsCameraMovable();
    bool IsWorldObjectSelectable();
    // Also false once the press has moved ClickTreshold() pixels or more from where it went down.
    bool IsWorldObjectSelectable(const Engine::UI::PointerEventData& pointerEvent);

    // Every interface object under the pointer (touch 0, else the mouse), topmost first; empty
    // without an event system. Valid until the next call.
    const std::vector<Engine::UI::RaycastResult>& RaycastPointer();

private:
    Corvane::PopupController::PopupManager& _popups;
    // Reused by each ray cast, so asking every frame does not allocate.
    std::vector<Engine::UI::RaycastResult> _hits;
};

}  // namespace KR7Application::Presentation
