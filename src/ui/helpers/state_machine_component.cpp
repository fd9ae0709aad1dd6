/*
 * Applies named visual states to objects, controls and graphics. SetState records the name and
 * runs Apply on each matching entry, while CheckAndSetState first compares with the recorded name
 * to avoid repeating the work. OnAfterDeserialize moves older colour data into the form Apply
 * reads otherwise, so it belongs before the first SetState.
 */
#include "ui/helpers/state_machine_component.h"

#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "framework/log.h"
#include "ui/helpers/graphic_color.h"

using Corvane::Common::Log;

namespace {

void Colorize(const std::vector<StateMachineComponent::GraphicRef>& graphics, Engine::Color color) {
    for (const auto& graphic : graphics) {
        if (graphic) {
            graphic->SetColour(Utils::ToGraphicColor(color));
        }
    }
}

}  // namespace

void StateMachineComponent::SetState(std::string_view stateName) {
    // Recorded before the search, so an unknown name also becomes the current one, and
    // CheckAndSetState with it then does nothing.
    _state = std::string(stateName);
    bool found = false;
    for (const HierarchyState& state : MainStates) {
        if (state.Name == stateName) {
            found = true;
            // The loop goes on after a match: if a first entry shows an object and a second of the
            // same name hides it, the object ends hidden.
            Apply(state);
        }
    }
    if (!found) {
        Log::Error("State not found in StateMachineComponent. stateName=" + std::string(stateName));
    }
}

void StateMachineComponent::CheckAndSetState(std::string_view stateName) {
    if (!IsStateActive(stateName)) {
        SetState(stateName);
    }
}

// The pointer leads into MainStates, so adding or removing entries can invalidate it.
StateMachineComponent::HierarchyState* StateMachineComponent::FindState(std::string_view stateName) {
    for (HierarchyState& state : MainStates) {
        if (state.Name == stateName) {
            return &state;
        }
    }
    return nullptr;
}

void StateMachineComponent::Apply(const HierarchyState& state) {
    // Hiding first, then showing: an object in both lists ends shown. Controls the other way round:
    // one in both lists ends refusing input.
    for (const ObjectRef& object : state.ObjectsToDisable) {
        if (object) {
            object->SetActive(false);
        }
    }
    for (const ObjectRef& object : state.ObjectsToEnable) {
        if (object) {
            object->SetActive(true);
        }
    }
    for (const SelectableRef& selectable : state.SelectablesToEnable) {
        if (selectable) {
            selectable->SetInteractable(true);
        }
    }
    for (const SelectableRef& selectable : state.SelectablesToDisable) {
        if (selectable) {
            selectable->SetInteractable(false);
        }
    }
    if (!state.ObjectsToColorize.empty()) {
        Colorize(state.ObjectsToColorize, state.StateColor);
        return;
    }
    for (const GraphicsColorizer& colorizer : state.GraphicsToColorize) {
        Colorize(colorizer.GraphicsToColorize, colorizer.Color);
    }
}

void StateMachineComponent::OnAfterDeserialize() {
    for (HierarchyState& state : MainStates) {
        // An entry with both forms filled is skipped too, and Apply keeps using its single colour.
        if (state.ObjectsToColorize.empty() || !state.GraphicsToColorize.empty()) {
            continue;
        }
        Log::Debug("Converting StateMachineComponent '" + state.Name + "' fields to new version ... ");
        state.GraphicsToColorize.push_back({state.StateColor, state.ObjectsToColorize});
        // Emptying the old list makes Apply take the new one, and a second call finds nothing to
        // convert.
        state.ObjectsToColorize.clear();
    }
}
