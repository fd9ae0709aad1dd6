// The subscriber list of one gesture event. Subscribers are called with the gesture, oldest first; a
// subscriber may unsubscribe itself or others while the event is being raised (it is only marked
// then, and swept once the walk is over), and one added during a raise waits for the next.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace Corvane::InputGestures {

template <typename Gesture>
class GestureEvent {
public:
    using Subscriber = std::function<void(Gesture&)>;

    // The token takes the subscriber out again.
    int Subscribe(Subscriber subscriber) {
        _entries.push_back({++_lastToken, std::move(subscriber)});
        return _lastToken;
    }

    void Unsubscribe(int token) {
        for (auto& entry : _entries) {
            if (entry.token == token) {
                entry.token = 0;
            }
        }
        if (_raising == 0) {
            Sweep();
        }
    }

    bool HasSubscribers() const {
        return std::any_of(_entries.begin(), _entries.end(), [](const Entry& e) { return e.token != 0; });
    }

    void Raise(Gesture& gesture) {
        ++_raising;
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (_entries[i].token != 0) {
                // A copy: the subscriber may add others, which can move the list under it.
                Subscriber call = _entries[i].subscriber;
                call(gesture);
            }
        }
        if (--_raising == 0) {
            Sweep();
        }
    }

private:
    struct Entry {
        int token;
        Subscriber subscriber;
    };

    void Sweep() {
        std::erase_if(_entries, [](const Entry& e) { return e.token == 0; });
    }

    std::vector<Entry> _entries;
    int _lastToken = 0;
    int _raising = 0;
};

}  // namespace Corvane::InputGestures
