// Rolls new rolling stock: a rarity from a chance list, then stats from the level's ranges, drawn from
// the part of each range the rarity allows; the rolled values pick the model that shows the item.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "definitions/definitions.h"
#include "model/item.h"

namespace Engine {
class Random;
}

namespace Game::Model {

class ItemGenerator {
public:
    // Every roll draws from `random` (not owned; it must outlive the generator).
    ItemGenerator(const Definitions& definitions, Engine::Random& random);

    // rarityChances: one non-negative weight per RarityType, Common first. Null, after a warning, when
    // the draw lands outside the five rarities (a longer list) or the level has no row; also null when
    // the model catalogue is empty.
    ItemPtr GenerateLocomotive(int level, std::span<const int> rarityChances) const;
    ItemPtr GenerateWagon(int level, std::span<const int> rarityChances) const;

    // The steps below are public so that tests can pin each rule on its own.

    // An index drawn with probability weight / total: r is uniform in 1..total and the index is the first
    // whose running sum reaches r. The last index when the walk ends first (-1 for an empty list).
    static int GetRandomValue(Engine::Random& random, std::span<const int> weights);

    // A uniform integer from min + round(span × from) to min + round(span × to), both inclusive, where
    // span = max − min and each product is a float rounded halves-to-even.
    static int GetRandomFromInterval(Engine::Random& random, int min, int max, float from, float to);

    // Draws one stat of a locomotive from its range in `definition` and appends it. DurabilityLoss uses
    // the mirrored fractions (1 − to, 1 − from): a rarer locomotive loses less. Throws
    // std::invalid_argument for CargoBonus, which is never a stat of an item.
    static StatData GenerateLocomotiveStatValue(Engine::Random& random, std::vector<StatData>& stats,
                                                StatType type, float from, float to,
                                                const LocomotiveDefinition& definition);
    // `count` distinct stats of the candidate types, each picked uniformly among those not taken yet.
    static void GenerateRandomStatValue(Engine::Random& random, std::vector<StatData>& stats,
                                        std::span<const StatType> candidates, int count, float from, float to,
                                        const LocomotiveDefinition& definition);

    // Appends a cargo stat drawn from the wagon cargo range; any other type adds nothing.
    static void GenerateWagonStatValue(Engine::Random& random, std::vector<StatData>& stats, StatType type,
                                       float from, float to, const WagonDefinition& definition);
    // `count` distinct cargo stats, each material picked uniformly among those not taken yet.
    static void GenerateRandomWagonStatValue(Engine::Random& random, std::vector<StatData>& stats, int count,
                                             float from, float to, const WagonDefinition& definition);

private:
    static constexpr std::array<StatType, 3> _locomotiveRareStatTypes{StatType::Speed, StatType::Durability,
                                                                      StatType::DurabilityLoss};
    static constexpr std::array<StatType, 5> _locomotiveCargoBonusStatTypes{
        StatType::CargoWood, StatType::CargoCoal, StatType::CargoSteel, StatType::CargoOil,
        StatType::CargoGoods};
    static constexpr std::array<StatType, 5> _wagonCargoStatTypes{StatType::CargoWood, StatType::CargoCoal,
                                                                  StatType::CargoSteel, StatType::CargoOil,
                                                                  StatType::CargoGoods};

    const Definitions& _definitions;
    Engine::Random& _random;
};

}  // namespace Game::Model
