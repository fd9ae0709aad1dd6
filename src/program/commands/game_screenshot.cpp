#include "program/commands/game_screenshot.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>

#include "content/assets/generated_assets.h"
#include "content/scenes/game_scenes.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/scene/scene_manager.h"
#include "program/commands/data_folder.h"
#include "program/commands/scratch_data.h"
#include "program/run/game_session.h"
#include "program/run/headless_options.h"
#include "tools/dev/developer_tools.h"

namespace Game::Commands {
namespace {

// Frames until the start-up has made the game scene the active one and its components have had
// their first frame (the ads are initialised there); false after a minute of frames.
bool RunUntilTheGameRuns(Run::GameSession& session, double frameStep) {
    int framesSinceActive = -1;
    for (int frame = 0; frame < 1800 && framesSinceActive < 2; ++frame) {
        if (framesSinceActive >= 0 || session.InGame()) {
            ++framesSinceActive;
        }
        Engine::Input::BeginFrame();
        session.RunFrame(frameStep);
    }
    return framesSinceActive >= 2;
}

}  // namespace

bool IsGameSessionScene(std::string_view scene) {
    return scene == kGameScreenshotScene || scene == Content::GameScenes::kGameScene ||
           scene == Content::GameScenes::kOfferSampleScene;
}

int RunGameScreenshot(const Engine::ScreenshotOptions& options, const std::string& dataDir, std::ostream& err) {
    if (options.frames < 1 || options.width < 1 || options.height < 1 || !(options.frameStep > 0.0)) {
        err << "screenshot: frames, size and frame step must be above 0\n";
        return 1;
    }
    std::string scriptError;
    std::optional<Engine::InputScript> script = Engine::InputScript::Parse(options.input, scriptError);
    if (!script) {
        err << "screenshot: " << scriptError << "\n";
        return 1;
    }
    // The game scene is a new game's world: no save is copied, and its frames count from when the
    // start-up has made it the active scene.
    const bool newGame = options.scene == Content::GameScenes::kGameScene;
    const ScratchData scratch("screenshot");
    if (!newGame) {
        const std::filesystem::path folder = DataFolderOf(dataDir);
        if (!dataDir.empty() && !std::filesystem::is_directory(folder)) {
            err << "screenshot: the data folder " << folder.string() << " is not there\n";
            return 1;
        }
        if (!scratch.CopyStoreFrom(folder, err)) {
            return 1;
        }
    }

    Run::HeadlessOptions game;
    game.DataDir = scratch.Path().string();
    game.Clock = options.clock.value_or(Engine::DateTime(2026, 1, 1));
    game.ClockLocalOffset = options.clockLocalOffset;
    game.FrameDt = options.frameStep;
    if (newGame) {
        game.Seed = 1;  // a new game's world is the same in every picture
    }
    // The session makes the copy the player's data folder for the run; the process's own comes back after.
    const PersistentPathScope pathScope;
    // Made while the offscreen context opens, as the game does while its window opens.
    const Content::GeneratedAssets::Preparing preparing;
    try {
        // The context outlives the session: the game's scenes free their meshes and textures in it.
        Engine::OffscreenPicture picture(options.width, options.height);
        Run::GameSession session(game);
        if (!session.Start(err)) {
            return 1;
        }
        // A scene of the running game other than the game itself replaces the game's scenes once the
        // application is up, and the game scene's picture starts there too; the asked frames start
        // from there.
        if (options.scene != kGameScreenshotScene) {
            if (!RunUntilTheGameRuns(session, options.frameStep)) {
                err << "screenshot: the game did not start\n";
                return 1;
            }
            if (!newGame) {
                Engine::SceneManager::LoadScene(options.scene, Engine::LoadSceneMode::Single);
            }
        }
        // --dev: the developer tools over the game, made in the picture's context and let go before it.
        std::unique_ptr<Game::Tools::DeveloperTools> tools;
        if (options.developerTools) {
            tools = std::make_unique<Game::Tools::DeveloperTools>(nullptr, picture.Renderer());
            tools->OpenAllForPicture();
        }
        for (int frame = 0; frame < options.frames; ++frame) {
            Engine::Input::BeginFrame();
            script->InjectFrame();
            session.RunFrame(options.frameStep);
            if (tools) {
                tools->CountFrame();  // only the last frame is drawn: the overlay counts every one
            }
        }
        const bool written = picture.Write(options.file, err);
        tools.reset();
        session.End();
        return written ? 0 : 1;
    } catch (const std::exception& e) {
        err << "screenshot: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace Game::Commands
