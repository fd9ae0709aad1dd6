// Delivers the component hooks and keeps the component list, builds and destroy requests.
#include "engine/scene/life_cycle.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/logger.h"
#include "engine/scene/component.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine_runner.h"

namespace Engine {

namespace {

// Lists an object before its children and finishes each child's subtree before the next sibling: A
// with children B (which has child C) and D gives A, B, C, D.
void CollectHierarchy(GameObject& object, std::vector<GameObject*>& found) {
    found.push_back(&object);
    Transform* transform = object.GetTransform();
    for (int i = 0; i < transform->ChildCount(); ++i) {
        CollectHierarchy(*transform->GetChild(i)->GetGameObject(), found);
    }
}

}  // namespace

// Exceptions end here, logged with the hook's name and the object's, so one failing hook does not
// cut short the walk that called it. The depth is a counter because hooks nest: outside a build,
// an Awake that attaches a component to an active object runs that component's Awake at depth 2.
template <typename Hook>
void LifeCycle::Dispatch(Component& component, const char* hookName, Hook&& hook) {
    ++_dispatchDepth;
    try {
        hook();
    } catch (const std::exception& e) {
        Logger::Write(LogType::Exception, std::string(hookName) + " of '" +
                                              component.GetGameObject()->Name() + "' failed: " + e.what());
    } catch (...) {
        Logger::Write(LogType::Exception,
                      std::string(hookName) + " of '" + component.GetGameObject()->Name() + "' failed");
    }
    --_dispatchDepth;
}

void LifeCycle::Added(Component& component) {
    // The slot that the push_back below fills; Removed uses it to find the component without a
    // search.
    component._registryIndex = _components.size();
    component._createdFrame = _time.frameCount;
    _components.push_back(&component);
    if (Building()) {
        component._buildPending = true;
        _pendingBuild.push_back(&component);
        return;
    }
    Refresh(component);
}

void LifeCycle::Removed(Component& component) {
    // The slot is cleared, not erased: erasing would shift later components under a running walk
    // and make their stored indices wrong. Checking that it still holds this component keeps a
    // second call from counting the hole twice.
    if (component._registryIndex < _components.size() &&
        _components[component._registryIndex] == &component) {
        _components[component._registryIndex] = nullptr;
        ++_holes;
    }
    component._registryIndex = Component::kRegistryNone;
    _routines.StopAll(&component);
}

// Compares what the state calls for with what was already delivered. Each flag changes before its
// hook runs, since the hook may lead back here: an OnEnable that deactivates its own object gets
// its OnDisable from the nested call, and nothing is delivered twice. A hook that throws still
// counts as delivered.
void LifeCycle::Refresh(Component& component) {
    GameObject* object = component._gameObject;
    if (component._buildPending || object == nullptr) {
        return;
    }
    if (object->ActiveInHierarchy() && !component._destroying && !component._awoken) {
        component._awoken = true;
        Dispatch(component, "Awake", [&] { component.Awake(); });
    }
    // Read again: the hook may have changed any of it.
    const bool wanted = component._awoken && !component._destroying && component.IsActiveAndEnabled();
    if (wanted && !component._enableDelivered) {
        component._enableDelivered = true;
        Dispatch(component, "OnEnable", [&] { component.OnEnable(); });
    } else if (!wanted && component._enableDelivered) {
        component._enableDelivered = false;
        Dispatch(component, "OnDisable", [&] { component.OnDisable(); });
    }
    // A component merely disabled on an active object keeps its routines.
    if (!object->ActiveInHierarchy() || component._destroying) {
        _routines.StopAll(&component);
    }
}

void LifeCycle::EndBuild() {
    if (--_buildDepth > 0) {
        return;
    }
    // The hooks run below may open builds of their own and add to _pendingBuild, so this walk
    // needs a list that they cannot change.
    std::vector<Component*> pending;
    pending.swap(_pendingBuild);
    for (Component* component : pending) {
        // Cleared one at a time: until its turn a component ignores Refresh, so an earlier
        // component's hook that switches objects cannot wake it out of order.
        component->_buildPending = false;
        Refresh(*component);
    }
}

void LifeCycle::RunStarts() {
    // The walk uses indices because a hook may add components, and a growing vector can reallocate
    // and invalidate iterators.
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = _components[i];
        // A component added in frame 7 gets its Start in frame 8 at the earliest; if it is
        // inactive or disabled then, it stays unstarted and is tried again on later walks.
        if (component == nullptr || component->_started || !component->_awoken ||
            component->_createdFrame >= _time.frameCount || !component->IsActiveAndEnabled()) {
            continue;
        }
        component->_started = true;
        Dispatch(*component, "Start", [&] { component->Start(); });
    }
}

