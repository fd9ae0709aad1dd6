/*
 * Checks the frame and memory figures and the overlay window that collects them. Frame lengths go
 * in as seconds and come out as milliseconds and frames per second, while memory is read by a
 * separate call that becomes due by the time the added frames sum up to. The window passes frames
 * on to its figures only while it is shown, and the interface toggles reach it through the global
 * overlay slot.
 */
#include "tools/dev/performance_figures.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/performance_overlay.h"
#include "tools/dev/performance_overlay_window.h"
#include "ui/helpers/toggle_performance_overlay.h"

namespace Game::Tools {
namespace {

TEST(PerformanceFigures, FrameFiguresFollowTheFramesCounted) {
    struct Case {
        const char* what;
        std::vector<double> frames;  // seconds
        std::size_t count;
        float lastMs, averageMs, maxMs, fps;
    };
    // Two frames of 10 and 30 ms give an average of 40 / 2 = 20 ms and a worst of 30 ms. The rate
    // comes from the average, 1000 / 20 = 50, not from the last frame, which would give about 33.
    const std::vector<Case> cases = {
        {"nothing yet", {}, 0, 0.0f, 0.0f, 0.0f, 0.0f},
        {"stopped clock frames are not counted", {0.0, -1.0}, 0, 0.0f, 0.0f, 0.0f, 0.0f},
        {"two frames", {0.010, 0.030}, 2, 30.0f, 20.0f, 30.0f, 50.0f},
        {"a zero frame among others leaves them alone", {0.020, 0.0, 0.020}, 2, 20.0f, 20.0f, 20.0f, 50.0f},
    };
    for (const Case& c : cases) {
        PerformanceFigures figures;
        for (double seconds : c.frames) {
            figures.AddFrame(seconds);
        }
        EXPECT_EQ(figures.Count(), c.count) << c.what;
        EXPECT_NEAR(figures.LastMilliseconds(), c.lastMs, 1e-3) << c.what;
        EXPECT_NEAR(figures.AverageMilliseconds(), c.averageMs, 1e-3) << c.what;
        EXPECT_NEAR(figures.MaxMilliseconds(), c.maxMs, 1e-3) << c.what;
        EXPECT_NEAR(figures.FramesPerSecond(), c.fps, 1e-2) << c.what;
    }
}

TEST(PerformanceFigures, TheRingForgetsTheOldestFrame) {
    PerformanceFigures figures;
    // One slow frame, then a full ring of fast ones: the slow one has left the average and the worst.
    figures.AddFrame(0.5);
    for (std::size_t i = 0; i < PerformanceFigures::kHistory; ++i) {
        figures.AddFrame(0.010);
    }
    EXPECT_EQ(figures.Count(), PerformanceFigures::kHistory);
    EXPECT_NEAR(figures.AverageMilliseconds(), 10.0f, 1e-3);
    EXPECT_NEAR(figures.MaxMilliseconds(), 10.0f, 1e-3);
    // The slow frame filled index 0 and the last fast one replaced it, so the oldest frame kept is
    // now at index 1.
    EXPECT_EQ(figures.Offset(), 1);
}

TEST(PerformanceFigures, MemoryIsReadAtTheStartAndThenTwiceASecond) {
    PerformanceFigures figures;
    figures.AddFrame(0.01);
    figures.SampleMemoryWhenDue();
    EXPECT_GT(figures.ResidentBytes(), 0u);
    EXPECT_GT(figures.HeapBytes(), 0u);
    const std::uint64_t first = figures.ResidentBytes();
    const std::uint64_t firstHeap = figures.HeapBytes();
    // Grow the heap clearly; before half a second has passed the figure stays as it was read.
    std::vector<char> ballast(64u * 1024u * 1024u, 1);
    // Only 0.1 s of frames has been added since the first reading, so no new one is due.
    figures.AddFrame(0.1);
    figures.SampleMemoryWhenDue();
    EXPECT_EQ(figures.ResidentBytes(), first);
    EXPECT_EQ(figures.HeapBytes(), firstHeap);
    // This brings the sum to 0.1 + 0.4 = 0.5 s, which is enough for the second reading.
    figures.AddFrame(0.4);
    figures.SampleMemoryWhenDue();
    // Half of the 64 MiB is asked for, which leaves room for other memory being given back
    // meanwhile. The ballast is filled with ones because untouched pages need not become resident.
    EXPECT_GT(figures.ResidentBytes(), first + 32u * 1024u * 1024u);
    EXPECT_GT(figures.HeapBytes(), firstHeap + 32u * 1024u * 1024u);
    EXPECT_EQ(ballast[ballast.size() - 1], 1);
}

TEST(PerformanceOverlayWindow, TheInterfaceTogglesShowItAndCycleCompactFullOff) {
    PerformanceOverlayWindow overlay;
    // The toggle is given no pointer to the overlay and finds it through this slot. The overlay is
    // a local object, so it has to be uninstalled before the test ends.
    Engine::PerformanceOverlay::Install(&overlay);
    TogglePerformanceOverlay toggle;
    EXPECT_FALSE(overlay.Visible());
    toggle.ToggleActive();
    EXPECT_TRUE(overlay.IsShown());
    const std::vector<int> modes = {PerformanceOverlayWindow::Compact, PerformanceOverlayWindow::Full,
                                    PerformanceOverlayWindow::Off, PerformanceOverlayWindow::Compact};
    // The mode is checked before each step, so modes[i] is the mode after i steps, and the fourth
    // entry proves the wrap from Off back to Compact.
    for (std::size_t i = 0; i < modes.size(); ++i) {
        EXPECT_EQ(overlay.DisplayMode(), modes[i]) << "after " << i << " steps";
        EXPECT_EQ(overlay.Visible(), modes[i] != PerformanceOverlayWindow::Off);
        toggle.ToggleModes();
    }
    // The loop's last step has moved the mode on from Compact to Full, so it is the shown flag
    // that hides the overlay here, not the Off mode.
    toggle.ToggleActive();
    EXPECT_FALSE(overlay.Visible());
    overlay.SetDisplayMode(7);
    EXPECT_EQ(overlay.DisplayMode(), PerformanceOverlayWindow::Full);
    Engine::PerformanceOverlay::Uninstall(&overlay);
}

TEST(PerformanceOverlayWindow, AHiddenOverlayCountsNoFrames) {
    PerformanceOverlayWindow overlay;
    overlay.AddFrame(0.016);
    EXPECT_EQ(overlay.Figures().Count(), 0u);
    // The same frame length is added before and after this call, so being shown is the only
    // difference between the two counts.
    overlay.SetShown(true);
    overlay.AddFrame(0.016);
    EXPECT_EQ(overlay.Figures().Count(), 1u);
}

}  // namespace
}  // namespace Game::Tools
