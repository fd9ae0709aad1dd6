// Reacts to the signal markers a playing timeline passes: the director on the same object notifies
// every receiver there that is active and enabled, and each runs its reactions to that signal.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace Engine {

class SignalReceiver final : public Component {
public:
    // Several reactions to one signal run in the order they were added.
    void AddReaction(std::string signal, std::function<void()> reaction);
    int ReactionCount() const { return static_cast<int>(_reactions.size()); }

    // Runs the reactions to signal; a reaction added meanwhile first runs at the next notification.
    void Notify(std::string_view signal);

private:
    struct Reaction {
        std::string signal;
        std::function<void()> action;
    };

    std::vector<Reaction> _reactions;
};

}  // namespace Engine
