/*
 * Pairs the column names of a locomotive model row with the members they fill, binding the two
 * names as text and the other four columns as integers.
 */
#include "definitions/locomotive_asset_definition.h"

#include <array>

namespace Game::Model {

std::span<const FieldBinding<LocomotiveAssetDefinition>> LocomotiveAssetDefinition::Fields() {
    using R = LocomotiveAssetDefinition;
    static constexpr std::array kFields{
        IntBinding("Id", &R::Id),
        TextBinding("Name", &R::Name),
        TextBinding("AssetName", &R::AssetName),
        IntBinding("PowerRangeMin", &R::PowerRangeMin),
        IntBinding("PowerRangeMax", &R::PowerRangeMax),
        IntBinding("Era", &R::Era),
    };
    return kFields;
}

}  // namespace Game::Model
