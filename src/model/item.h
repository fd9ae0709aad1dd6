// A locomotive or a wagon: its rarity, its stats and the model that shows it. Which of the two it is
// follows from the list that holds it.
#pragma once

#include <memory>
#include <vector>

#include "definitions/enums.h"
#include "definitions/locomotive_asset_definition.h"
#include "definitions/wagon_asset_definition.h"
#include "model/stat_data.h"

namespace Game::Model {

class Item {
public:
    Item() = default;
    Item(RarityType rarity, std::vector<StatData> stats, int assetId);

    // The value of the first stat of that type; 0 when the item has none.
    int GetStatValue(StatType type) const;

    // Sum of all stat values. Kept after the first read; a sum of 0 counts as "not read yet".
    int WagonScore() const;
    // Power × 10 + rarity: power orders locomotives, rarity only breaks ties. Kept like WagonScore.
    int LocoScore() const;

    RarityType Rarity = RarityType::Common;
    std::vector<StatData> Stats;  // ascending by Type, at most one per type
    int AssetId = 0;              // id in "locomotive_assets" or "wagon_assets"
    // The resolved model record (owned by Definitions); set for a locomotive or for a wagon, never both.
    const LocomotiveAssetDefinition* LocoDef = nullptr;
    const WagonAssetDefinition* WagonDef = nullptr;

private:
    // Stats of a stored item never change, so the scores are never invalidated.
    mutable int _wagonScore = 0;
    mutable int _locoScore = 0;
};

// Shared because an item is one object that moves between the train and the warehouse lists and is
// shown by several screens at once; lists find and remove it by identity, never by its contents.
using ItemPtr = std::shared_ptr<Item>;

}  // namespace Game::Model
