/*
 * Runs the window loop for three frames in a hidden window and compares what was heard with an
 * exact list. The listening component and the after-frame callback write to one shared journal, so
 * the order between them is checked along with the counts. The loop calls setup to fill the scene,
 * asks keepRunning whether to go on, and reports lost focus and a pause when it ends.
 */
#include "engine/platform/windowed_loop.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/offscreen_environment.h"
#include "engine/scene/component.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace {

// Writes what the loop makes the components hear.
class Listener final : public Engine::Component {
public:
    explicit Listener(std::vector<std::string>& journal) : _journal(journal) {}

protected:
    void Update() override { _journal.push_back("update"); }
    void OnApplicationFocus(bool hasFocus) override { _journal.push_back(hasFocus ? "focus" : "focus lost"); }
    void OnApplicationPause(bool paused) override { _journal.push_back(paused ? "pause" : "resume"); }

private:
    std::vector<std::string>& _journal;
};

}  // namespace

// The game stops the window loop for signals and limits, and hears about every frame it ran; ending
// it counts as the player leaving.
TEST(WindowedLoop, RunsFramesUntilToldToStopThenReportsThePlayerLeaving) {
    Engine::OffscreenEnvironment::Prepare();
    // Listeners keep a reference to this journal, so it is declared before the runtime and
    // outlives it.
    std::vector<std::string> journal;
    Engine::Runtime runtime;
    Engine::FrameDriver driver(runtime);
    Engine::WindowedOptions options;
    options.window.hidden = true;
    options.window.width = 64;
    options.window.height = 36;
    options.frameCap = 0;
    int afterFrames = 0;
    options.afterFrame = [&] {
        ++afterFrames;
        journal.push_back("after");
    };
    // The count goes up after each frame, so the answer turns false once the third frame is done.
    options.keepRunning = [&] { return afterFrames < 3; };
    bool setUp = false;
    const auto setup = [&] {
        setUp = true;
        Engine::GameObject::Create("listener")->AddComponent<Listener>(journal);
        return true;
    };

    std::ostringstream err;
    const int result = Engine::RunWindowed(options, driver, setup, err);
    // An error before setup was called means that no window could be made, so the test is skipped.
    // An error after setup is a real failure and is caught below.
    if (result != 0 && !setUp) {
        GTEST_SKIP() << "No window can be made here: " << err.str();
    }

    ASSERT_EQ(result, 0) << err.str();
    EXPECT_EQ(afterFrames, 3);
    const std::vector<std::string> expected = {"update", "after", "update",     "after",
                                               "update", "after", "focus lost", "pause"};
    EXPECT_EQ(journal, expected);
}
