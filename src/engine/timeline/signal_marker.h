// A point on a timeline track that, when the playhead passes it, notifies the SignalReceivers on the
// playing director's object.
#pragma once

#include <string>

namespace Engine {

struct SignalMarker {
    // Seconds from the timeline's start.
    double time = 0.0;
    // What receivers react to.
    std::string signal;
};

}  // namespace Engine
