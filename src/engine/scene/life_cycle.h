// Delivers the component hooks (see component.h for their order) and keeps what that needs: the list
// of live components walked each frame, the hierarchies being built, and the destroy requests waiting
// for the end of a frame. Part of the engine's runtime; game code reaches it through Component,
// GameObject, Object and the frame driver.
//
// Every walk goes over the components that existed when it began: a component added during a walk
// gets its first-frame and per-frame calls from the next frame on. Nothing is deleted during a walk:
// destruction only takes effect at the end of a frame.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/object_handle.h"

namespace Engine {

class Component;
class GameObject;
class RoutineRunner;
struct FrameTime;

class LifeCycle {
public:
    LifeCycle(const FrameTime& time, RoutineRunner& routines) : _time(time), _routines(routines) {}
    LifeCycle(const LifeCycle&) = delete;
    LifeCycle& operator=(const LifeCycle&) = delete;

    // A component was attached: listed, then woken at once, or when the build around it ends.
    void Added(Component& component);
    // A component is being deleted: no longer listed, its routines stop.
    void Removed(Component& component);
    // Delivers whatever hooks the component's current state calls for: Awake when its object is
    // first active, OnEnable or OnDisable when "active and enabled" changed. Safe to call again.
    void Refresh(Component& component);

    // Instantiate and scene builders build inside these: components added meanwhile wait, and get
    // their hooks in the order they were added once the outermost build ends.
    void BeginBuild() { ++_buildDepth; }
    void EndBuild();
    bool Building() const { return _buildDepth > 0; }

    // The frame phases.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void SendFocus(bool hasFocus);
    void SendPause(bool paused);

    void RequestDestroy(Object& object, double delaySeconds);
    // Carries out every request whose time has come, also those made by the OnDestroy hooks it calls.
    void RunDueDestroys();
    // Hooks (OnDisable, OnDestroy) for everything in the object's hierarchy, then deletion.
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);

    // True while a hook runs.
    bool Dispatching() const { return _dispatchDepth > 0; }
    // Drops the slots of deleted components; only between walks.
    void Compact();
    std::size_t LiveCount() const { return _components.size() - _holes; }

private:
    struct PendingDestroy {
        ObjectHandle<Object> target;
        double dueTime = 0.0;
        bool done = false;
    };

    template <typename Hook>
    void Dispatch(Component& component, const char* hookName, Hook&& hook);

    const FrameTime& _time;
    RoutineRunner& _routines;
    std::vector<Component*> _components;
    std::size_t _holes = 0;
    std::vector<Component*> _pendingBuild;
    int _buildDepth = 0;
    int _dispatchDepth = 0;
    std::vector<PendingDestroy> _pendingDestroys;
};

}  // namespace Engine
