/*
 * Pins down the order, lifetime and stop rules of an event bus while its handler lists change
 * under a running trigger. Listeners write their names into a shared journal and then run an
 * optional action, which lets a test register, unregister, trigger, stop or throw from inside the
 * walk. Tests compare the journal with an exact call order and check the handler count, since an
 * entry removed during a walk must be out of the count as well as out of the calls. The last tests
 * cover pooled event instances, rejected registrations and allocation-free delivery.
 */
#include "framework/event_aggregator.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/allocation_counter.h"

using Corvane::Common::EventHandler;
using Corvane::Common::HandlerPriority;
using Corvane::Common::IEvent;

namespace {

struct Ping : IEvent {
    int value = 0;
};

struct Unheard : IEvent {};

// Has no default constructor, so the bus can deliver an instance it is given but cannot make one
// from the type alone.
struct NeedsValue : IEvent {
    explicit NeedsValue(int v) : value(v) {}
    int value;
};

using Journal = std::vector<std::string>;

// A handler that writes its name into the shared journal, then does whatever the test asks of it
// (register, unregister, trigger, stop, throw) while the walk is running.
class Listener {
public:
    Listener(std::string name, Journal& journal) : _name(std::move(name)), _journal(journal) {}

    void OnPing(const Ping&) {
        // Written before the action runs, so the call is on record even if the action throws or
        // triggers the event again.
        _journal.push_back(_name);
        if (then) {
            then();
        }
    }

    std::function<void()> then;

private:
    std::string _name;
    Journal& _journal;
};

// Named after the class under test, so the suite reads EventAggregator.
class EventAggregator : public ::testing::Test {
protected:
    // Register and Unregister build separate handlers from the same object and method. They match
    // because bound handlers compare by those two, not by identity.
    void Add(Listener& listener, HandlerPriority priority = HandlerPriority::Normal) {
        bus.Register(&listener, &Listener::OnPing, priority);
    }
    void Remove(Listener& listener) { bus.Unregister(&listener, &Listener::OnPing); }
    // Each trigger's calls, so a test can compare trigger by trigger.
    Journal Trigger() {
        // Clearing here means a nested trigger must go through bus.Trigger, or it would wipe the
        // entries of the outer one. If a handler throws, the return is skipped but the member
        // journal still holds the calls made so far.
        journal.clear();
        bus.Trigger(Ping{});
        return journal;
    }

    Corvane::Common::EventAggregator bus;
    // Declared before the listeners, which hold a reference to it, so it is destroyed after them.
    Journal journal;
    Listener a{"A", journal};
    Listener b{"B", journal};
    Listener c{"C", journal};
};

}  // namespace

TEST_F(EventAggregator, HighPriorityRunsFirstAndNewestFirstWithinAPriority) {
    Add(a);
    Add(b);
    // C is registered last but goes first because of its priority. B precedes A because it is the
    // newer of the two Normal handlers.
    Add(c, HandlerPriority::High);
    EXPECT_EQ(Trigger(), (Journal{"C", "B", "A"}));
}

TEST_F(EventAggregator, OnceRegistrationRunsOnTheFirstTriggerOnly) {
    Add(a);
    // B is newer than A, so it runs first on the one trigger it takes part in, and the count then
    // drops from 2 to 1.
    bus.RegisterOnce(&b, &Listener::OnPing);
    ASSERT_EQ(bus.GetNumberOfHandlers(), 2);
    EXPECT_EQ(Trigger(), (Journal{"B", "A"}));
    EXPECT_EQ(bus.GetNumberOfHandlers(), 1);
    EXPECT_EQ(Trigger(), (Journal{"A"}));
}

