#include "showcase/world/world_screenshot.h"

#include <string>

#include "content/scenes/game_scenes.h"
#include "showcase/world/showcase_scene.h"
#include "showcase/world/world_stage.h"

namespace Game::Showcase {

std::vector<std::string_view> WorldScenes() {
    return {Content::GameScenes::kGameScene, ShowcaseScene::kName};
}

bool IsWorldScene(std::string_view scene) {
    return scene == Content::GameScenes::kGameScene || scene == ShowcaseScene::kName;
}

int RunWorldScreenshot(const Engine::ScreenshotOptions& options, std::ostream& err,
                       const Engine::ScreenshotSetup& alsoSetup) {
    WorldStage stage;
    return Engine::RunScreenshot(
        options,
        [&stage, &alsoSetup](Engine::ScreenshotContext& context) {
            stage.LoadScene(context.options.scene);
            return !alsoSetup || alsoSetup(context);
        },
        err);
}

}  // namespace Game::Showcase
