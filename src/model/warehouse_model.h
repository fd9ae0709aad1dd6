// Everything about the player's run that is not the train: materials and gems, spare rolling stock, the
// durability left and the distance covered, the crew boosts, the offers and gem packs, the options. Runs
// the idle simulation: second by second while a boost runs, in one closed-form step otherwise.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "definitions/enums.h"
#include "engine/core/date_time.h"
#include "engine/core/time_span.h"
#include "model/article_vo.h"
#include "model/boost_data.h"
#include "model/item.h"
#include "model/model_base.h"
#include "model/saved_game.h"
#include "model/warehouse_data.h"

namespace Game::Model {

class WarehouseModel final : public ModelBase {
public:
    static constexpr const char* PREFS_WAREHOUSE_MODEL_KEY = SavedGame::PREFS_WAREHOUSE_MODEL_KEY;
    // Simulation steps per second.
    static constexpr int UpdateInterval = 1;

    // Rarity weights of the four offers, Common first.
    static constexpr std::array<int, 5> WagonCrateRarityChances{60, 23, 11, 5, 1};
    static constexpr std::array<int, 5> GoldenCrateRarityChances{0, 0, 50, 35, 15};
    static constexpr std::array<int, 5> LocomotiveContainerRariryChances{52, 25, 13, 8, 2};
    static constexpr std::array<int, 5> GoldenContainerRarityChances{0, 0, 45, 35, 20};
    // Gems of each pack: 0 the video reward, 1..3 the store's packs.
    static constexpr std::array<int, 4> GemAmounts{50, 500, 1200, 3000};
    // Gem prices of the premium crate (offer 1) and the premium container (offer 3).
    static constexpr int GoldenCratePrice = 50;
    static constexpr int GoldenContainerPrice = 100;
    // How long a boost waits after its start, and the video reward after it was claimed.
    static constexpr Engine::TimeSpan BoostCooldown = Engine::TimeSpan(1, 30, 0);
    static constexpr Engine::TimeSpan VideoRewardWait = Engine::TimeSpan(1, 30, 0);
    // A save this far ahead of now is waited for (a clock set back a little); one further ahead came
    // from a clock set far forward, and the run restarts its clock at now.
    static constexpr Engine::TimeSpan FutureSaveTolerance = Engine::TimeSpan(24, 0, 0);

    // Loads the saved warehouse, or starts a new one. The train model must exist already.
    explicit WarehouseModel(GameModelContext& modelContext);

    // The persistent state, for tools and tests.
    const Game::Model::WarehouseData& WarehouseData() const { return _warehouseData; }
    Game::Model::WarehouseData& WarehouseData() { return _warehouseData; }

    const std::array<double, 6>& CargoAmounts() const { return _warehouseData.CargoAmounts; }
    double CurrentDurability() const { return _warehouseData.CurrentDurability; }
    void SetCurrentDurability(double durability) { _warehouseData.CurrentDurability = durability; }
    double CurrentDistance() const { return _warehouseData.CurrentDistance; }
    void SetCurrentDistance(double distance) { _warehouseData.CurrentDistance = distance; }
    Engine::DateTime LastSimulatedSecond() const { return _warehouseData.LastSimulatedSecond; }
    void SetLastSimulatedSecond(Engine::DateTime instant) { _warehouseData.LastSimulatedSecond = instant; }
    const std::vector<ItemPtr>& Locomotives() const { return _warehouseData.Locomotives; }
    const std::vector<ItemPtr>& Wagons() const { return _warehouseData.Wagons; }
    const std::vector<ArticleVO>& NextLocomotivePrice() const { return _warehouseData.NextLocomotivePrice; }
    const std::vector<ArticleVO>& NextWagonPrice() const { return _warehouseData.NextWagonPrice; }
    Engine::DateTime NextVideoRewardTime() const { return _warehouseData.NextVideoRewardTime; }
    bool ConfirmGemPayments() const { return _warehouseData.ConfirmGemPayments; }
    void SetConfirmGemPayments(bool value) { _warehouseData.ConfirmGemPayments = value; }
    bool MusicEnabled() const { return _warehouseData.MusicEnabled; }
    void SetMusicEnabled(bool value) { _warehouseData.MusicEnabled = value; }
    bool SoundEnabled() const { return _warehouseData.SoundEnabled; }
    void SetSoundEnabled(bool value) { _warehouseData.SoundEnabled = value; }
    // True only when this run of the game started the warehouse with Init().
    bool IsNewGame() const { return _isNewGame; }

