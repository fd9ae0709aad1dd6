// What a command did, as loggable events.
#pragma once

#include "framework/i_event_log.h"

namespace Corvane::Common {

class ICommandOutputData {
public:
    virtual ~ICommandOutputData() = default;
    virtual const EventLogList& Events() const = 0;
};

}  // namespace Corvane::Common
