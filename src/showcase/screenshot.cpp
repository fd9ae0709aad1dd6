#include "showcase/screenshot.h"

#include <cstdlib>
#include <exception>
#include <memory>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/number_text.h"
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

constexpr double kFrameStep = 1.0 / 60.0;
// Larger pictures than this are a typo, not a request.
constexpr int kMaxSide = 8192;

}  // namespace

std::optional<ScreenshotOptions> ParseScreenshotOptions(const std::vector<std::string>& args,
                                                        std::string& error) {
    ScreenshotOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (i + 1 >= args.size()) {
            error = "missing value for " + name;
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (name == "--screenshot") {
            options.file = value;
        } else if (name == "--frames") {
            // Up to nine digits, as this option has always taken.
            const std::optional<int> frames = ParseWholeNumber(value, 1, 999'999'999);
            if (!frames) {
                error = "--frames needs a whole number of at least 1";
                return std::nullopt;
            }
            options.frames = *frames;
        } else if (name == "--size") {
            if (!ParseSize(value, kMaxSide, options.width, options.height)) {
                error = "--size needs WIDTHxHEIGHT, each 1 to 8192";
                return std::nullopt;
            }
        } else if (name == "--clock") {
            options.clock = DateTime::ParseIso8601(value);
            if (!options.clock) {
                error = "--clock needs an ISO 8601 time, like 2026-01-01T12:00:00Z";
                return std::nullopt;
            }
        } else if (name == "--scene") {
            options.scene = value;
        } else {
            error = "unknown option " + name;
            return std::nullopt;
        }
    }
    if (options.file.empty()) {
        error = "--screenshot needs a file name";
        return std::nullopt;
    }
    return options;
}

int RunScreenshot(const ScreenshotOptions& options, const ScreenshotSetup& setup, std::ostream& err) {
    if (options.frames < 1 || options.width < 1 || options.height < 1) {
        err << "screenshot: frames and size must be at least 1\n";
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

        TestClock clock(options.clock.value_or(DateTime(2026, 1, 1)));
        FrameDriver driver(Runtime::Current());
        driver.SetFixedStep(kFrameStep, &clock);

        ScreenshotContext context{driver, clock, options};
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
