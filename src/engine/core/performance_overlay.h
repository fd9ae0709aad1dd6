// The process-wide slot holding the performance overlay, for the developer actions that switch it.
// Global on purpose: there is one overlay per process, installed by the developer tools when they
// start, and none in a build without them. Main thread only; tests install a fake and remove it.
#pragma once

#include "engine/core/i_performance_overlay.h"

namespace Engine {

class PerformanceOverlay {
public:
    PerformanceOverlay() = delete;

    // Not owned: the installer keeps it alive until it installs null or calls Uninstall.
    static void Install(IPerformanceOverlay* overlay) { _installed = overlay; }
    // Empties the slot when it holds overlay, so an overlay going away never leaves it dangling.
    static void Uninstall(const IPerformanceOverlay* overlay) {
        if (_installed == overlay) {
            _installed = nullptr;
        }
    }
    // Null when none is installed.
    static IPerformanceOverlay* Installed() { return _installed; }

private:
    static inline IPerformanceOverlay* _installed = nullptr;
};

}  // namespace Engine
