/*
 * Draws a weighted rarity, uses it to pick a row of kRolls, and rolls each stat within the part of
 * the level's range that the row allows. All values come from the one Random passed in, so adding
 * or moving a draw changes the results after it. The rolled power, or the first rolled cargo, then
 * picks the model, and only after that are the stats sorted by type. A failed step returns null
 * instead of a half-built item.
 */
#include "model/item_generator.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/random.h"
#include "engine/core/rounding.h"
#include "framework/log.h"

namespace Game::Model {
namespace {

using Corvane::Common::Log;

// What a rarity rolls. Every stat of an item is drawn from the same part [From, To] of its range.
struct RarityRoll {
    float From;
    float To;
    int RareStats;        // locomotive: distinct stats of Speed, Durability, DurabilityLoss
    int CargoBonusMin;    // locomotive: distinct percentage cargo stats, drawn uniformly
    int CargoBonusMax;    // in CargoBonusMin..CargoBonusMax
    int WagonCargoStats;  // wagon: distinct cargo stats
};

// Rows are indexed by the numeric rarity, so their order must match RarityType. An Epic
// locomotive, for example, gets Power, two rare stats and exactly one cargo stat, while an Epic
// wagon gets two cargo stats.
constexpr std::array<RarityRoll, 5> kRolls{{
    {0.0f, 0.6f, 0, 0, 0, 1},  // Common
    {0.1f, 0.8f, 1, 0, 0, 1},  // Rare
    {0.2f, 0.8f, 2, 0, 0, 2},  // Unique
    {0.3f, 1.0f, 2, 1, 1, 2},  // Epic
    {0.5f, 1.0f, 2, 2, 3, 3},  // Legendary
}};

// Guards the index into kRolls: GetRandomValue can return 5 or more for a longer chance list, and
// -1 for an empty one.
bool IsRarity(int index) {
    return index >= 0 && index < static_cast<int>(kRolls.size());
}

bool IsCargoStat(StatType type) {
    return type >= StatType::CargoWood && type <= StatType::CargoGoods;
}

// Converts by numeric distance, so both enumerations must list the materials in the same order: a
// stat value of 7 becomes CargoType value 2.
CargoType CargoOf(StatType type) {
    return static_cast<CargoType>(static_cast<int>(type) - 5);
}

void SortByType(std::vector<StatData>& stats) {
    std::sort(stats.begin(), stats.end(),
              [](const StatData& a, const StatData& b) { return a.Type < b.Type; });
}

// Removes and returns a uniformly chosen entry of `pool`.
StatType TakeRandom(Engine::Random& random, std::vector<StatType>& pool) {
    // The pool must not be empty, as Range excludes its upper bound and there would be no index to
    // return. Erasing the entry is what keeps the picks distinct.
    const int index = random.Range(0, static_cast<int>(pool.size()));
    const StatType type = pool[static_cast<std::size_t>(index)];
    pool.erase(pool.begin() + index);
    return type;
}

}  // namespace

ItemGenerator::ItemGenerator(const Definitions& definitions, Engine::Random& random)
    : _definitions(definitions), _random(random) {}

int ItemGenerator::GetRandomValue(Engine::Random& random, std::span<const int> weights) {
    int total = 0;
    for (const int weight : weights) {
        total += weight;
    }
    // With weights 70, 20 and 10, r runs from 1 to 100: 70 still picks index 0, 71 picks index 1
    // and 91 picks index 2. Since r starts at 1, an entry of weight 0 is never picked while
    // another is positive.
    const int r = random.Range(1, total + 1);
    int sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (sum >= r) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(weights.size()) - 1;
}

int ItemGenerator::GetRandomFromInterval(Engine::Random& random, int min, int max, float from, float to) {
    // For min 10, max 20 and the Common part 0.0 to 0.6, low is 10 and high is 16; the + 1 makes
    // 16 itself reachable because Range excludes its upper bound.
    const float span = static_cast<float>(max - min);
    const int low = min + Engine::RoundToInt(span * from);
    const int high = min + Engine::RoundToInt(span * to);
    return random.Range(low, high + 1);
}

StatData ItemGenerator::GenerateLocomotiveStatValue(Engine::Random& random, std::vector<StatData>& stats,
                                                    StatType type, float from, float to,
                                                    const LocomotiveDefinition& definition) {
    const LocomotiveDefinition& d = definition;
    int value = 0;
    switch (type) {
        case StatType::Power:
            value = GetRandomFromInterval(random, d.PowerMin, d.PowerMax, from, to);
            break;
        case StatType::Speed:
            value = GetRandomFromInterval(random, d.SpeedMin, d.SpeedMax, from, to);
            break;
        case StatType::Durability:
            value = GetRandomFromInterval(random, d.DurabilityMin, d.DurabilityMax, from, to);
            break;
        case StatType::DurabilityLoss:
            // Swapping the ends keeps the lower fraction first: Common's 0.0 and 0.6 become 0.4
            // and 1.0, so a range of 10 to 20 gives 14 to 20.
            value = GetRandomFromInterval(random, d.DurabilityLossMin, d.DurabilityLossMax, 1.0f - to,
                                          1.0f - from);
            break;
        case StatType::CargoWood:
        case StatType::CargoCoal:
        case StatType::CargoSteel:
        case StatType::CargoOil:
        case StatType::CargoGoods:
            value = GetRandomFromInterval(random, d.CargoBonusMin, d.CargoBonusMax, from, to);
            break;
        default:
            throw std::invalid_argument("A locomotive has no stat " + std::to_string(static_cast<int>(type)));
    }
    stats.emplace_back(type, value);
    return stats.back();
}

void ItemGenerator::GenerateRandomStatValue(Engine::Random& random, std::vector<StatData>& stats,
                                            std::span<const StatType> candidates, int count, float from,
                                            float to, const LocomotiveDefinition& definition) {
    // Works on a copy, since TakeRandom removes entries and the candidate lists are shared
    // constants. A count above the number of candidates stops when the pool runs out.
    std::vector<StatType> pool(candidates.begin(), candidates.end());
    for (int k = 0; k < count && !pool.empty(); ++k) {
        GenerateLocomotiveStatValue(random, stats, TakeRandom(random, pool), from, to, definition);
    }
}

void ItemGenerator::GenerateWagonStatValue(Engine::Random& random, std::vector<StatData>& stats,
                                           StatType type, float from, float to,
                                           const WagonDefinition& definition) {
    if (IsCargoStat(type)) {
        stats.emplace_back(type, GetRandomFromInterval(random, definition.WagonCargoMin,
                                                       definition.WagonCargoMax, from, to));
    }
}

void ItemGenerator::GenerateRandomWagonStatValue(Engine::Random& random, std::vector<StatData>& stats,
                                                 int count, float from, float to,
                                                 const WagonDefinition& definition) {
    std::vector<StatType> pool(_wagonCargoStatTypes.begin(), _wagonCargoStatTypes.end());
    for (int k = 0; k < count && !pool.empty(); ++k) {
        GenerateWagonStatValue(random, stats, TakeRandom(random, pool), from, to, definition);
    }
}

ItemPtr ItemGenerator::GenerateLocomotive(int level, std::span<const int> rarityChances) const {
    // Rarity is drawn before the level is looked up, so a level without a definition still uses up
    // one draw.
    const int rarity = GetRandomValue(_random, rarityChances);
    if (!IsRarity(rarity)) {
        Log::Warning("Can't generate locomotive! No power generated!");
        return nullptr;
    }
    const LocomotiveDefinition* definition = _definitions.GetLocomotiveDefinition(level);
    if (definition == nullptr) {
        Log::Warning(fmt::format("Can't generate locomotive! No locomotive definition for level {}!", level));
        return nullptr;
    }
    const RarityRoll& roll = kRolls[static_cast<std::size_t>(rarity)];
    std::vector<StatData> stats;
    const int power =
        GenerateLocomotiveStatValue(_random, stats, StatType::Power, roll.From, roll.To, *definition).Value;
    GenerateRandomStatValue(_random, stats, _locomotiveRareStatTypes, roll.RareStats, roll.From, roll.To,
                            *definition);
    // Equal bounds take the count directly and spend no draw; only Legendary, with 2 to 3, rolls
    // it through Range(2, 4).
    const int cargoBonusStats = roll.CargoBonusMin == roll.CargoBonusMax
                                    ? roll.CargoBonusMin
                                    : _random.Range(roll.CargoBonusMin, roll.CargoBonusMax + 1);
    GenerateRandomStatValue(_random, stats, _locomotiveCargoBonusStatTypes, cargoBonusStats, roll.From,
                            roll.To, *definition);

    const LocomotiveAssetDefinition* model = _definitions.GetRandomLocomotiveAssetDefinition(power, _random);
    if (model == nullptr) {
        return nullptr;  // no locomotive models at all; the catalogue's loading error says why
    }
    SortByType(stats);
    // The id is what a saved game stores, while LocoDef is a pointer into Definitions that has to
    // be found again from that id after loading.
    auto item = std::make_shared<Item>(static_cast<RarityType>(rarity), std::move(stats), model->Id);
    item->LocoDef = model;
    return item;
}

ItemPtr ItemGenerator::GenerateWagon(int level, std::span<const int> rarityChances) const {
    const int rarity = GetRandomValue(_random, rarityChances);
    if (!IsRarity(rarity)) {
        Log::Warning("Can't generate wagon! No cargo generated!");
        return nullptr;
    }
    const WagonDefinition* definition = _definitions.GetWagonDefinition(level);
    if (definition == nullptr) {
        Log::Warning(fmt::format("Can't generate wagon! No wagon definition for level {}!", level));
        return nullptr;
    }
    const RarityRoll& roll = kRolls[static_cast<std::size_t>(rarity)];
    std::vector<StatData> stats;
    // Each row of kRolls asks for at least one cargo stat; a row with 0 would leave front() below
    // without an element to read.
    GenerateRandomWagonStatValue(_random, stats, roll.WagonCargoStats, roll.From, roll.To, *definition);

    // The wagon looks like a carrier of the first material it rolled, so this comes before sorting.
    const WagonAssetDefinition* model =
        _definitions.GetRandomWagonAssetDefinition(CargoOf(stats.front().Type), _random);
    if (model == nullptr) {
        return nullptr;  // no wagon models at all; the catalogue's loading error says why
    }
    SortByType(stats);
    auto item = std::make_shared<Item>(static_cast<RarityType>(rarity), std::move(stats), model->Id);
    item->WagonDef = model;
    return item;
}

}  // namespace Game::Model