void LifeCycle::RunUpdates() {
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = _components[i];
        // The state is read at each component's turn, so one disabled by an earlier Update is
        // skipped within the same walk.
        if (component != nullptr && component->_started && component->IsActiveAndEnabled()) {
            Dispatch(*component, "Update", [&] { component->Update(); });
        }
    }
}

void LifeCycle::RunLateUpdates() {
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = _components[i];
        if (component != nullptr && component->_started && component->IsActiveAndEnabled()) {
            Dispatch(*component, "LateUpdate", [&] { component->LateUpdate(); });
        }
    }
}

void LifeCycle::SendFocus(bool hasFocus) {
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = _components[i];
        // Asks for _awoken rather than _started, so a component still waiting for its Start is
        // told as well.
        if (component != nullptr && component->_awoken && component->IsActiveAndEnabled()) {
            Dispatch(*component, "OnApplicationFocus", [&] { component->OnApplicationFocus(hasFocus); });
        }
    }
}

void LifeCycle::SendPause(bool paused) {
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = _components[i];
        if (component != nullptr && component->_awoken && component->IsActiveAndEnabled()) {
            Dispatch(*component, "OnApplicationPause", [&] { component->OnApplicationPause(paused); });
        }
    }
}

void LifeCycle::RequestDestroy(Object& object, double delaySeconds) {
    // A negative delay counts as zero. At engine time 2.0 a delay of 0.5 is due at 2.5; the target
    // is held by handle because it may be gone by then.
    _pendingDestroys.push_back(
        {ObjectHandle<Object>(&object), _time.timeSinceStart + std::max(0.0, delaySeconds)});
}

void LifeCycle::RunDueDestroys() {
    // OnDestroy hooks may ask for more: the walk reads the size afresh and copies what it needs.
    for (std::size_t i = 0; i < _pendingDestroys.size(); ++i) {
        if (_pendingDestroys[i].done || !_time.Reached(_pendingDestroys[i].dueTime)) {
            continue;
        }
        _pendingDestroys[i].done = true;
        Object* target = _pendingDestroys[i].target.Get();
        if (target == nullptr) {
            continue;
        }
        if (auto* object = dynamic_cast<GameObject*>(target)) {
            DestroyNow(*object);
        } else if (auto* component = dynamic_cast<Component*>(target)) {
            DestroyNow(*component);
        }
    }
    // Erased only after the walk, so its indices hold; requests not yet due keep their order.
    std::erase_if(_pendingDestroys, [](const PendingDestroy& request) { return request.done; });
}

void LifeCycle::DestroyNow(GameObject& object) {
    std::vector<GameObject*> hierarchy;
    CollectHierarchy(object, hierarchy);
    // Hooks reach the whole hierarchy before anything is deleted, so an OnDestroy can still use
    // the other objects in it.
    for (GameObject* member : hierarchy) {
        for (std::size_t i = 0; i < member->_components.size(); ++i) {
            Component& component = *member->_components[i];
            component._destroying = true;
            // With _destroying set, this delivers OnDisable if OnEnable had been delivered, and
            // stops the routines; it can no longer deliver Awake. A component that was never
            // awoken gets no OnDestroy either.
            Refresh(component);
            if (component._awoken) {
                Dispatch(component, "OnDestroy", [&] { component.OnDestroy(); });
            }
        }
    }
    std::unique_ptr<GameObject> owned = object._transform.TakeFromOwner();
}

void LifeCycle::DestroyNow(Component& component) {
    component._destroying = true;
    Refresh(component);
    if (component._awoken) {
        Dispatch(component, "OnDestroy", [&] { component.OnDestroy(); });
    }
    // Detached after the hooks, which still need its object; the component is deleted when owned
    // goes out of scope.
    std::unique_ptr<Component> owned = component._gameObject->Detach(component);
}

void LifeCycle::Compact() {
    if (_holes == 0) {
        return;
    }
    // Keeps the remaining order, and so the order of hooks. Slots A, null, C become A, C, and C's
    // stored index must go from 2 to 1 for Removed to find it.
    std::erase(_components, nullptr);
    for (std::size_t i = 0; i < _components.size(); ++i) {
        _components[i]->_registryIndex = i;
    }
    _holes = 0;
}

}  // namespace Engine
