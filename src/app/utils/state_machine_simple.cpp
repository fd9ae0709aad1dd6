/*
 * Gives each mapped state, keyed by object and enter method, a running id and keeps one of them
 * current. MapState fills two maps, key to id and id to callbacks, and a switch follows them in
 * that order. A state must be mapped before it can be switched to, and Update does nothing until
 * the first switch.
 */
#include "app/utils/state_machine_simple.h"

#include <fmt/format.h>

#include <stdexcept>

#include "framework/log.h"
#include "framework/type_name.h"

namespace Utils {
namespace {

using Corvane::Common::Log;

constexpr const char* kLogTag = "StateMachine";
constexpr const char* kNotMapped = "Error: This state is not mapped, you must map all states";

}  // namespace

std::string StateMachineSimple::StateKey::ToString() const {
    return fmt::format("{}@{}", Corvane::Common::TypeName(_type), _owner);
}

void StateMachineSimple::MapState(const StateKey& key, State state) {
    // The enter callback is empty when the template overload got a null object or method. Both
    // checks come before any change, so a rejected state uses up no id.
    if (!state.stateEnter) {
        throw std::invalid_argument(
            "StateMachineSimple::MapState: a state needs an object and an enter method");
    }
    if (_stateToId.count(key) != 0) {
        throw std::invalid_argument("StateMachineSimple::MapState: state already mapped: " + key.ToString());
    }
    state.id = _nextStateId;
    _stateToId.emplace(key, state.id);
    // Moving the state copies its int id, so the key is right whichever argument is evaluated
    // first.
    _idToState.emplace(state.id, MappedState{key, std::move(state)});
    ++_nextStateId;
}

void StateMachineSimple::SwitchToState(const StateKey& enter) {
    const auto found = _stateToId.find(enter);
    if (found == _stateToId.end()) {
        Log::Error(kNotMapped, kLogTag);
        throw std::out_of_range("StateMachineSimple::SwitchToState: state not mapped: " + enter.ToString());
    }
    const MappedState& next = _idToState.at(found->second);
    // Switching to the state that is already current is no special case: it exits and enters
    // again. During the exit the old state still counts as current.
    if (_currentState != nullptr && _currentState->state.stateExit) {
        _currentState->state.stateExit();
    }
    _currentStateId = next.state.id;
    _currentState = &next;
    RaiseStateChanged(next.state.id);
    // Nothing is written after the enter: when A's enter switches to B, B is still current once
    // A's call returns.
    next.state.stateEnter();
}

void StateMachineSimple::Update(float deltaTime) {
    // An update may switch the machine; the new state gets its first update with the next call.
    const MappedState* current = _currentState;
    if (current != nullptr && current->state.stateUpdate) {
        current->state.stateUpdate(deltaTime);
    }
}

std::optional<StateMachineSimple::StateKey> StateMachineSimple::GetCurrentState() const {
    // The pointer decides, not the id, which is 0 both before the first switch and in the first
    // mapped state.
    if (_currentState == nullptr) {
        return std::nullopt;
    }
    return _currentState->key;
}

StateMachineSimple::StateKey StateMachineSimple::GetStateById(int id) const {
    const auto found = _idToState.find(id);
    if (found == _idToState.end()) {
        Log::Error(fmt::format("{}, state id:{}", kNotMapped, id), kLogTag);
        throw std::out_of_range(fmt::format("StateMachineSimple::GetStateById: no state with id {}", id));
    }
    return found->second.key;
}

int StateMachineSimple::GetStateId(const StateKey& enter) const {
    const auto found = _stateToId.find(enter);
    if (found == _stateToId.end()) {
        Log::Error(fmt::format("{}, state:{}", kNotMapped, enter.ToString()), kLogTag);
        throw std::out_of_range("StateMachineSimple::GetStateId: state not mapped: " + enter.ToString());
    }
    return found->second;
}

int StateMachineSimple::AddOnStateChanged(StateChangedListener listener) {
    // Handles count up and are not reused, so removing with an old handle cannot hit a newer
    // listener.
    const int handle = _nextListenerHandle++;
    _onStateChanged.emplace_back(handle, std::make_shared<const StateChangedListener>(std::move(listener)));
    return handle;
}

void StateMachineSimple::RemoveOnStateChanged(int handle) {
    std::erase_if(_onStateChanged, [handle](const auto& entry) { return entry.first == handle; });
}

void StateMachineSimple::RaiseStateChanged(int stateId) {
    if (_onStateChanged.empty()) {
        return;
    }
    // Copies the shared pointers, not the functions; a listener that removes itself stays alive
    // until its call has ended.
    const auto listeners = _onStateChanged;
    for (const auto& [handle, listener] : listeners) {
        if (*listener) {
            (*listener)(stateId);
        }
    }
}

}  // namespace Utils
