#include "engine/timeline/signal_receiver.h"

#include <cstddef>
#include <utility>

namespace Engine {

void SignalReceiver::AddReaction(std::string signal, std::function<void()> reaction) {
    if (!reaction) {
        return;
    }
    _reactions.push_back({std::move(signal), std::move(reaction)});
}

void SignalReceiver::Notify(std::string_view signal) {
    const std::size_t count = _reactions.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (_reactions[i].signal != signal) {
            continue;
        }
        // A copy: a reaction that adds reactions may move the list, and the one running with it.
        std::function<void()> action = _reactions[i].action;
        action();
    }
}

}  // namespace Engine
