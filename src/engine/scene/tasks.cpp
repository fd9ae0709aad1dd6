// Asynchronous work on the main thread.
#include "engine/scene/tasks.h"

#include "engine/scene/routine_runner.h"
#include "engine/scene/runtime.h"

namespace Engine {

RoutineHandle Tasks::Run(Routine task, CancellationToken token) {
    // Null is passed where a component would own the routine; the token, moved in, bounds the life
    // of the task instead.
    return Runtime::Current().TaskRunner().Start(std::move(task), nullptr, std::move(token));
}

bool Tasks::IsRunning(RoutineHandle handle) {
    return Runtime::Current().TaskRunner().IsRunning(handle);
}

}  // namespace Engine
