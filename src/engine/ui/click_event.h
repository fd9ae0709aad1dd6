// The event a button raises when clicked, with two listener lists: the persistent ones the layout
// set up when the interface was built, and the runtime ones game code adds. RemoveAllListeners()
// empties only the runtime list, so code that re-targets a button never loses what the layout wired.
//
// Invoke() calls the persistent listeners, then the runtime ones, each in the order added. It walks
// a copy: a listener that adds or removes listeners changes the next click, not this one.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine::UI {

class ClickEvent {
public:
    using Listener = std::function<void()>;
    using ListenerId = uint64_t;

    void AddPersistentListener(Listener listener);
    // A null listener is ignored (id 0).
    ListenerId AddListener(Listener listener);
    // False when no runtime listener has that id.
    bool RemoveListener(ListenerId id);
    void RemoveAllListeners() { _runtime.clear(); }

    std::size_t PersistentListenerCount() const { return _persistent.size(); }
    std::size_t ListenerCount() const { return _runtime.size(); }

    void Invoke() const;

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    std::vector<Listener> _persistent;
    std::vector<Entry> _runtime;
    ListenerId _nextId = 1;
};

}  // namespace Engine::UI
