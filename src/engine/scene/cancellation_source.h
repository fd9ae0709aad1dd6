// Makes cancellation tokens and cancels them all at once (a popup cancels its polling when it closes).
#pragma once

#include <memory>

#include "engine/scene/cancellation_token.h"

namespace Engine {

class CancellationSource {
public:
    CancellationSource() : _state(std::make_shared<bool>(false)) {}

    CancellationToken Token() const { return CancellationToken(_state); }
    void Cancel() { *_state = true; }
    bool IsCancellationRequested() const { return *_state; }

private:
    // Shared with every token handed out, which may outlive the source.
    std::shared_ptr<bool> _state;
};

}  // namespace Engine
