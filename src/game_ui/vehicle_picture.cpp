#include "game_ui/vehicle_picture.h"

#include "asset_manager/asset_manager.h"
#include "app/presentation/presentation_context.h"
#include "definitions/locomotive_asset_definition.h"
#include "definitions/wagon_asset_definition.h"
#include "framework/context_behavior.h"

namespace Game::Presentation::UI {

std::string_view VehicleAssetName(const Game::Model::Item& item) {
    if (item.LocoDef != nullptr) {
        return item.LocoDef->AssetName;
    }
    if (item.WagonDef != nullptr) {
        return item.WagonDef->AssetName;
    }
    return KR7Application::Asset::AssetManager::MissingSpriteId;
}

std::string_view VehicleName(const Game::Model::Item& item) {
    if (item.LocoDef != nullptr) {
        return item.LocoDef->Name;
    }
    if (item.WagonDef != nullptr) {
        return item.WagonDef->Name;
    }
    return "Vehicle";
}

const Engine::Sprite* VehiclePicture(const Game::Model::Item& item, const Engine::Sprite* fallback) {
    auto* context = Corvane::Common::ContextBehavior<PresentationContext>::Context();
    if (context == nullptr) {
        return nullptr;
    }
    const std::string_view asset = VehicleAssetName(item);
    if (fallback != nullptr && context->AssetManager().FindSprite(asset) == nullptr) {
        return fallback;
    }
    return context->AssetManager().GetSprite(asset, KR7Application::Asset::AssetManager::MissingSpriteId);
}

}  // namespace Game::Presentation::UI
