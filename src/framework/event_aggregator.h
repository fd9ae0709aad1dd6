// The in-process event bus of a module context. Handlers register per event type and priority; a
// trigger calls High before Normal and, within a priority, the newest registration first. Handlers may
// register, unregister and trigger while a trigger runs. Main thread only.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include "framework/event_handler.h"
#include "framework/event_propagation.h"
#include "framework/handler_priority.h"
#include "framework/handlers.h"
#include "framework/i_event.h"
#include "framework/i_handlers.h"

namespace Corvane::Common {

class EventAggregator {
public:
    EventAggregator() = default;
    EventAggregator(const EventAggregator&) = delete;
    EventAggregator& operator=(const EventAggregator&) = delete;

    // Appends a registration; registering the same handler twice gives two registrations.
    template <EventType T>
    void Register(EventHandler<T> handler, HandlerPriority priority = HandlerPriority::Normal,
                  bool registerOnce = false);
    template <EventType T, typename C>
    void Register(std::type_identity_t<C>* owner, void (C::*method)(const T&),
                  HandlerPriority priority = HandlerPriority::Normal, bool registerOnce = false) {
        Register<T>(EventHandler<T>(owner, method), priority, registerOnce);
    }

    // The registration runs on the next trigger only and then leaves the list.
    template <EventType T>
    void RegisterOnce(EventHandler<T> handler, HandlerPriority priority = HandlerPriority::Normal) {
        Register<T>(std::move(handler), priority, true);
    }
    template <EventType T, typename C>
    void RegisterOnce(std::type_identity_t<C>* owner, void (C::*method)(const T&),
                      HandlerPriority priority = HandlerPriority::Normal) {
        Register<T>(EventHandler<T>(owner, method), priority, true);
    }

    // Takes out the oldest equal registration of each priority. A registration taken out while
    // its list is walked is not called any more, also by that walk.
    template <EventType T>
    void Unregister(const EventHandler<T>& handler);
    template <EventType T, typename C>
    void Unregister(std::type_identity_t<C>* owner, void (C::*method)(const T&)) {
        Unregister<T>(EventHandler<T>(owner, method));
    }

    // Delivers evt to the handlers of T. A failure raised by a handler ends the trigger and
    // reaches the caller.
    template <EventType T>
    void Trigger(const T& evt) {
        TriggerInstance(typeid(T), evt);
    }
    // Delivers the pooled instance of T.
    template <EventType T>
    void Trigger() {
        Trigger<T>(GetEventInstance<T>());
    }
    // Delivers the pooled instance of the type; does nothing when the bus cannot make one (see
    // GetEventInstance).
    void Trigger(std::type_index eventType);

    // The one default-constructed instance of the type, made on first request. The bus can make
    // it for a default-constructible type that has been registered on it; otherwise null.
    IEvent* GetEventInstance(std::type_index eventType);
    template <EventType T>
    T& GetEventInstance();

    // Stop requests apply to the trigger of the event's type that is running: StopPropagation
    // skips the lower priorities, StopPropagationImmediately also the rest of the current one. Each
    // trigger starts with no stop request and, when it ends, puts back the requests of an enclosing
    // trigger of the same type.
    template <EventType T>
    void StopPropagation(const T& evt) {
        _propagationFlags[typeid(T)].Stopped = true;
    }
    template <EventType T>
    void StopPropagationImmediately(const T& evt) {
        EventPropagation& flags = _propagationFlags[typeid(T)];
        flags.Stopped = true;
        flags.StoppedImmedialy = true;
    }
    template <EventType T>
    bool IsStoppedImmediatly(const T& evt) const {
        return IsStoppedImmediatly(typeid(T));
    }

    // Registrations minus unregistrations (a once-registration counts as unregistered when it runs).
    std::int32_t GetNumberOfHandlers() const { return _numberOfHandlers; }

private:
    template <EventType>
    friend class Handlers;

