/*
 * Collects frame times while the overlay is visible and draws them as a small ImGui window.
 * AddFrame feeds the figures and Draw only reads them. Frames that pass while the overlay is
 * hidden or off are not recorded, so when it returns the graph continues from the older frames.
 */
#include "tools/dev/performance_overlay_window.h"

#include <imgui.h>

#include <cfloat>

#include "engine/render/renderer.h"

namespace Game::Tools {
namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;

}  // namespace

void PerformanceOverlayWindow::SetDisplayMode(int mode) {
    if (mode >= 0 && mode < ModeCount) {
        _mode = mode;
    }
}

void PerformanceOverlayWindow::AddFrame(double seconds) {
    if (!Visible()) {
        return;
    }
    _figures.AddFrame(seconds);
    // Comes second because the frame just added moves the memory clock on.
    _figures.SampleMemoryWhenDue();
}

void PerformanceOverlayWindow::Draw(const Engine::RenderStats& stats) const {
    if (!Visible()) {
        return;
    }
    // Top right, out of the way of the display's material panels.
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    // The pivot (1, 0) pins the window's top right corner, so a window that resizes itself grows
    // to the left and down. With a work area 1920 wide starting at 0, the corner stays at x =
    // 1912.
    ImGui::SetNextWindowPos(ImVec2(viewport->WorkPos.x + viewport->WorkSize.x - 8.0f, viewport->WorkPos.y + 8.0f),
                            ImGuiCond_Always, ImVec2(1.0f, 0.0f));
    ImGui::SetNextWindowBgAlpha(0.6f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                   ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoMove;
    if (ImGui::Begin("Performance", nullptr, flags)) {
        ImGui::Text("%.1f fps  %.2f ms", _figures.FramesPerSecond(), _figures.LastMilliseconds());
        // The whole ring is plotted from its oldest slot, so until 120 frames are in, the unfilled
        // slots show as zeros on the left. FLT_MAX lets ImGui take the upper bound from the data.
        ImGui::PlotLines("##frames", _figures.Milliseconds(), static_cast<int>(PerformanceFigures::kHistory),
                         _figures.Offset(), nullptr, 0.0f, FLT_MAX, ImVec2(220.0f, 40.0f));
        if (_mode == Full) {
            ImGui::Text("average %.2f ms  worst %.2f ms", _figures.AverageMilliseconds(), _figures.MaxMilliseconds());
            ImGui::Text("draw calls %d (+%d interface)", stats.drawCalls, stats.uiDrawCalls);
            // A quad is two triangles: 150 quads show as 300.
            ImGui::Text("triangles %d (+%d interface)", stats.triangles, stats.uiQuads * 2);
            ImGui::Text("heap %.1f MB  process %.1f MB", static_cast<double>(_figures.HeapBytes()) / kMegabyte,
                        static_cast<double>(_figures.ResidentBytes()) / kMegabyte);
        }
        if (_note != nullptr) {
            ImGui::TextDisabled("%s", _note);
        }
    }
    // ImGui requires End even when Begin returned false.
    ImGui::End();
}

}  // namespace Game::Tools
