// A handler of one event type, with the identity Unregister compares: the object and member function
// it is bound to, the free function itself, or the key a lambda was registered under.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>

#include "framework/i_event.h"

namespace Corvane::Common {

template <EventType T>
class EventHandler {
public:
    using Function = std::function<void(const T&)>;

    // Bound to a member function: `EventHandler<Ping>(this, &Radar::OnPing)`. The owner must
    // unregister before it is destroyed; the bus cannot tell that an owner has gone.
    template <typename C>
    EventHandler(std::type_identity_t<C>* owner, void (C::*method)(const T&))
        : _kind(Kind::Member), _owner(owner), _targetType(&typeid(method)), _invoke(&InvokeMember<C>) {
        if (owner == nullptr || method == nullptr) {
            throw std::invalid_argument("EventHandler: null owner or member function");
        }
        StoreTarget(method);
    }

    // A free function; it is its own identity.
    EventHandler(void (*function)(const T&))  // NOLINT: implicit, so a function can be passed as is
        : _kind(Kind::FreeFunction), _owner(nullptr), _targetType(&typeid(function)), _invoke(&InvokeFree) {
        if (function == nullptr) {
            throw std::invalid_argument("EventHandler: null function");
        }
        StoreTarget(function);
    }

    // Any callable, identified by key alone: two handlers with the same key are the same handler,
    // whatever they call. Use an address the subscriber owns (often `this`, or a member).
    EventHandler(const void* key, Function function)
        : _kind(Kind::Keyed),
          _owner(key),
          _targetType(&typeid(void)),
          _invoke(&InvokeKeyed),
          _function(std::move(function)) {
        if (key == nullptr || !_function) {
            throw std::invalid_argument("EventHandler: null key or empty callable");
        }
    }

    void operator()(const T& evt) const { _invoke(*this, evt); }

    friend bool operator==(const EventHandler& a, const EventHandler& b) {
        return a._kind == b._kind && a._owner == b._owner && *a._targetType == *b._targetType &&
               a._target == b._target;
    }

private:
    enum class Kind : unsigned char { Member, FreeFunction, Keyed };
    using Invoker = void (*)(const EventHandler&, const T&);

    // Room for a member function pointer (two words in the Itanium ABI).
    static constexpr std::size_t kTargetSize = 2 * sizeof(void*);

    template <typename P>
    void StoreTarget(P target) {
        static_assert(sizeof(P) <= kTargetSize && std::is_trivially_copyable_v<P>);
        std::memcpy(_target.data(), &target, sizeof(P));
    }
    template <typename P>
    P LoadTarget() const {
        P target;
        std::memcpy(&target, _target.data(), sizeof(P));
        return target;
    }

    template <typename C>
    static void InvokeMember(const EventHandler& self, const T& evt) {
        C* owner = static_cast<C*>(const_cast<void*>(self._owner));
        (owner->*self.template LoadTarget<void (C::*)(const T&)>())(evt);
    }
    static void InvokeFree(const EventHandler& self, const T& evt) {
        self.template LoadTarget<void (*)(const T&)>()(evt);
    }
    static void InvokeKeyed(const EventHandler& self, const T& evt) { self._function(evt); }

    Kind _kind;
    const void* _owner;  // the bound object, or the key; null for a free function
    const std::type_info* _targetType;
    std::array<unsigned char, kTargetSize> _target{};  // the member or free function pointer, zero-padded
    Invoker _invoke;
    Function _function;  // keyed handlers only
};

}  // namespace Corvane::Common
