// A value that tells its listeners when it is assigned: each listener hears (old value, new value)
// before the new value is stored, so it can still compare against what was there.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Utils::LayoutAnimator {

template <typename T>
class LayoutDataContainer {
public:
    using Listener = std::function<void(const T& oldValue, const T& newValue)>;
    using ListenerId = uint64_t;

    LayoutDataContainer() = default;
    explicit LayoutDataContainer(T value) : _value(std::move(value)) {}

    const T& Value() const { return _value; }

    // Every assignment reports, also one of an equal value. Listeners run in the order added, from a
    // copy of the list: one added or removed by a listener counts from the next assignment on.
    void Assign(T value) {
        const std::vector<Entry> listeners = _listeners;
        for (const Entry& entry : listeners) {
            entry.listener(_value, value);
        }
        _value = std::move(value);
    }

    // A null listener is ignored (id 0).
    ListenerId AddOnValueChangedListener(Listener listener) {
        if (!listener) {
            return 0;
        }
        _listeners.push_back(Entry{_nextId, std::move(listener)});
        return _nextId++;
    }
    // False when no listener has that id.
    bool RemoveOnValueChangedListener(ListenerId id) {
        return std::erase_if(_listeners, [id](const Entry& entry) { return entry.id == id; }) > 0;
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };

    T _value{};
    std::vector<Entry> _listeners;
    ListenerId _nextId = 1;
};

}  // namespace Utils::LayoutAnimator
