// The type-erased face of one handler list, so the bus can walk lists of any event type.
#pragma once

#include "framework/i_event.h"

namespace Corvane::Common {

class EventAggregator;

class IHandlers {
public:
    virtual ~IHandlers() = default;
    // evt is always of the list's own event type.
    virtual void Trigger(const IEvent& evt, EventAggregator& eventAggregator) = 0;
};

}  // namespace Corvane::Common
