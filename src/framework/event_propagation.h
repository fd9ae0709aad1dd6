// The stop requests of the trigger that is running for one event type.
#pragma once

namespace Corvane::Common {

struct EventPropagation {
    // No lower priority is visited after the current one.
    bool Stopped = false;
    // Not even the rest of the current priority runs.
    bool StoppedImmedialy = false;
};

}  // namespace Corvane::Common
