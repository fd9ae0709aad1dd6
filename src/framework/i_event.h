// The marker every event record derives from. Events are small value records: a plain struct with
// public fields that derives from IEvent, e.g. `struct OnPopupOpenedEvent : IEvent { ... };`.
#pragma once

#include <concepts>

namespace Corvane::Common {

struct IEvent {};

// What the bus accepts as an event type. Events are not polymorphic: a record is always delivered
// as the type it was triggered with.
template <typename T>
concept EventType = std::derived_from<T, IEvent>;

}  // namespace Corvane::Common
