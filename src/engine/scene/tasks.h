// Asynchronous work on the main thread (a shop polling the store every 500 ms): a task is a Routine
// owned by a cancellation token instead of a component. It runs at once up to its first wait and
// resumes at the start of a frame, before any component's Start or Update. Cancelling its token ends
// it quietly at the next frame start; waits count engine time.
//
//     Engine::Routine PollStore(Engine::CancellationToken token) {
//         while (!store.IsReady()) {
//             co_await Engine::WaitSeconds{0.5};
//         }
//         ...
//     }
//     Engine::Tasks::Run(PollStore(_cancel.Token()), _cancel.Token());
#pragma once

#include "engine/scene/cancellation_token.h"
#include "engine/scene/routine.h"
#include "engine/scene/routine_handle.h"

namespace Engine {

class Tasks {
public:
    Tasks() = delete;

    static RoutineHandle Run(Routine task, CancellationToken token = {});
    static bool IsRunning(RoutineHandle handle);
};

}  // namespace Engine
