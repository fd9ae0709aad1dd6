/*
 * Keeps one member handler registered on the bus until disposal and gathers the shared event
 * pointers it receives until a caller takes the list.
 */
#include "framework/events_logger.h"

#include <utility>

namespace Corvane::Common {

EventsLogger::EventsLogger(EventAggregator* eventAggregator) : _eventAggregator(eventAggregator) {
    if (_eventAggregator != nullptr) {
        _eventAggregator->Register(this, &EventsLogger::OnSaveLogRequested, HandlerPriority::Normal, false);
    }
}

EventsLogger::~EventsLogger() {
    Dispose();
}

EventLogList EventsLogger::ClearAndReturnLog() {
    return std::exchange(_log, EventLogList{});
}

void EventsLogger::Dispose() {
    if (_eventAggregator != nullptr) {
        _eventAggregator->Unregister(this, &EventsLogger::OnSaveLogRequested);
        // Cleared so that the destructor, after an explicit Dispose(), does not touch a bus that
        // may be gone.
        _eventAggregator = nullptr;
    }
}

void EventsLogger::OnSaveLogRequested(const SaveLogRequestedEvent& evt) {
    if (evt.LogEvent != nullptr) {
        _log.push_back(evt.LogEvent);
    }
}

}  // namespace Corvane::Common
