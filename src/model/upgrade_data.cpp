/*
 * Computes a track's bonus linearly, the level record's step times the upgrades bought: a step of
 * 5 at upgrade level 3 adds 15.
 */
#include "model/upgrade_data.h"

namespace Game::Model {

int UpgradeData::GetValue() const {
    if (_definition == nullptr) {
        return 0;
    }
    switch (Type) {
        case StatType::Speed: return _definition->UpgradeSpeed * UpgradeLevel;
        case StatType::Durability: return _definition->UpgradeDurability * UpgradeLevel;
        case StatType::CargoBonus: return _definition->UpgradeCargo * UpgradeLevel;
        default: return 0;
    }
}

}  // namespace Game::Model