// The same handler also registered for good, at the same or another priority: the once-registration
// must take out only itself.
TEST_F(EventAggregator, OnceRegistrationLeavesOtherRegistrationsOfTheSameHandler) {
    for (const HandlerPriority lasting : {HandlerPriority::Normal, HandlerPriority::High}) {
        SCOPED_TRACE(static_cast<int>(lasting));
        // A bus per round keeps the lasting registration of one round out of the other.
        Corvane::Common::EventAggregator fresh;
        fresh.Register(&a, &Listener::OnPing, lasting);
        fresh.RegisterOnce(&a, &Listener::OnPing, HandlerPriority::Normal);
        journal.clear();
        fresh.Trigger(Ping{});
        // Both registrations of the same handler run in the first trigger. Exactly one is left
        // afterwards, whether the lasting one shares the Normal list with the once-registration or
        // sits in High.
        EXPECT_EQ(journal, (Journal{"A", "A"}));
        EXPECT_EQ(fresh.GetNumberOfHandlers(), 1);
        journal.clear();
        fresh.Trigger(Ping{});
        EXPECT_EQ(journal, (Journal{"A"}));
    }
}

TEST_F(EventAggregator, OnceHandlerThatTriggersItsOwnEventRunsOnce) {
    bus.RegisterOnce(&a, &Listener::OnPing);
    // The registration must be spent before the handler is called. If it were removed only after
    // the call, the inner trigger would find it again and recurse without end.
    a.then = [&] { bus.Trigger(Ping{}); };
    EXPECT_EQ(Trigger(), (Journal{"A"}));
    EXPECT_EQ(bus.GetNumberOfHandlers(), 0);
}

TEST_F(EventAggregator, HandlerRegisteredDuringATriggerWaitsForTheNextOne) {
    Add(a);
    a.then = [&] {
        a.then = nullptr;
        Add(b);
    };
    // B would be ahead of A as the newer handler, but the walk covers what was registered when it
    // began. The second trigger shows B in its regular place.
    EXPECT_EQ(Trigger(), (Journal{"A"}));
    EXPECT_EQ(Trigger(), (Journal{"B", "A"}));
}

TEST_F(EventAggregator, HandlerUnregisteringItselfDoesNotMakeTheWalkSkipOthers) {
    Add(a);
    Add(b);
    Add(c);
    // B leaves in the middle of the walk. If the list closed up at once, the remaining positions
    // would shift and A could be missed.
    b.then = [&] { Remove(b); };
    EXPECT_EQ(Trigger(), (Journal{"C", "B", "A"}));
    EXPECT_EQ(bus.GetNumberOfHandlers(), 2);
    EXPECT_EQ(Trigger(), (Journal{"C", "A"}));
}

TEST_F(EventAggregator, HandlerUnregisteredBeforeTheWalkReachesItIsNotCalled) {
    Add(a);
    Add(b);
    Add(c);
    c.then = [&] {
        c.then = nullptr;
        Remove(a);
    };
    // C runs first and takes out A, which the walk has yet to reach. The removal counts
    // immediately for calls, not just from the next trigger on.
    EXPECT_EQ(Trigger(), (Journal{"C", "B"}));
    EXPECT_EQ(bus.GetNumberOfHandlers(), 2);
    EXPECT_EQ(Trigger(), (Journal{"C", "B"}));
}

// C triggers Ping again from inside the walk; the inner walk takes A out. The outer walk must go on
// over the same entries (B, then the marked A) and the list shrinks only once both have ended.
TEST_F(EventAggregator, TriggerFromInsideAHandlerOfTheSameListIsSafe) {
    Add(a);
    Add(b);
    Add(c);
    bool nested = false;
    c.then = [&] {
        if (!nested) {
            nested = true;
            bus.Trigger(Ping{});
        }
    };
    b.then = [&] {
        b.then = nullptr;
        Remove(a);
    };
    // The outer C starts the inner walk, which calls C and then B; B removes A, so the inner walk
    // ends there. The outer walk resumes with B and skips A, which gives C, C, B, B.
    EXPECT_EQ(Trigger(), (Journal{"C", "C", "B", "B"}));
    EXPECT_EQ(bus.GetNumberOfHandlers(), 2);
    EXPECT_EQ(Trigger(), (Journal{"C", "B"}));
}

