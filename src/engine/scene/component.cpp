// The base of every behaviour attached to a game object.
#include "engine/scene/component.h"

#include <string>

#include "engine/core/logger.h"
#include "engine/scene/life_cycle.h"
#include "engine/scene/routine_runner.h"
#include "engine/scene/runtime.h"

namespace Engine {

Component::~Component() {
    // Nothing to report for a component that was never listed, or once the runtime is gone.
    if (_registryIndex != kRegistryNone && Runtime::Exists()) {
        Runtime::Current().Life().Removed(*this);
    }
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    // Set before Refresh, so that IsActiveAndEnabled already gives the new answer while the change
    // is handled. Without an object there is nothing to refresh, and only the flag is kept.
    _enabled = enabled;
    if (_gameObject != nullptr) {
        Runtime::Current().Life().Refresh(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _gameObject != nullptr && _gameObject->ActiveInHierarchy();
}

Transform* Component::GetTransform() const {
    return _gameObject != nullptr ? _gameObject->GetTransform() : nullptr;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The null test comes first because the next one reads the object. A component being destroyed
    // is refused even if its object is still active.
    if (_gameObject == nullptr || !_gameObject->ActiveInHierarchy() || _destroying) {
        Logger::Write(LogType::Warning, "A routine cannot start on '" +
                                            (_gameObject ? _gameObject->Name() : std::string("no object")) +
                                            "': the object is inactive");
        return {};
    }
    // Passing this component as the owner is what lets StopAllRoutines find the routine later.
    return Runtime::Current().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
    // StartRoutine can return an invalid handle, so stopping one is simply ignored.
    if (handle.IsValid()) {
        Runtime::Current().Routines().Stop(handle);
    }
}

void Component::StopAllRoutines() {
    Runtime::Current().Routines().StopAll(this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return Runtime::Current().Routines().IsRunning(handle);
}

}  // namespace Engine
