// Switches a screen between named visual states: each state lists objects to show and hide, controls
// to switch on and off, and graphics to tint. Setting a state applies every entry of that name, in
// list order; what no such entry mentions keeps its state.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object_handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

class StateMachineComponent : public Engine::Component {
public:
    // The list entries are references the layout sets up; destroyed or null ones are skipped.
    using ObjectRef = Engine::ObjectHandle<Engine::GameObject>;
    using SelectableRef = Engine::ObjectHandle<Engine::UI::Selectable>;
    using GraphicRef = Engine::ObjectHandle<Engine::UI::Graphic>;

    struct GraphicsColorizer {
        Engine::Color Color = Engine::Color::White();
        std::vector<GraphicRef> GraphicsToColorize;
    };

    // One named visual state; several entries may share a name.
    struct HierarchyState {
        std::string Name = "Default";
        std::vector<ObjectRef> ObjectsToEnable;
        std::vector<ObjectRef> ObjectsToDisable;
        std::vector<SelectableRef> SelectablesToEnable;
        std::vector<SelectableRef> SelectablesToDisable;
        std::vector<GraphicsColorizer> GraphicsToColorize;
        // The older single-colour form; when ObjectsToColorize has entries it wins over
        // GraphicsToColorize. OnAfterDeserialize converts it.
        Engine::Color StateColor = Engine::Color::White();
        std::vector<GraphicRef> ObjectsToColorize;
    };

    std::vector<HierarchyState> MainStates;

    // Remembers name and applies every entry of that name (exact comparison) in list order. A name no
    // entry has logs an error and changes nothing else. Setting the state it is in applies it again.
    void SetState(std::string_view stateName);
    // SetState only when stateName is not the state it is in.
    void CheckAndSetState(std::string_view stateName);
    // The name set last; no value before the first SetState.
    const std::optional<std::string>& GetState() const { return _state; }
    bool IsStateActive(std::string_view value) const { return _state.has_value() && *_state == value; }
    // The first entry of that name; null when there is none.
    HierarchyState* FindState(std::string_view stateName);

    // Call once the layout or saved data has filled MainStates: entries still in the single-colour
    // form move it into a GraphicsColorizer (logged at debug level).
    void OnAfterDeserialize();

private:
    static void Apply(const HierarchyState& state);

    std::optional<std::string> _state;
};
