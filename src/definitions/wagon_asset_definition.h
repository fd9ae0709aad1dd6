// One row of "wagon_assets": a wagon model and the material it visibly carries.
#pragma once

#include <span>
#include <string>

#include "definitions/field_binding.h"

namespace Game::Model {

struct WagonAssetDefinition {
    int Id = 0;             // the AssetId saved with a wagon
    std::string Name;       // display name
    std::string AssetName;  // scene template under "DynamicPrefabs/Wagons/" and thumbnail sprite
    int Material = 0;       // a CargoType value, 0 to 4

    static std::span<const FieldBinding<WagonAssetDefinition>> Fields();
};

}  // namespace Game::Model
