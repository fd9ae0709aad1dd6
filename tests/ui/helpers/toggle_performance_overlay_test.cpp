/*
 * Checks a TogglePerformanceOverlay against fake overlays placed in the global
 * Engine::PerformanceOverlay slot. The toggle is never handed an overlay: it acts on whichever one
 * is installed at the time of the call, so a test installs its fake first and then reads the
 * fake's fields. With the slot empty the calls do nothing beyond a single warning.
 */
#include "ui/helpers/toggle_performance_overlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/performance_overlay.h"
#include "helpers_fixture.h"
#include "support/captured_log.h"

namespace {

// Stores whatever it is given without checking the range, so wrapping and correcting the mode are
// left to the toggle. The public fields let a test plant a value directly.
class FakeOverlay final : public Engine::IPerformanceOverlay {
public:
    explicit FakeOverlay(int modes) : _modes(modes) {}
    bool IsShown() const override { return shown; }
    void SetShown(bool value) override { shown = value; }
    int DisplayModeCount() const override { return _modes; }
    int DisplayMode() const override { return mode; }
    void SetDisplayMode(int value) override { mode = value; }

    bool shown = false;
    int mode = 0;

private:
    int _modes;
};

class TogglePerformanceOverlayTest : public HelpersFixture {
protected:
    TogglePerformanceOverlayTest() {
        toggle = Engine::GameObject::Create("DevTools")->AddComponent<TogglePerformanceOverlay>();
    }
    // The slot outlives the fixture, while the fakes are locals of a test body. Emptying it keeps
    // the next test from finding an overlay that no longer exists.
    ~TogglePerformanceOverlayTest() override { Engine::PerformanceOverlay::Install(nullptr); }

    TogglePerformanceOverlay* toggle = nullptr;
};

TEST_F(TogglePerformanceOverlayTest, SwitchesTheInstalledOverlayAndCyclesItsModes) {
    FakeOverlay overlay(3);
    Engine::PerformanceOverlay::Install(&overlay);

    toggle->ToggleActive();
    EXPECT_TRUE(overlay.shown);
    toggle->ToggleActive();
    EXPECT_FALSE(overlay.shown);

    std::vector<int> modes;
    // With three modes, starting from 0, four calls give 1, 2, 0, 1: the fourth shows that cycling
    // goes on after the wrap.
    for (int i = 0; i < 4; ++i) {
        toggle->ToggleModes();
        modes.push_back(overlay.mode);
    }
    EXPECT_EQ(modes, (std::vector<int>{1, 2, 0, 1}));

    // A fake that reports a mode out of range is brought back into it.
    overlay.mode = -4;
    toggle->ToggleModes();
    EXPECT_EQ(overlay.mode, 0);
    // With no modes there is nothing to advance to, and a remainder by a count of zero would be
    // undefined, so the mode has to stay 0.
    FakeOverlay modeless(0);
    Engine::PerformanceOverlay::Install(&modeless);
    toggle->ToggleModes();
    EXPECT_EQ(modeless.mode, 0);
}

TEST_F(TogglePerformanceOverlayTest, WithoutAnOverlayItWarnsOnceAndDoesNothing) {
    CapturedLog log;
    // Both methods share the one warning: three calls, one line in the log.
    toggle->ToggleActive();
    toggle->ToggleModes();
    toggle->ToggleActive();
    EXPECT_EQ(log.Warnings(),
              (std::vector<std::string>{"TogglePerformanceOverlay: no performance overlay is installed"}));

    // An overlay that uninstalls itself leaves the slot empty, not dangling.
    {
        FakeOverlay shortLived(2);
        Engine::PerformanceOverlay::Install(&shortLived);
        // Never installed, so uninstalling it must leave the slot to shortLived. Only the overlay
        // that holds the slot can empty it.
        FakeOverlay other(2);
        Engine::PerformanceOverlay::Uninstall(&other);
        EXPECT_EQ(Engine::PerformanceOverlay::Installed(), &shortLived);
        Engine::PerformanceOverlay::Uninstall(&shortLived);
    }
    EXPECT_EQ(Engine::PerformanceOverlay::Installed(), nullptr);
    toggle->ToggleActive();
    EXPECT_EQ(log.Warnings().size(), 1u);
}

}  // namespace
