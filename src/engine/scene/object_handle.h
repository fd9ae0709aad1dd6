// A reference to a game object or component that can tell whether it still exists: raw pointers
// dangle once the engine has destroyed their target, handles go dead instead.
#pragma once

#include <memory>
#include <type_traits>

#include "engine/scene/object.h"

namespace Engine {

template <typename T>
class ObjectHandle {
    static_assert(std::is_base_of_v<Object, T>, "ObjectHandle<T>: T must be an engine object");

public:
    ObjectHandle() = default;
    // Implicit, so a pointer can be kept as a handle where it is stored.
    ObjectHandle(T* object) : _object(object) {
        if (object != nullptr) {
            _lifetime = static_cast<const Object*>(object)->_lifetime;
        }
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ObjectHandle(const ObjectHandle<U>& other) : ObjectHandle(other.Get()) {}

    // True from construction with a live object until the engine destroys it.
    bool IsAlive() const { return _object != nullptr && !_lifetime.expired(); }
    explicit operator bool() const { return IsAlive(); }

    // The object, or null once it has been destroyed.
    T* Get() const { return IsAlive() ? _object : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    void Reset() { *this = ObjectHandle(); }

    // Same target (two dead handles to different objects are still different).
    bool operator==(const ObjectHandle& other) const { return _object == other._object; }

private:
    T* _object = nullptr;
    std::weak_ptr<const char> _lifetime;
};

}  // namespace Engine
