/*
 * Reads the optional time limit, insists on a display, then runs the gallery scene in a window
 * until the loop ends and reports the frame count.
 */
#include "app/commands/gallery_command.h"

#include <optional>

#include "engine/core/number_text.h"
#include "engine/platform/windowed_loop.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/time.h"
#include "showcase/gallery/ui_gallery_scene.h"

namespace Game::UI::Gallery {

int RunUiGalleryCommand(const std::vector<std::string>& args, bool hasDisplay, std::ostream& out,
                        std::ostream& err) {
    std::optional<double> seconds;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // The bound test guards args[i + 1], and the assignment must come before the dereference.
        // "--seconds 5" stores 5; "--seconds 0", a missing number or another word ends in the
        // usage text. A repeated option overwrites the earlier value.
        if (args[i] == "--seconds" && i + 1 < args.size() &&
            (seconds = Engine::ParseNumber<double>(args[i + 1])) && *seconds > 0.0) {
            ++i;
            continue;
        }
        err << "usage: dozeline --ui-gallery [--seconds S]\n";
        return 2;
    }
    if (!hasDisplay) {
        err << "dozeline: --ui-gallery needs a display; offscreen it is:\n"
               "  dozeline --screenshot gallery.png --scene UiGallery --frames 100\n";
        return 2;
    }

    // The driver is built on the runtime, so the runtime is declared first and destroyed last.
    Engine::Runtime runtime;
    Engine::FrameDriver driver(runtime);
    UiGalleryScene::Register();
    Engine::WindowedOptions options;
    options.window.title = "Dozeline - interface gallery";
    // Without a limit this stays true, so the time never ends the loop.
    options.keepRunning = [&] { return !seconds || Engine::Time::TimeSinceStart() < *seconds; };
    const int result = Engine::RunWindowed(
        options, driver,
        [] {
            Engine::SceneManager::LoadScene(UiGalleryScene::kName, Engine::LoadSceneMode::Single);
            return true;
        },
        err);
    out << "gallery closed after " << Engine::Time::FrameCount() << " frames\n";
    return result;
}

}  // namespace Game::UI::Gallery
