// One row of "locomotive_assets": a locomotive model and the Power stats it may represent.
#pragma once

#include <span>
#include <string>

#include "definitions/field_binding.h"

namespace Game::Model {

struct LocomotiveAssetDefinition {
    int Id = 0;             // the AssetId saved with a locomotive
    std::string Name;       // display name
    std::string AssetName;  // scene template under "DynamicPrefabs/Trains/" and thumbnail sprite
    int PowerRangeMin = 0;  // inclusive
    int PowerRangeMax = 0;  // inclusive
    int Era = 0;            // horn and engine sounds: 2 diesel, 3 electric, anything else steam

    static std::span<const FieldBinding<LocomotiveAssetDefinition>> Fields();
};

}  // namespace Game::Model