    double GetCargoAmount(CargoType cargoType) const;
    // Whether the stock covers every article (an empty price: true).
    bool HasEnoughArticles(std::span<const ArticleVO> articles) const;
    // No check: callers test HasEnoughArticles first.
    void RemoveArticle(CargoType cargoType, double amount);
    void RemoveArticles(std::span<const ArticleVO> articles);

    // Spare stock: added items join their list in score order; removal is by identity.
    void AddLocomotive(ItemPtr locomotive);
    void AddWagon(ItemPtr wagon);
    void RemoveLocomotive(const ItemPtr& locomotive);
    void RemoveWagon(const ItemPtr& wagon);

    // Full durability.
    void Repair();
    // A new run at this level: simulated from now, full durability, distance 0, new offer prices.
    void Reset();

    // The entry of that boost, created (never run, available at once) when missing. The reference stays
    // valid until the next entry is created.
    BoostData& GetBoostData(BoostType type);
    // These queries create no entry: a missing one answers as a new entry would.
    bool IsBoostActive(BoostType type, Engine::DateTime t) const;
    bool IsAnyBoostActive(Engine::DateTime t) const;
    // Starts a boost unless it runs or cools down; RepairCrew also repairs the train.
    void ActivateBoost(BoostType type);
    // Boost time left at the last simulated instant.
    Engine::TimeSpan RemainingCargoBoostTime() const;
    Engine::TimeSpan RemainingSpeedBoostTime() const;
    Engine::TimeSpan RemainingDurabilityBoostTime() const;

    // Running time left before the train breaks down, counting a running RepairCrew boost; never negative.
    // TimeSpan::MaxValue() ("never") for a train that loses no durability.
    Engine::TimeSpan RemainingTimeInSeconds() const;
    // Running time left before the power-up distance is reached, counting a running Navigator boost;
    // TimeSpan::MaxValue() ("never") for a train that does not move.
    Engine::TimeSpan GetTimeToLevelUp() const;

    // Advances the run from the last simulated instant to now; once per frame. Allocates nothing.
    void Simulate();
    // Whether at least one step has passed since the last simulated instant (never before the first run).
    bool ShouldSimulate() const;
    // One second of running at instant t, with the boosts active at t.
    void SimulateSecond(Engine::DateTime t);
    // `seconds` of running without boosts in one step; nothing is earned after the breakdown.
    void SimulateInterpolated(int64_t seconds);

    // Offers 0 (wagon crate), 1 (premium crate), 2 (locomotive container), 3 (premium container).
    // Nothing, after an error, for another id.
    std::optional<std::vector<ArticleVO>> GetPackPrice(int id) const;
    // The new item, kept among the spare stock; null when the stock does not cover the price or the
    // item could not be made (nothing is charged then).
    ItemPtr BuyPack(int id);
    void GenerateWagonPrice();
    void GenerateLocoPrice();
    void GeneratePackPrices();
    // Credits the gems of a pack; the video reward (id 0) then waits 1.5 hours.
    void AddGemPack(int id);

    // The new-game warehouse.
    void Init();
    // Replaces the warehouse by the saved one; false (state unchanged) when there is none or it is
    // unreadable. Values out of range are brought into it, and a save from more than a day ahead
    // continues from now.
    bool LoadModel();
    void SaveModel();

private:
    const BoostData* FindBoostData(BoostType type) const;
    Engine::TimeSpan RemainingBoostTime(BoostType type) const;
    Engine::DateTime Now() const;
    void ComeBackFromTheFuture();

    Game::Model::WarehouseData _warehouseData;
    bool _isNewGame = false;
};

}  // namespace Game::Model
