// Collects the loggable events that anything on one bus asks to have saved, until they are taken.
#pragma once

#include <memory>

#include "framework/event_aggregator.h"
#include "framework/i_event.h"
#include "framework/i_event_log.h"

namespace Corvane::Common {

class EventsLogger {
public:
    // Triggered to have LogEvent kept; an empty LogEvent is ignored.
    struct SaveLogRequestedEvent : IEvent {
        std::shared_ptr<const IEventLog> LogEvent;
    };

    // Listens on eventAggregator when one is given (not owned; it must outlive the logger or see
    // Dispose() first).
    explicit EventsLogger(EventAggregator* eventAggregator);
    ~EventsLogger();
    EventsLogger(const EventsLogger&) = delete;
    EventsLogger& operator=(const EventsLogger&) = delete;

    // The events kept so far, oldest first; the logger starts a new, empty list.
    EventLogList ClearAndReturnLog();

    // Stops listening. Later calls do nothing.
    void Dispose();

private:
    void OnSaveLogRequested(const SaveLogRequestedEvent& evt);

    EventAggregator* _eventAggregator;  // not owned
    EventLogList _log;
};

}  // namespace Corvane::Common
