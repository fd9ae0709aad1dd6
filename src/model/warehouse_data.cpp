/*
 * Keeps the spare stock in score order and converts the saved state between its stored and its
 * running form. Saving copies date-times into tick fields; loading first restores each item's
 * model reference, then sorts, then rebuilds the date-times. Ticks are range-checked before a
 * date-time is made from them, and a bad value ends the load with an exception that names the
 * field.
 */
#include "model/warehouse_data.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "model/saved_game.h"

namespace Game::Model {
namespace {

// A saved tick count as a UTC date-time; 0 is the minimum date-time.
Engine::DateTime UtcFromTicks(int64_t ticks, std::string_view field) {
    if (!Engine::DateTime::IsValidTicks(ticks)) {
        throw std::out_of_range(
            fmt::format("WarehouseData.{}: {} is outside the date-time range", field, ticks));
    }
    return Engine::DateTime(ticks, Engine::DateTimeKind::Utc);
}

}  // namespace

void WarehouseData::SortLocos() {
    if (Locomotives.size() > 1) {
        // The strict comparison puts the highest score first, and the stable sort leaves items of
        // equal score in their present order.
        std::stable_sort(Locomotives.begin(), Locomotives.end(),
                         [](const ItemPtr& a, const ItemPtr& b) { return a->LocoScore() > b->LocoScore(); });
    }
}

void WarehouseData::SortWagons() {
    if (Wagons.size() > 1) {
        std::stable_sort(Wagons.begin(), Wagons.end(), [](const ItemPtr& a, const ItemPtr& b) {
            return a->WagonScore() > b->WagonScore();
        });
    }
}

void WarehouseData::Serialize() {
    LastSimulatedSecondTicks = LastSimulatedSecond.Ticks();
    NextVideoRewardTimeTicks = NextVideoRewardTime.Ticks();
    for (auto& boost : Boosts) {
        boost.Serialize();
    }
}

void WarehouseData::Deserialize(const Definitions& definitions, Engine::Random& random) {
    for (const ItemPtr& locomotive : Locomotives) {
        SavedGame::RestoreLocomotiveReference(locomotive, definitions, random);
    }
    SortLocos();
    for (const ItemPtr& wagon : Wagons) {
        SavedGame::RestoreWagonReference(wagon, definitions, random);
    }
    SortWagons();
    LastSimulatedSecond = UtcFromTicks(LastSimulatedSecondTicks, "LastSimulatedSecondTicks");
    NextVideoRewardTime = UtcFromTicks(NextVideoRewardTimeTicks, "NextVideoRewardTimeTicks");
    for (std::size_t i = 0; i < Boosts.size(); ++i) {
        BoostData& boost = Boosts[i];
        // Both ticks are checked here, before the boost converts them itself, so that the
        // exception can name the boost's index and its values. Boosts earlier in the list are
        // already converted by then.
        if (!Engine::DateTime::IsValidTicks(boost.ActivationTimeTicks) ||
            !Engine::DateTime::IsValidTicks(boost.NextActivationTimeTicks)) {
            throw std::out_of_range(
                fmt::format("WarehouseData.Boosts[{}]: ticks {} / {} are outside the date-time range", i,
                            boost.ActivationTimeTicks, boost.NextActivationTimeTicks));
        }
        boost.Deserialize();
    }
}

}  // namespace Game::Model
