/*
 * Looks up an upgrade track by linear search; the returned pointer points into Upgrades and
 * dangles once that vector reallocates.
 */
#include "model/train_data.h"

namespace Game::Model {

UpgradeData* TrainData::GetUpgradeData(StatType statType) {
    for (auto& upgrade : Upgrades) {
        if (upgrade.Type == statType) {
            return &upgrade;
        }
    }
    return nullptr;
}

const UpgradeData* TrainData::GetUpgradeData(StatType statType) const {
    return const_cast<TrainData*>(this)->GetUpgradeData(statType);
}

}  // namespace Game::Model
