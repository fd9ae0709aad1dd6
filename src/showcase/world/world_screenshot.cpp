#include "showcase/world/world_screenshot.h"

#include <string>

#include "content/scenes/game_scenes.h"
#include "showcase/world/showcase_scene.h"
#include "showcase/world/vehicle_sheet_scene.h"
#include "showcase/world/world_stage.h"

namespace Game::Showcase {

std::vector<std::string_view> WorldScenes() {
    return {Content::GameScenes::kGameScene, ShowcaseScene::kName, VehicleSheetScene::kName};
}

bool IsWorldScene(std::string_view scene) {
    for (std::string_view world : WorldScenes()) {
        if (scene == world) {
            return true;
        }
    }
    return false;
}

int RunWorldScreenshot(const Engine::ScreenshotOptions& options, std::ostream& err) {
    WorldStage stage;
    return Engine::RunScreenshot(
        options,
        [&stage](Engine::ScreenshotContext& context) {
            stage.LoadScene(context.options.scene);
            return true;
        },
        err);
}

}  // namespace Game::Showcase
