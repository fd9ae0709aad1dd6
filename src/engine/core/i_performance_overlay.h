// The performance overlay of the developer tools as game code sees it: shown or hidden, and showing
// one of a few display modes (frame times only, with memory, ...). The tools implement it.
#pragma once

namespace Engine {

class IPerformanceOverlay {
public:
    virtual ~IPerformanceOverlay() = default;

    virtual bool IsShown() const = 0;
    virtual void SetShown(bool shown) = 0;

    // Modes are 0 .. DisplayModeCount() - 1.
    virtual int DisplayModeCount() const = 0;
    virtual int DisplayMode() const = 0;
    virtual void SetDisplayMode(int mode) = 0;
};

}  // namespace Engine
