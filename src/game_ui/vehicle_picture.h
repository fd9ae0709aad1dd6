// The picture of a locomotive or wagon for the interface, and its name.
#pragma once

#include <string_view>

#include "model/item.h"

namespace Engine {
struct Sprite;
}

namespace Game::Presentation::UI {

// The asset name of the item's definition; "missing" for an item without one.
std::string_view VehicleAssetName(const Game::Model::Item& item);
// The vehicle's name; "Vehicle" for an item without a definition.
std::string_view VehicleName(const Game::Model::Item& item);
// The model's thumbnail, else what the asset manager falls back to (the kind's icon in a run
// without thumbnails). Null without a presentation context.
const Engine::Sprite* VehiclePicture(const Game::Model::Item& item);

}  // namespace Game::Presentation::UI