TEST_F(EventAggregator, HandlerFailureEndsTheTriggerAndLeavesTheListUsable) {
    Add(a);
    Add(b);
    Add(c);
    c.then = [&] {
        c.then = nullptr;
        Remove(a);
    };
    b.then = [&] {
        b.then = nullptr;
        throw std::runtime_error("handler failed");
    };
    // C has removed A by the time B throws, so the exception leaves a walk with a pending removal.
    // The count of 2 and the triggers below show that this clean-up happens on the failure path
    // too.
    EXPECT_THROW(Trigger(), std::runtime_error);
    EXPECT_EQ(journal, (Journal{"C", "B"}));
    EXPECT_EQ(bus.GetNumberOfHandlers(), 2);

    Remove(a);  // already out: no second count
    EXPECT_EQ(bus.GetNumberOfHandlers(), 2);
    EXPECT_EQ(Trigger(), (Journal{"C", "B"}));

    Remove(b);
    Add(a);
    EXPECT_EQ(bus.GetNumberOfHandlers(), 2);
    // A was added again after its removal and is therefore the newest, which puts it ahead of C.
    EXPECT_EQ(Trigger(), (Journal{"A", "C"}));
}

TEST_F(EventAggregator, UnregisterTakesOneRegistrationPerPriority) {
    Add(a);
    Add(a);
    Add(a, HandlerPriority::High);
    Add(b);
    ASSERT_EQ(bus.GetNumberOfHandlers(), 4);

    Remove(c);  // never registered
    EXPECT_EQ(bus.GetNumberOfHandlers(), 4);
    bus.Unregister(EventHandler<Unheard>(
        &a, +[](const Unheard&) {}));  // a type with no lists
    EXPECT_EQ(bus.GetNumberOfHandlers(), 4);

    // A stands twice in Normal and once in High. One call takes one from each list, so the count
    // goes from 4 to 2 and a single Normal A remains beside B.
    Remove(a);
    EXPECT_EQ(bus.GetNumberOfHandlers(), 2);
    EXPECT_EQ(Trigger(), (Journal{"B", "A"}));
}

namespace {

// Propagation lets the current priority finish and drops the lower ones, while Immediately ends
// the walk right after the handler that asked.
enum class Stop { None, Propagation, Immediately };

struct StopCase {
    const char* name;
    Stop stop;
    Journal expected;
};

}  // namespace

// H2 (the newer High handler) asks to stop; H1 is the older High handler, N a Normal one.
TEST_F(EventAggregator, StopRequestsEndTheTriggerWhereTheyPromise) {
    const std::vector<StopCase> cases = {
        {"no stop", Stop::None, {"H2", "H1", "N"}},
        {"stop propagation: the rest of High still runs", Stop::Propagation, {"H2", "H1"}},
        {"stop immediately: nothing after the stopper", Stop::Immediately, {"H2"}},
    };
    for (const StopCase& test : cases) {
        SCOPED_TRACE(test.name);
        Corvane::Common::EventAggregator stopBus;
        Journal calls;
        Listener h1("H1", calls), h2("H2", calls), n("N", calls);
        stopBus.Register(&h1, &Listener::OnPing, HandlerPriority::High);
        stopBus.Register(&h2, &Listener::OnPing, HandlerPriority::High);
        stopBus.Register(&n, &Listener::OnPing, HandlerPriority::Normal);
        Ping ping;
        // Captures by reference, so the action acts on the ping that is triggered below and on
        // this round's own bus.
        h2.then = [&] {
            if (test.stop == Stop::Propagation) {
                stopBus.StopPropagation(ping);
            } else if (test.stop == Stop::Immediately) {
                stopBus.StopPropagationImmediately(ping);
            }
        };
        stopBus.Trigger(ping);
        EXPECT_EQ(calls, test.expected);

        // A stop belongs to the trigger that asked for it.
        h2.then = nullptr;
        calls.clear();
        stopBus.Trigger(ping);
        EXPECT_EQ(calls, (Journal{"H2", "H1", "N"}));
    }
}

TEST_F(EventAggregator, StopInsideANestedTriggerDoesNotStopTheEnclosingOne) {
    Add(a, HandlerPriority::High);
    Add(b, HandlerPriority::High);
    Add(c);
    bool nested = false;
    b.then = [&] {
        if (!nested) {
            nested = true;
            bus.Trigger(Ping{});
        } else {
            // The request names a different Ping object from the one being delivered, and still
            // takes effect: stops go by event type. It ends the inner walk after B, while the
            // outer one continues with A and C.
            bus.StopPropagationImmediately(Ping{});
        }
    };
    EXPECT_EQ(Trigger(), (Journal{"B", "B", "A", "C"}));
}

