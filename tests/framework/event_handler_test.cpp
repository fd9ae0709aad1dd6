/*
 * Checks what makes two event handlers equal and that calling one reaches the object it was bound
 * to. Equality is what unregistering relies on, so the table covers the three ways to build a
 * handler: object with method, free function, and key with callable.
 */
#include "framework/event_handler.h"

#include <gtest/gtest.h>

#include <vector>

using Corvane::Common::EventHandler;
using Corvane::Common::IEvent;

namespace {

struct Ping : IEvent {};

struct Base {
    void OnPing(const Ping&) { ++calls; }
    void OnOther(const Ping&) {}
    int calls = 0;
};

struct Derived : Base {
    int extra = 0;
};

void FreeOne(const Ping&) {}
void FreeTwo(const Ping&) {}

struct EqualityCase {
    const char* name;
    // Both handlers are stored as EventHandler<Ping>, so the cases differ only in how they were
    // built.
    EventHandler<Ping> first;
    EventHandler<Ping> second;
    bool equal;
};

}  // namespace

TEST(EventHandler, EqualWhenBoundToTheSameTargetOrKey) {
    Base x, y;
    Derived d;
    // Only the addresses of these two matter; they serve as keys for lambdas, which have no
    // equality of their own.
    int keyOne = 0, keyTwo = 0;
    const std::vector<EqualityCase> cases = {
        {"same object, same method", {&x, &Base::OnPing}, {&x, &Base::OnPing}, true},
        {"other object", {&x, &Base::OnPing}, {&y, &Base::OnPing}, false},
        {"other method", {&x, &Base::OnPing}, {&x, &Base::OnOther}, false},
        {"derived object seen as its base",
         {&d, &Base::OnPing},
         {static_cast<Base*>(&d), &Base::OnPing},
         true},
        {"same free function", {&FreeOne}, {&FreeOne}, true},
        {"other free function", {&FreeOne}, {&FreeTwo}, false},
        {"same key, whatever it calls", {&keyOne, [](const Ping&) {}}, {&keyOne, [](const Ping&) {}}, true},
        {"other key", {&keyOne, [](const Ping&) {}}, {&keyTwo, [](const Ping&) {}}, false},
        {"key equal to a bound object", {&x, [](const Ping&) {}}, {&x, &Base::OnPing}, false},
    };
    for (const EqualityCase& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(test.first == test.second, test.equal);
        // Compares in the other direction as well, since equality must not depend on which side a
        // handler stands.
        EXPECT_EQ(test.second == test.first, test.equal);
    }
}

TEST(EventHandler, CallsTheBoundMemberOfTheOwner) {
    Derived d;
    const EventHandler<Ping> handler(&d, &Base::OnPing);
    // The copy is bound to the same object, not to a copy of it, so both calls add to d.calls.
    const EventHandler<Ping> copy = handler;
    handler(Ping{});
    copy(Ping{});
    EXPECT_EQ(d.calls, 2);
}
