/*
 * Carries the type-erased half of event delivery, working on type indexes while the templates in
 * the header supply the typed lists and factories. A trigger by type first gets the pooled
 * instance, then walks that type's lists in priority index order. Handlers request a stop through
 * per-type flags, which are read between lists here and between handlers inside a list.
 */
#include "framework/event_aggregator.h"

#include <fmt/format.h>

namespace Corvane::Common {

int EventAggregator::PriorityIndex(HandlerPriority priority) {
    // The result indexes the array of lists unchecked, so a value cast from outside the enum has
    // to be refused here.
    const int index = static_cast<int>(priority);
    if (index < 0 || index >= kHandlerPriorityCount) {
        throw std::invalid_argument(fmt::format("EventAggregator: no handler priority {}", index));
    }
    return index;
}

void EventAggregator::Trigger(std::type_index eventType) {
    if (const IEvent* evt = GetEventInstance(eventType)) {
        TriggerInstance(eventType, *evt);
    }
}

IEvent* EventAggregator::GetEventInstance(std::type_index eventType) {
    if (const auto pooled = _eventInstancePool.find(eventType); pooled != _eventInstancePool.end()) {
        return pooled->second.get();
    }
    const auto entry = _handlersDictionary.find(eventType);
    if (entry == _handlersDictionary.end() || entry->second.makeInstance == nullptr) {
        return nullptr;
    }
    PooledEvent& slot = _eventInstancePool.try_emplace(eventType, entry->second.makeInstance()).first->second;
    return slot.get();
}

void EventAggregator::TriggerInstance(std::type_index eventType, const IEvent& evt) {
    const auto found = _handlersDictionary.find(eventType);
    if (found == _handlersDictionary.end()) {
        return;
    }
    EventPropagation& flags = _propagationFlags[eventType];
    // This trigger's own stop requests; an enclosing trigger of the type gets its own back at the end.
    struct PropagationScope {
        EventPropagation& flags;
        EventPropagation enclosing;
        explicit PropagationScope(EventPropagation& current) : flags(current), enclosing(current) {
            flags = EventPropagation{};
        }
        // Runs on the early return and when a handler throws as well. If a handler triggers the
        // same type again and that inner trigger is stopped, the outer one still goes on.
        ~PropagationScope() { flags = enclosing; }
    } scope(flags);

    for (const std::unique_ptr<IHandlers>& list : found->second.lists) {
        if (list) {
            list->Trigger(evt, *this);
        }
        // An immediate stop sets this flag too, so one test covers both kinds.
        if (flags.Stopped) {
            return;
        }
    }
}

bool EventAggregator::IsStoppedImmediatly(std::type_index eventType) const {
    // Looks up without inserting; a type with no flags yet counts as not stopped.
    const auto found = _propagationFlags.find(eventType);
    return found != _propagationFlags.end() && found->second.StoppedImmedialy;
}

}  // namespace Corvane::Common
