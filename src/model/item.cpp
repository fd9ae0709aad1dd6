/*
 * Looks up stat values and computes the two scores of an item, keeping each score in the item
 * after its first read. Changes to Stats therefore belong before that read.
 */
#include "model/item.h"

namespace Game::Model {

Item::Item(RarityType rarity, std::vector<StatData> stats, int assetId)
    : Rarity(rarity), Stats(std::move(stats)), AssetId(assetId) {}

int Item::GetStatValue(StatType type) const {
    for (const StatData& stat : Stats) {
        if (stat.Type == type) {
            return stat.Value;
        }
    }
    return 0;
}

int Item::WagonScore() const {
    if (_wagonScore == 0) {
        for (const StatData& stat : Stats) {
            _wagonScore += stat.Value;
        }
    }
    return _wagonScore;
}

int Item::LocoScore() const {
    if (_locoScore == 0) {
        // Power 12 with rarity value 3 gives 123, still below the 130 of power 13.
        _locoScore = GetStatValue(StatType::Power) * 10 + static_cast<int>(Rarity);
    }
    return _locoScore;
}

}  // namespace Game::Model
