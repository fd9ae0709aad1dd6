// A multicast event: handlers subscribe and get a token back, and unsubscribe with it. Invoke calls
// every handler subscribed when it starts, in subscription order; a handler that unsubscribes another
// (or itself) during the walk keeps the other from being called, and one subscribed during the walk
// waits for the next Invoke.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

template <typename... Args>
class Multicast {
public:
    using Handler = std::function<void(Args...)>;
    using Token = int;

    Token Add(Handler handler) {
        const Token token = _nextToken++;
        _handlers.push_back({token, std::move(handler)});
        return token;
    }

    // False when the token is not subscribed (any more).
    bool Remove(Token token) {
        const auto it = std::find_if(_handlers.begin(), _handlers.end(), [&](const Entry& e) { return e.token == token; });
        if (it == _handlers.end()) {
            return false;
        }
        _handlers.erase(it);
        return true;
    }

    void Invoke(Args... args) {
        const Token last = _nextToken;
        // Walk by token, not by position: handlers may change the list under the walk.
        Token after = 0;
        while (true) {
            const auto next = std::find_if(_handlers.begin(), _handlers.end(),
                                           [&](const Entry& e) { return e.token >= after && e.token < last; });
            if (next == _handlers.end()) {
                return;
            }
            after = next->token + 1;
            Handler handler = next->handler;  // a copy: the handler may unsubscribe itself
            handler(args...);
        }
    }

    std::size_t Count() const { return _handlers.size(); }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    std::vector<Entry> _handlers;
    Token _nextToken = 1;
};

}  // namespace Engine
