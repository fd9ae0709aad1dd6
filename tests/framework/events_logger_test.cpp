/*
 * Checks that log requests triggered on an event bus are kept by the listening logger, given out
 * in the order they were made, and ignored once the logger is disposed. Each test declares its bus
 * before the logger, so the bus is destroyed last.
 */
#include "framework/events_logger.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Corvane::Common::EventAggregator;
using Corvane::Common::EventsLogger;
using Corvane::Common::IEventLog;

namespace {

class NamedLog : public IEventLog {
public:
    explicit NamedLog(std::string name) : _name(std::move(name)) {}
    std::string EventName() const override { return _name; }

private:
    std::string _name;
};

void RequestSave(EventAggregator& bus, const std::string& name) {
    EventsLogger::SaveLogRequestedEvent request;
    request.LogEvent = std::make_shared<NamedLog>(name);
    bus.Trigger(request);
}

}  // namespace

TEST(EventsLogger, KeepsRequestedEventsUntilTheyAreTaken) {
    EventAggregator bus;
    EventsLogger logger(&bus);
    RequestSave(bus, "bought");
    // LogEvent stays unset here; such a request must leave no entry, so the log holds 2 events and
    // not 3.
    bus.Trigger(EventsLogger::SaveLogRequestedEvent{});  // nothing to keep
    RequestSave(bus, "sold");

    const auto log = logger.ClearAndReturnLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0]->EventName(), "bought");
    EXPECT_EQ(log[1]->EventName(), "sold");
    // The first call emptied the log, so a second one finds nothing.
    EXPECT_TRUE(logger.ClearAndReturnLog().empty());
}

TEST(EventsLogger, StopsListeningWhenDisposed) {
    EventAggregator bus;
    {
        EventsLogger logger(&bus);
        EXPECT_EQ(bus.GetNumberOfHandlers(), 1);
        logger.Dispose();
        EXPECT_EQ(bus.GetNumberOfHandlers(), 0);
        RequestSave(bus, "late");
        EXPECT_TRUE(logger.ClearAndReturnLog().empty());
    }
    EXPECT_EQ(bus.GetNumberOfHandlers(), 0);  // the destructor does not unregister twice
    // A logger without a bus must still answer, with an empty log.
    EventsLogger detached(nullptr);
    EXPECT_TRUE(detached.ClearAndReturnLog().empty());
}
