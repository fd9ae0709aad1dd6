/*
 * Runs a scene in a hidden window for a set number of fixed steps and saves the last picture as a
 * PNG. RunScreenshot checks the options, opens an OffscreenPicture, lets the setup or the scene
 * option load a scene, then feeds scripted input and runs the frames in one loop. A failed step
 * writes its reason to err and gives exit code 1. The order of the locals matters, because they
 * are torn down in reverse.
 */
#include "showcase/screenshot.h"

#include <cstdlib>
#include <exception>
#include <memory>
#include <thread>

#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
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

OffscreenPicture::OffscreenPicture(int width, int height) : _width(width), _height(height) {
    // Must come before the window is made, since SDL's video driver is chosen when video starts.
    OffscreenEnvironment::Prepare();
    WindowOptions windowOptions;
    windowOptions.width = width;
    windowOptions.height = height;
    windowOptions.hidden = true;
    windowOptions.vsync = false;
    windowOptions.resizable = false;
    _window = std::make_unique<Window>(windowOptions);
    // The renderer needs the GL context that the window brings. The members are declared in the
    // same order, so the renderer also goes before the window does.
    _renderer = std::make_unique<GlRenderer>();
    Screen::Set(width, height, Screen::kDefaultDpi);
}

// Defined here because the header only forward-declares Window and GlRenderer, and unique_ptr
// needs the full types to delete them.
OffscreenPicture::~OffscreenPicture() = default;

bool OffscreenPicture::Write(const std::string& file, std::ostream& err) {
    Image image(_width, _height);
    if (!_renderer->RenderToImage(image)) {
        err << "screenshot: the frame could not be read back\n";
        return false;
    }
    if (!image.WritePng(file)) {
        err << "screenshot: cannot write " << file << "\n";
        return false;
    }
    return true;
}

int RunScreenshot(const ScreenshotOptions& options, const ScreenshotSetup& setup, std::ostream& err) {
    // Written as a negated comparison so that a frame step of NaN is refused too; a plain test for
    // <= 0 would let it through.
    if (options.frames < 1 || options.width < 1 || options.height < 1 || !(options.frameStep > 0.0)) {
        err << "screenshot: frames, size and frame step must be above 0\n";
        return 1;
    }
    // Declared outside the try block so that a runtime made here outlives the picture, the driver
    // and the scene's run.
    std::unique_ptr<Runtime> ownRuntime;
    if (!Runtime::Exists()) {
        ownRuntime = std::make_unique<Runtime>();
    }
    try {
        OffscreenPicture picture(options.width, options.height);

        TestClock clock(options.clock.value_or(DateTime(2026, 1, 1)), options.clockLocalOffset);
        FrameDriver driver(Runtime::Current());
        driver.SetFixedStep(options.frameStep, &clock);

        ScreenshotContext context{driver, clock, options, picture.GetWindow(), picture.Renderer(), {}, {}};
        // Declared after the picture and the context, so it is destroyed before them on each way
        // out, early returns and exceptions included. The hook therefore still finds a live GL
        // context. It is read only at that point, so a setup can fill it in later.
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

        std::string scriptError;
        std::optional<InputScript> script = InputScript::Parse(options.input, scriptError);
        if (!script) {
            err << "screenshot: " << scriptError << "\n";
            return 1;
        }
        for (int frame = 0; frame < options.frames; ++frame) {
            // The order counts: the input frame is opened, the script adds its events, and only
            // then does the game frame run and see them.
            Input::BeginFrame();
            script->InjectFrame();
            driver.RunFrame();
            if (context.afterFrame) {
                context.afterFrame();
            }
        }
        return picture.Write(options.file, err) ? 0 : 1;
    } catch (const std::exception& e) {
        err << "screenshot: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace Engine
