// The base of every behaviour attached to a game object, with the life-cycle hooks the engine calls.
//
// Hooks of one component, in this order:
//   Awake       once, when its object is active in the hierarchy for the first time: inside
//               AddComponent or Instantiate for an object that is already active, else at activation.
//   OnEnable    after Awake, and each time it becomes active and enabled again.
//   Start       once, at the start of the first frame that begins after it was made, if it is active
//               and enabled then (else at the first frame start when it is), before its first Update.
//   Update      every frame while active and enabled.
//   LateUpdate  every frame, after every component's Update and the routines of the frame.
//   OnDisable   each time it stops being active and enabled (also before destruction).
//   OnDestroy   once, when its destruction takes effect, if Awake has run.
//   OnApplicationFocus / OnApplicationPause  when the application gains or loses focus or pauses,
//               to every component that is active and enabled.
// A failure thrown by a hook is written to the engine's log and stops only that call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/routine_handle.h"

namespace Engine {

class GameObject;
class LifeCycle;
class Transform;

class Component : public Object {
public:
    ~Component() override;

    bool Enabled() const { return _enabled; }
    // Delivers OnEnable or OnDisable at once when that changes whether it is active and enabled.
    void SetEnabled(bool enabled);
    // Its object is active in the hierarchy and it is enabled.
    bool IsActiveAndEnabled() const;

    // The object it is attached to; null only for a component that was never added to one.
    GameObject* GetGameObject() const { return _gameObject; }
    Transform* GetTransform() const;

    // Shortcuts for the same queries on its object (game_object.h).
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Runs the routine at once up to its first wait; it then resumes in the routine phase of later
    // frames, after Update. It stops when this component's object stops being active in the
    // hierarchy, when the component is destroyed, or when stopped. Disabling the component alone
    // does not stop it. On an inactive object nothing starts (a warning) and the handle is invalid;
    // so is the handle of a routine that ended before its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnApplicationPause(bool paused) {}

private:
    friend class GameObject;
    friend class LifeCycle;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;

    // Life-cycle bookkeeping, kept by LifeCycle.
    bool _awoken = false;
    bool _enableDelivered = false;
    bool _started = false;
    // Made inside Instantiate or a scene builder: hooks wait until the whole hierarchy exists.
    bool _buildPending = false;
    // Its destruction is taking effect: it counts as disabled from now on.
    bool _destroying = false;
    int64_t _createdFrame = 0;
    // Slot in the engine's list of live components; kRegistryNone when not listed.
    static constexpr std::size_t kRegistryNone = static_cast<std::size_t>(-1);
    std::size_t _registryIndex = kRegistryNone;
};

}  // namespace Engine

// The query templates need the whole GameObject; this also spares users a second include.
#include "engine/scene/game_object.h"
