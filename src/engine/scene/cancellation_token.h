// Lets asynchronous work learn that its owner no longer wants it. A default token is never cancelled.
#pragma once

#include <memory>
#include <utility>

namespace Engine {

class CancellationToken {
public:
    CancellationToken() = default;

    bool IsCancellationRequested() const { return _state != nullptr && *_state; }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<const bool> state) : _state(std::move(state)) {}

    // Shared with the source that made it: a token may outlive its source and still read the flag.
    std::shared_ptr<const bool> _state;
};

}  // namespace Engine
