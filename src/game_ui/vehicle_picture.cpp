/*
 * Derives the asset name, display name and thumbnail of an item from whichever definition it
 * carries. The locomotive definition is tested first throughout, so an item with both counts as a
 * locomotive.
 */
#include "game_ui/vehicle_picture.h"

#include "asset_manager/asset_manager.h"
#include "app/presentation/presentation_context.h"
#include "definitions/locomotive_asset_definition.h"
#include "definitions/wagon_asset_definition.h"
#include "framework/context_behavior.h"

namespace Game::Presentation::UI {

// The view does not own its characters, so it must not outlive the definition it was read from.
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

const Engine::Sprite* VehiclePicture(const Game::Model::Item& item) {
    auto* context = Corvane::Common::ContextBehavior<PresentationContext>::Context();
    if (context == nullptr) {
        return nullptr;
    }
    // The flag tells a locomotive from the rest; an item without a definition is looked up by the
    // missing-sprite name with false.
    return context->AssetManager().GetVehicleThumbnail(VehicleAssetName(item), item.LocoDef != nullptr);
}

}  // namespace Game::Presentation::UI
