// The scene's interface input module: the engine's pointer event system with an interaction filter
// on top. While a filter object is set, only that object (or anything inside it, such as a button's
// label) can be pressed; a press that starts anywhere else is swallowed whole, with no down, up,
// click or drag. When an allowed press is released, the filter's reaction runs after the object's
// own release handling. Every finger is filtered alike, each press on its own.
//
// With ReadsInput() on it reads Engine::Input itself each frame; otherwise whoever owns it feeds the
// pointers through Press/Move/Release/Cancel. The base class's Pointer* calls bypass the filter.
#pragma once

#include <array>
#include <functional>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/scene/object_handle.h"
#include "engine/ui/event_system.h"
#include "engine/ui/raycast_result.h"

namespace KR7Application::Presentation {

class DozeStandaloneInputModule : public Engine::UI::EventSystem {
public:
    // Null clears the filter; the reaction may be empty. The reaction may itself change the filter.
    void FilterInteraction(Engine::GameObject* excludedObject, std::function<void()> reaction);
    // A filter object is set and still exists.
    bool IsInteractionFilterActive() const;

    // Without an id: pointer 0 (touch 0 or the mouse).
    void Press(glm::vec2 position) { Press(kMousePointerId, position); }
    void Move(glm::vec2 position) { Move(kMousePointerId, position); }
    void Release(glm::vec2 position) { Release(kMousePointerId, position); }
    void Cancel() { Cancel(kMousePointerId); }
    void Press(int pointerId, glm::vec2 position);
    void Move(int pointerId, glm::vec2 position);
    void Release(int pointerId, glm::vec2 position);
    void Cancel(int pointerId);

protected:
    // The frame's input goes through the filter.
    void OnPress(int pointerId, glm::vec2 position) override;
    void OnMove(int pointerId, glm::vec2 position) override;
    void OnRelease(int pointerId, glm::vec2 position) override;
    void OnCancel(int pointerId) override;

private:
    // What the filter decided about one pointer's current press.
    struct PressState {
        // The press started outside the filter object: ignored until the pointer lifts.
        bool swallowing = false;
        // The press went through while a filter was set: its release runs the reaction.
        bool filtered = false;
    };

    bool IsAllowed(glm::vec2 position);

    Engine::ObjectHandle<Engine::GameObject> _interactableObject;
    std::function<void()> _reactionOnInteractionFilter;
    std::array<PressState, kMaxPointers> _presses{};
    // Reused by each filter check, so a steady frame does not allocate.
    std::vector<Engine::UI::RaycastResult> _filterHits;
};

}  // namespace KR7Application::Presentation
