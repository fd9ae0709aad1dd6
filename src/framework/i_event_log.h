// A loggable record of something that happened: what commands report and the events logger collects.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Corvane::Common {

class IEventLog {
public:
    virtual ~IEventLog() = default;
    virtual std::string EventName() const = 0;
};

// Shared: a log entry travels inside event records, which are copied on delivery, and ends in a list
// that outlives them.
using EventLogList = std::vector<std::shared_ptr<const IEventLog>>;

}  // namespace Corvane::Common
