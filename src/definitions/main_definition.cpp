/*
 * Pairs the column names of a "main" row with their members, all of them integers, so that a row
 * can be filled without code written for this type.
 */
#include "definitions/main_definition.h"

#include <array>

namespace Game::Model {

std::span<const FieldBinding<MainDefinition>> MainDefinition::Fields() {
    using R = MainDefinition;
    // The array's length is deduced from its entries, so a new column needs a member in the struct
    // and one entry here; without the entry the member has no binding and this list cannot fill
    // it.
    static constexpr std::array kFields{
        IntBinding("Level", &R::Level),
        IntBinding("Power", &R::Power),
        IntBinding("Speed", &R::Speed),
        IntBinding("Durability", &R::Durability),
        IntBinding("Cargo", &R::Cargo),
        IntBinding("UpgradeSpeed", &R::UpgradeSpeed),
        IntBinding("UpgradeSpeedPrice", &R::UpgradeSpeedPrice),
        IntBinding("UpgradeSpeedCount", &R::UpgradeSpeedCount),
        IntBinding("UpgradeDurability", &R::UpgradeDurability),
        IntBinding("UpgradeDurabilityPrice", &R::UpgradeDurabilityPrice),
        IntBinding("UpgradeDurabilityCount", &R::UpgradeDurabilityCount),
        IntBinding("UpgradeCargo", &R::UpgradeCargo),
        IntBinding("UpgradeCargoPrice", &R::UpgradeCargoPrice),
        IntBinding("UpgradeCargoCount", &R::UpgradeCargoCount),
        IntBinding("Distance", &R::Distance),
        IntBinding("DurabilityLoss", &R::DurabilityLoss),
    };
    return kFields;
}

}  // namespace Game::Model
