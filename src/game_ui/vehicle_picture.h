// The picture of a locomotive or wagon for the interface: its own thumbnail when the atlas has one,
// else the kind's icon, else the "missing" sprite.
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
// fallback may be null. Null without a presentation context.
const Engine::Sprite* VehiclePicture(const Game::Model::Item& item, const Engine::Sprite* fallback);

}  // namespace Game::Presentation::UI
