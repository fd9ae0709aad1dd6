#include "showcase/screenshot.h"

#include <cstdlib>
#include <exception>
#include <memory>
#include <thread>

#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/platform/offscreen_environment.h"
#include "showcase/test_scenes/render_test_scene.h"
#include "showcase/test_scenes/ui_test_scene.h"
#include "engine/platform/window.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/image.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"

namespace Engine {

namespace {

// Puts the previous global clock back however the run ends.
struct ClockScope {
    explicit ClockScope(IClock* clock) : previous(&GlobalClock()) { SetGlobalClock(clock); }
    ~ClockScope() { SetGlobalClock(previous); }
    IClock* previous;
};

}  // namespace

int RunScreenshot(const ScreenshotOptions& options, const ScreenshotSetup& setup, std::ostream& err) {
    if (options.frames < 1 || options.width < 1 || options.height < 1 || !(options.frameStep > 0.0)) {
        err << "screenshot: frames, size and frame step must be above 0\n";
        return 1;
    }
    OffscreenEnvironment::Prepare();
    std::unique_ptr<Runtime> ownRuntime;
    if (!Runtime::Exists()) {
        ownRuntime = std::make_unique<Runtime>();
    }
    try {
        WindowOptions windowOptions;
        windowOptions.width = options.width;
        windowOptions.height = options.height;
        windowOptions.hidden = true;
        windowOptions.vsync = false;
        windowOptions.resizable = false;
        Window window(windowOptions);
        GlRenderer renderer;
        Screen::Set(options.width, options.height, Screen::kDefaultDpi);

        TestClock clock(options.clock.value_or(DateTime(2026, 1, 1)), options.clockLocalOffset);
        ClockScope clockScope(&clock);
        FrameDriver driver(Runtime::Current());
        driver.SetFixedStep(options.frameStep, &clock);

        ScreenshotContext context{driver, clock, options, window, renderer, {}, {}};
        struct Closing {
            ScreenshotContext& context;
            ~Closing() {
                if (context.closing) {
                    context.closing();
                }
            }
        } closing{context};
        // The engine's own test pictures are there for any setup to load by name.
        RenderTestScene::Register();
        UiTestScene::Register();
        if (setup) {
            if (!setup(context)) {
                err << "screenshot: the scene could not be set up\n";
                return 1;
            }
        } else {
            const std::string scene =
                options.scene.empty() ? std::string(RenderTestScene::kName) : options.scene;
            if (!SceneManager::IsRegistered(scene)) {
                err << "screenshot: no scene named " << scene << "\n";
                return 1;
            }
            SceneManager::LoadScene(scene);
        }

        Image image(options.width, options.height);
        for (int frame = 0; frame < options.frames; ++frame) {
            Input::BeginFrame();
            driver.RunFrame();
            if (context.afterFrame) {
                context.afterFrame();
            }
            if (frame + 1 == options.frames && !renderer.RenderToImage(image)) {
                err << "screenshot: the frame could not be read back\n";
                return 1;
            }
        }
        if (!image.WritePng(options.file)) {
            err << "screenshot: cannot write " << options.file << "\n";
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        err << "screenshot: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace Engine
