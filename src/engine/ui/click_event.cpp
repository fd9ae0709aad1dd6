// Listener lists of a click.
#include "engine/ui/click_event.h"

#include <algorithm>
#include <utility>

namespace Engine::UI {

// Keeps the two listener lists of a click and calls them in turn; null listeners are dropped on
// entry, so the call loop needs no check.
void ClickEvent::AddPersistentListener(Listener listener) {
    if (listener) {
        _persistent.push_back(std::move(listener));
    }
}

ClickEvent::ListenerId ClickEvent::AddListener(Listener listener) {
    if (!listener) {
        return 0;
    }
    // Ids start at 1 and only count up, so 0 can mean a refused listener.
    ListenerId id = _nextId++;
    _runtime.push_back({id, std::move(listener)});
    return id;
}

bool ClickEvent::RemoveListener(ListenerId id) {
    auto found = std::find_if(_runtime.begin(), _runtime.end(), [id](const Entry& e) { return e.id == id; });
    if (found == _runtime.end()) {
        return false;
    }
    _runtime.erase(found);
    return true;
}

void ClickEvent::Invoke() const {
    // Walking the lists themselves would break when a listener's push_back reallocates them.
    std::vector<Listener> snapshot = _persistent;
    for (const Entry& entry : _runtime) {
        snapshot.push_back(entry.listener);
    }
    for (const Listener& listener : snapshot) {
        listener();
    }
}

}  // namespace Engine::UI
