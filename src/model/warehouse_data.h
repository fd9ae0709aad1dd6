// The warehouse's saved state: material and gem stock, the run (durability, distance, last simulated
// instant), spare rolling stock, the next offer prices, crew boosts, the video reward wait and options.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/date_time.h"
#include "model/article_vo.h"
#include "model/boost_data.h"
#include "model/item.h"

namespace Engine {
class Random;
}

namespace Game::Model {

class Definitions;

struct WarehouseData {
    // Reorder the spare lists by score, highest first (locomotives by LocoScore, wagons by WagonScore).
    void SortLocos();
    void SortWagons();

    // Copy every date-time into its tick field before saving.
    void Serialize();
    // After loading: resolve each spare item's model (falling back to a fitting random model), sort the
    // stock, rebuild the date-times from their ticks. Throws (std::invalid_argument, std::out_of_range)
    // when the data cannot be repaired: a locomotive without Power, a wagon without stats, bad ticks.
    void Deserialize(const Definitions& definitions, Engine::Random& random);

    std::array<double, 6> CargoAmounts{};  // by CargoType value: Wood..Goods, then Gem
    double CurrentDurability = 0.0;
    double CurrentDistance = 0.0;
    Engine::DateTime LastSimulatedSecond;
    int64_t LastSimulatedSecondTicks = 0;
    std::vector<ItemPtr> Locomotives;  // spare, sorted by LocoScore, highest first
    std::vector<ItemPtr> Wagons;       // spare, sorted by WagonScore, highest first
    std::vector<ArticleVO> NextLocomotivePrice;
    std::vector<ArticleVO> NextWagonPrice;
    std::vector<BoostData> Boosts;  // at most one per BoostType, created on first use
    Engine::DateTime NextVideoRewardTime;
    int64_t NextVideoRewardTimeTicks = 0;
    bool ConfirmGemPayments = true;
    bool MusicEnabled = true;
    bool SoundEnabled = true;
};

}  // namespace Game::Model
