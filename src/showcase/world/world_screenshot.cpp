/*
 * Pictures a world scene by building a silent stage, then handing the screenshot runner a setup
 * step that ties the frame driver to the stage's clock and loads the scene. The runner's result is
 * returned unchanged.
 */
#include "showcase/world/world_screenshot.h"

#include <string>

#include "engine/scene/frame_driver.h"
#include "showcase/world/showcase_scene.h"
#include "showcase/world/thumbnail_sheet_scene.h"
#include "showcase/world/vehicle_sheet_scene.h"
#include "showcase/world/world_stage.h"

namespace Game::Showcase {

std::vector<std::string_view> WorldScenes() {
    return {ShowcaseScene::kName, VehicleSheetScene::kName, ThumbnailSheetScene::kName};
}

// Exact, case-sensitive comparison: "Showcase" matches, "showcase" does not.
bool IsWorldScene(std::string_view scene) {
    for (std::string_view world : WorldScenes()) {
        if (scene == world) {
            return true;
        }
    }
    return false;
}

int RunWorldScreenshot(const Engine::ScreenshotOptions& options, std::ostream& err,
                       const Engine::ScreenshotSetup& alsoSetup) {
    // The seed is fixed at 1, and without a requested clock the stage starts at midnight UTC.
    WorldStage stage(false, 1, options.clock.value_or(Engine::DateTime(2026, 1, 1)), options.clockLocalOffset);
    return Engine::RunScreenshot(
        options,
        [&stage, &alsoSetup](Engine::ScreenshotContext& context) {
            // The frames move the stage's clock, which the rules and the world read.
            context.driver.SetTestClock(&stage.Clock());
            stage.LoadScene(context.options.scene);
            // An empty alsoSetup counts as success and is never called; otherwise its result
            // decides.
            return !alsoSetup || alsoSetup(context);
        },
        err);
}

}  // namespace Game::Showcase
