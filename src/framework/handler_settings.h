// One registration in a handler list.
#pragma once

#include "framework/event_handler.h"

namespace Corvane::Common {

template <EventType T>
struct HandlerSettings {
    // Unregistered while its list was being walked: skipped from then on, removed when the walk ends.
    bool disposed = false;
    // Runs on one trigger only.
    bool invokeOnce = false;
    EventHandler<T> handler;
};

}  // namespace Corvane::Common
