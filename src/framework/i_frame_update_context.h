// Something that wants one call per frame from the application host.
#pragma once

namespace Corvane::Common {

class IFrameUpdateContext {
public:
    virtual ~IFrameUpdateContext() = default;
    virtual void TickUpdate() = 0;
};

}  // namespace Corvane::Common