    struct EventDeleter {
        void (*destroy)(IEvent*) = nullptr;
        void operator()(IEvent* evt) const { destroy(evt); }
    };
    using PooledEvent = std::unique_ptr<IEvent, EventDeleter>;
    using EventFactory = PooledEvent (*)();

    struct TypeEntry {
        // Indexed by priority; a list is made on the first registration at its priority and kept.
        std::array<std::unique_ptr<IHandlers>, kHandlerPriorityCount> lists;
        EventFactory makeInstance = nullptr;
    };

    template <EventType T>
    static PooledEvent MakeEvent() {
        return PooledEvent(new T(), EventDeleter{[](IEvent* evt) { delete static_cast<T*>(evt); }});
    }

    static int PriorityIndex(HandlerPriority priority);
    void TriggerInstance(std::type_index eventType, const IEvent& evt);
    bool IsStoppedImmediatly(std::type_index eventType) const;
    void CountRemovedHandler() { --_numberOfHandlers; }

    // Node-based maps: entries stay where they are when a handler adds a type during a walk.
    std::unordered_map<std::type_index, TypeEntry> _handlersDictionary;
    std::unordered_map<std::type_index, PooledEvent> _eventInstancePool;
    std::unordered_map<std::type_index, EventPropagation> _propagationFlags;
    std::int32_t _numberOfHandlers = 0;
};

template <EventType T>
void EventAggregator::Register(EventHandler<T> handler, HandlerPriority priority, bool registerOnce) {
    const int index = PriorityIndex(priority);
    TypeEntry& entry = _handlersDictionary[typeid(T)];
    if constexpr (std::default_initializable<T>) {
        entry.makeInstance = &MakeEvent<T>;
    }
    std::unique_ptr<IHandlers>& list = entry.lists[index];
    if (!list) {
        list = std::make_unique<Handlers<T>>();
    }
    static_cast<Handlers<T>&>(*list).Items.push_back(
        HandlerSettings<T>{false, registerOnce, std::move(handler)});
    ++_numberOfHandlers;
}

template <EventType T>
void EventAggregator::Unregister(const EventHandler<T>& handler) {
    const auto found = _handlersDictionary.find(typeid(T));
    if (found == _handlersDictionary.end()) {
        return;
    }
    for (std::unique_ptr<IHandlers>& list : found->second.lists) {
        if (list && static_cast<Handlers<T>&>(*list).Remove(handler)) {
            --_numberOfHandlers;
        }
    }
}

template <EventType T>
T& EventAggregator::GetEventInstance() {
    static_assert(std::default_initializable<T>,
                  "GetEventInstance<T>: the pool makes T with its default constructor");
    auto [slot, inserted] = _eventInstancePool.try_emplace(typeid(T));
    if (inserted) {
        slot->second = MakeEvent<T>();
    }
    return static_cast<T&>(*slot->second);
}

template <EventType T>
void Handlers<T>::Trigger(const IEvent& evt, EventAggregator& eventAggregator) {
    const T& event = static_cast<const T&>(evt);
    // Restores the depth also when a handler throws, so the list never stays "walking"; entries
    // marked meanwhile then go at the end of the next walk that completes.
    struct WalkScope {
        int& depth;
        explicit WalkScope(int& walkDepth) : depth(++walkDepth) {}
        ~WalkScope() { --depth; }
    } walk(_walkDepth);

    // Entries appended from here on belong to the next trigger.
    for (std::size_t index = Items.size(); index-- > 0;) {
        HandlerSettings<T>& entry = Items[index];
        if (entry.disposed) {
            continue;
        }
        if (entry.invokeOnce) {
            // Taken out before the call, so a trigger from inside the handler cannot run it again.
            entry.disposed = true;
            eventAggregator.CountRemovedHandler();
        }
        entry.handler(event);
        if (eventAggregator.IsStoppedImmediatly(event)) {
            break;
        }
    }
    // Only the outermost walk may shrink the list: an enclosing walk still counts on its indexes.
    if (_walkDepth == 1) {
        RemoveDisposed();
    }
}

}  // namespace Corvane::Common
