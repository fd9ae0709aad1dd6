// The enabled cameras in drawing order: lowest depth first, equal depths in the order they were
// enabled.
#pragma once

#include <vector>

namespace Engine {

class Camera;

class RenderOrder {
public:
    RenderOrder() = delete;

    // A list reused from call to call: valid until the next call.
    static const std::vector<Camera*>& Cameras();
};

}  // namespace Engine
