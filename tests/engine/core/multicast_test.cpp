/*
 * Checks the order in which a multicast event calls its handlers, and what happens when handlers
 * are added or removed, including from inside a running call. Each handler appends to a list of
 * strings, so one comparison shows who ran and in what order.
 */
#include "engine/core/multicast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Multicast, CallsHandlersInSubscriptionOrderUntilRemoved) {
    Engine::Multicast<const std::string&> event;
    std::vector<std::string> calls;
    const auto a = event.Add([&](const std::string& s) { calls.push_back("a" + s); });
    event.Add([&](const std::string& s) { calls.push_back("b" + s); });
    event.Invoke("1");
    EXPECT_TRUE(event.Remove(a));
    EXPECT_FALSE(event.Remove(a));
    event.Invoke("2");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
}

// The list changes under the walk: a removed handler is skipped, an added one waits for the next call.
TEST(Multicast, HandlersMayChangeTheListWhileItIsWalked) {
    Engine::Multicast<> event;
    std::vector<std::string> calls;
    // Declared before the handlers because the first one reads them by reference, when it runs and
    // both have been assigned.
    Engine::Multicast<>::Token second = 0;
    Engine::Multicast<>::Token self = 0;
    self = event.Add([&] {
        calls.push_back("first");
        // The handler goes on using its captures after removing itself, so it has to stay alive
        // until it returns.
        event.Remove(self);
        event.Remove(second);
        event.Add([&] { calls.push_back("added"); });
    });
    second = event.Add([&] { calls.push_back("second"); });
    event.Add([&] { calls.push_back("third"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "added"}));
}

}  // namespace
