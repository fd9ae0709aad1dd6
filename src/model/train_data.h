// The train's saved state: level, locomotive, wagons in train order and the three upgrade tracks.
#pragma once

#include <vector>

#include "model/item.h"
#include "model/upgrade_data.h"

namespace Game::Model {

struct TrainData {
    int Level = 1;
    ItemPtr Locomotive;
    std::vector<ItemPtr> Wagons;        // index 0 right behind the locomotive
    std::vector<UpgradeData> Upgrades;  // Speed, Durability, CargoBonus

    // The first track of that type, or nullptr.
    UpgradeData* GetUpgradeData(StatType statType);
    const UpgradeData* GetUpgradeData(StatType statType) const;
};

}  // namespace Game::Model
