/*
 * Pairs the column names of a wagon model row with their members: Id and Material as integers, the
 * two names as text.
 */
#include "definitions/wagon_asset_definition.h"

#include <array>

namespace Game::Model {

std::span<const FieldBinding<WagonAssetDefinition>> WagonAssetDefinition::Fields() {
    using R = WagonAssetDefinition;
    static constexpr std::array kFields{
        IntBinding("Id", &R::Id),
        TextBinding("Name", &R::Name),
        TextBinding("AssetName", &R::AssetName),
        IntBinding("Material", &R::Material),
    };
    return kFields;
}

}  // namespace Game::Model
