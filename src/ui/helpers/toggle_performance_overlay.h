// Two developer actions for the performance overlay installed in Engine::PerformanceOverlay: show or
// hide it, and step through its display modes. Without an overlay (a build without the developer
// tools) each action does nothing, and the first one says so in a warning.
#pragma once

#include "engine/scene/component.h"

namespace Engine {
class IPerformanceOverlay;
}

class TogglePerformanceOverlay : public Engine::Component {
public:
    void ToggleActive();
    // The next mode after the current one, back to the first after the last.
    void ToggleModes();

private:
    // The installed overlay, or null after warning (once) that there is none.
    Engine::IPerformanceOverlay* Overlay();

    bool _warned = false;
};
