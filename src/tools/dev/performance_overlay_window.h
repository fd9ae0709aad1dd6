// The performance overlay over the game: frame time with a small graph, frames per second, draw calls
// and triangles of the game's last picture, our heap and the process's memory. Installed in the slot
// that the interface's toggles use; its modes are compact, full and off, in that order.
#pragma once

#include "engine/core/i_performance_overlay.h"
#include "tools/dev/performance_figures.h"

namespace Engine {
struct RenderStats;
}

namespace Game::Tools {

class PerformanceOverlayWindow final : public Engine::IPerformanceOverlay {
public:
    enum Mode { Compact = 0, Full = 1, Off = 2, ModeCount = 3 };

    bool IsShown() const override { return _shown; }
    void SetShown(bool shown) override { _shown = shown; }
    int DisplayModeCount() const override { return ModeCount; }
    int DisplayMode() const override { return _mode; }
    // A mode outside 0 .. ModeCount - 1 is ignored.
    void SetDisplayMode(int mode) override;

    // Whether anything is drawn this frame: shown and not in the off mode.
    bool Visible() const { return _shown && _mode != Off; }

    // Counts the frame (only while visible: a hidden overlay costs nothing).
    void AddFrame(double seconds);
    // Inside an ImGui frame. stats: the game's last picture; the tools' own draws are left out.
    void Draw(const Engine::RenderStats& stats) const;

    const PerformanceFigures& Figures() const { return _figures; }
    // A line under the figures saying what they measure when it is not the usual drawn frame (static
    // text, not copied); null for none.
    void SetNote(const char* note) { _note = note; }

private:
    bool _shown = false;
    int _mode = Compact;
    PerformanceFigures _figures;
    const char* _note = nullptr;
};

}  // namespace Game::Tools
