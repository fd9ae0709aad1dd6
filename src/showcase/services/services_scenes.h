// Two pictures of the outside services' stand-ins, for screenshots and a look by hand: the house ad
// part-way through its countdown, and the desktop store's purchase dialog for the second gem pack.
// Each plays over the engine's render test scene.
#pragma once

#include <string_view>

namespace Engine {
class Scene;
}

namespace Game::Showcase {

class ServicesScenes {
public:
    static constexpr std::string_view kHouseAdName = "HouseAdScene";
    static constexpr std::string_view kPurchaseDialogName = "PurchaseDialogScene";

    // Registers both once (later calls do nothing).
    static void Register();

private:
    static void BuildHouseAd(Engine::Scene& scene);
    static void BuildPurchaseDialog(Engine::Scene& scene);
};

}  // namespace Game::Showcase
