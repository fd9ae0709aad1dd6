// The engine's one instance per process.
#include "engine/scene/runtime.h"

#include <stdexcept>

#include "engine/scene/life_cycle.h"
#include "engine/scene/resources.h"
#include "engine/scene/routine_runner.h"
#include "engine/scene/scene_manager.h"

namespace Engine {

namespace {

// Main thread only, like everything that reaches it.
Runtime* s_current = nullptr;

}  // namespace

// Builds the engine's parts, makes this instance current and takes it down in a fixed order. The
// LifeCycle needs the component runner and the SceneManager needs the LifeCycle, which sets the
// order here. s_current is assigned last, so a part that throws while being made leaves no Runtime
// current.
Runtime::Runtime() {
    if (s_current != nullptr) {
        throw std::logic_error("Only one Engine::Runtime may exist at a time");
    }
    _routines = std::make_unique<RoutineRunner>(_frame);
    _tasks = std::make_unique<RoutineRunner>(_frame);
    _life = std::make_unique<LifeCycle>(_frame, *_routines);
    _scenes.reset(new SceneManager(_frame, *_life));
    _assets.reset(new Resources());
    s_current = this;
}

Runtime::~Runtime() {
    // Set before the objects go, so that Object::Destroy and LoadScene calls made by their hooks
    // return at once.
    _tearingDown = true;
    _scenes->DestroyEverything();
    _life->Compact();
    _tasks.reset();
    _routines.reset();
    // Cleared last, since hooks run above may still reach the engine through Current().
    s_current = nullptr;
}

Runtime& Runtime::Current() {
    if (s_current == nullptr) {
        throw std::logic_error("No Engine::Runtime exists");
    }
    return *s_current;
}

bool Runtime::Exists() {
    return s_current != nullptr;
}

bool Runtime::CanApplyNow() const {
    return !_inFrame && !_life->Dispatching() && !_life->Building() && !_routines->Busy() &&
           !_tasks->Busy() && !_scenes->Notifying();
}

}  // namespace Engine
