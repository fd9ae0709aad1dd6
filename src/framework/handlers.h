// The handlers of one event type at one priority, oldest first. A walk runs newest first and never
// changes the list under it: removals during a walk only mark the entry.
#pragma once

#include <algorithm>
#include <deque>

#include "framework/handler_settings.h"
#include "framework/i_handlers.h"

namespace Corvane::Common {

template <EventType T>
class Handlers final : public IHandlers {
public:
    // A deque, because a handler may register another one while the walk holds a reference to
    // its own entry: appending to a deque moves no element.
    std::deque<HandlerSettings<T>> Items;

    bool isTriggering() const { return _walkDepth > 0; }

    // Defined in event_aggregator.h: the walk asks the bus for the stop flags.
    void Trigger(const IEvent& evt, EventAggregator& eventAggregator) override;

    // Takes out the oldest live entry equal to handler: marks it during a walk, removes it
    // otherwise. False when there is none.
    bool Remove(const EventHandler<T>& handler) {
        const auto found = std::find_if(Items.begin(), Items.end(), [&](const HandlerSettings<T>& entry) {
            return !entry.disposed && entry.handler == handler;
        });
        if (found == Items.end()) {
            return false;
        }
        if (isTriggering()) {
            found->disposed = true;
        } else {
            Items.erase(found);
        }
        return true;
    }

private:
    void RemoveDisposed() {
        std::erase_if(Items, [](const HandlerSettings<T>& entry) { return entry.disposed; });
    }

    // Walks of this list in progress: a handler may trigger its own event type again.
    int _walkDepth = 0;
};

}  // namespace Corvane::Common