TEST_F(EventAggregator, StopRequestsForATypeNeverTriggeredAreKept) {
    EXPECT_NO_THROW(bus.StopPropagation(Unheard{}));
    // The two kinds of stop are kept apart: a plain stop request does not report as an immediate
    // one.
    EXPECT_FALSE(bus.IsStoppedImmediatly(Unheard{}));
    bus.StopPropagationImmediately(Unheard{});
    EXPECT_TRUE(bus.IsStoppedImmediatly(Unheard{}));
}

TEST_F(EventAggregator, TriggerByTypeDeliversTheSamePooledInstance) {
    std::vector<const Ping*> delivered;
    // Registering a handler is also what teaches the bus to make a Ping, so it has to come before
    // the triggers by type. Storing addresses shows whether the same object is delivered each
    // time.
    bus.Register<Ping>({&delivered, [&](const Ping& ping) { delivered.push_back(&ping); }});

    bus.Trigger(typeid(Ping));
    bus.Trigger(typeid(Ping));
    bus.Trigger<Ping>();
    ASSERT_EQ(delivered.size(), 3u);
    EXPECT_EQ(delivered[0], delivered[1]);
    EXPECT_EQ(delivered[0], delivered[2]);
    EXPECT_EQ(delivered[0], bus.GetEventInstance(typeid(Ping)));
}

TEST_F(EventAggregator, TypesTheBusCannotMakeHaveNoPooledInstance) {
    // Never registered here: the bus does not know how to make one, and has no handler to call.
    EXPECT_EQ(bus.GetEventInstance(typeid(Unheard)), nullptr);
    EXPECT_NO_THROW(bus.Trigger(typeid(Unheard)));

    bool called = false;
    bus.Register<NeedsValue>({&called, [&](const NeedsValue&) { called = true; }});
    EXPECT_EQ(bus.GetEventInstance(typeid(NeedsValue)), nullptr);
    // A handler exists, but without an instance there is nothing to pass to it, so the trigger
    // ends quietly instead of failing.
    bus.Trigger(typeid(NeedsValue));
    EXPECT_FALSE(called);
    bus.Trigger(NeedsValue(3));
    EXPECT_TRUE(called);
}

TEST_F(EventAggregator, NullHandlersAndUnknownPrioritiesAreProgrammingErrors) {
    Listener* nobody = nullptr;
    EXPECT_THROW(bus.Register(nobody, &Listener::OnPing), std::invalid_argument);
    EXPECT_THROW(bus.Register<Ping>({&a, EventHandler<Ping>::Function()}), std::invalid_argument);
    // The value 2 is rejected at registration. The count of 0 below shows that none of the refused
    // calls left an entry behind.
    EXPECT_THROW(bus.Register(&a, &Listener::OnPing, static_cast<HandlerPriority>(2)), std::invalid_argument);
    EXPECT_EQ(bus.GetNumberOfHandlers(), 0);
}

namespace {

int gFreeCalls = 0;
void CountPing(const Ping&) {
    ++gFreeCalls;
}

}  // namespace

TEST_F(EventAggregator, DeliveringAnEventAllocatesNothing) {
    int lambdaCalls = 0;
    Add(a);
    Add(b, HandlerPriority::High);
    bus.Register<Ping>(&CountPing);
    bus.Register<Ping>(
        {&lambdaCalls, [&lambdaCalls, big = std::string(64, 'x')](const Ping&) { ++lambdaCalls; }},
        HandlerPriority::High);
    bus.Trigger(Ping{});  // the first trigger of a type makes its stop flags
    // Each trigger adds two entries, from A and B. The warm-up and ten rounds make 22, which fits
    // into 64, so the journal does not grow while allocations are counted.
    journal.reserve(64);

    std::size_t allocations = 0;
    {
        AllocationCounter counter;
        for (int i = 0; i < 10; ++i) {
            bus.Trigger(Ping{});
        }
        // Read inside the scope and compared outside it, so whatever the test macros allocate is
        // not counted.
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0u);
    // One warm-up trigger and ten counted ones make 11 calls.
    EXPECT_EQ(lambdaCalls, 11);
    EXPECT_EQ(gFreeCalls, 11);
}
