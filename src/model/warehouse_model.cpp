/*
 * Runs the player's stock and the current trip: it turns elapsed clock time into wear, distance
 * and materials, sells packs and handles timed boosts. The train model supplies the rates and must
 * exist first, since loading, starting anew and simulating all read it. Simulate carries
 * LastSimulatedSecond towards the present, one step at a time while a boost is active and in a
 * single jump otherwise. Purchases check the stock, roll the item, and only then pay. Train stats
 * are read afresh at each use, so a changed train affects the time not yet simulated.
 */
#include "model/warehouse_model.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/rounding.h"
#include "framework/log.h"
#include "model/game_model_context.h"
#include "model/train_model.h"

namespace Game::Model {
namespace {

using Corvane::Common::Log;

// Covers the first five entries of CargoAmounts, the ones a running train earns; gems sit at index
// 5 and are left out of the simulation loops.
constexpr int kMaterialCount = 5;
constexpr int kPackPriceMaterials = 2;
constexpr int kPackPriceScatter = 5;
// Length of one simulation step. Dividing a second's ticks by UpdateInterval makes that constant a
// number of steps per second.
constexpr Engine::TimeSpan kStep(Engine::TimeSpan::TicksPerSecond / WarehouseModel::UpdateInterval);
constexpr std::array<BoostType, 3> kBoostTypes{BoostType::CargoCrew, BoostType::RepairCrew,
                                               BoostType::Navigator};

ItemPtr CommonItem(StatType statType, int value, int assetId) {
    return std::make_shared<Item>(RarityType::Common, std::vector<StatData>{StatData(statType, value)},
                                  assetId);
}

// Compares pointers, so another item with equal stats stays in the list. An item that is not there
// changes nothing.
void RemoveByIdentity(std::vector<ItemPtr>& items, const ItemPtr& item) {
    const auto found = std::find(items.begin(), items.end(), item);
    if (found != items.end()) {
        items.erase(found);
    }
}

// The seconds of running left before a breakdown, rounded, but never more than `seconds`. Long runs
// are compared before rounding so that no count leaves the range of an int.
int64_t SecondsBeforeBreakdown(double durability, float lossPerSecond, int64_t seconds) {
    if (durability <= 0.0 || seconds <= 0) {
        return 0;
    }
    // Written as a negation so that NaN also counts as no wear; without wear the train runs the
    // whole span.
    if (!(lossPerSecond > 0.0f)) {
        return seconds;
    }
    // With durability 100 and a loss of 0.5 per second, 200 seconds are left; a span of 60 is then
    // returned whole, while a span of 3600 is cut to 200.
    const float left = static_cast<float>(durability / static_cast<double>(lossPerSecond));
    if (left >= static_cast<float>(seconds)) {
        return seconds;
    }
    // From 2^23 on every float is a whole number already.
    const int64_t rounded = left < 8388608.0f ? Engine::RoundToInt(left) : static_cast<int64_t>(left);
    // Less than half a second of wear left rounds to none, which would leave a train with durability
    // neither broken down nor earning for ever; the per-second rule runs that last second in full.
    return std::clamp<int64_t>(rounded, 1, seconds);
}

// A rate of 0 never reaches its goal: the estimate is "never" rather than an overflow.
Engine::TimeSpan SecondsOrNever(double seconds) {
    return std::isfinite(seconds) ? Engine::TimeSpan::FromSeconds(seconds) : Engine::TimeSpan::MaxValue();
}

}  // namespace

WarehouseModel::WarehouseModel(GameModelContext& modelContext) : ModelBase(modelContext) {
    if (!LoadModel()) {
        Init();
    }
    // Wagons the loaded train could not pull join the spare stock here, whether the warehouse
    // itself was loaded or newly made. This has to follow both branches above, because each of
    // them replaces _warehouseData and would drop wagons added earlier.
    std::vector<ItemPtr> unfitted = _modelContext.TrainModel().TakeUnfittedWagons();
    if (!unfitted.empty()) {
        _warehouseData.Wagons.insert(_warehouseData.Wagons.end(), std::make_move_iterator(unfitted.begin()),
                                     std::make_move_iterator(unfitted.end()));
        _warehouseData.SortWagons();
    }
}

Engine::DateTime WarehouseModel::Now() const {
    return _modelContext.Clock().UtcNow();
}

double WarehouseModel::GetCargoAmount(CargoType cargoType) const {
    // A type outside the six stock entries makes at() throw instead of reading past the array.
    return _warehouseData.CargoAmounts.at(static_cast<std::size_t>(cargoType));
}

// Each article is compared with the stock on its own, so a price must name a material only once,
// as the generated prices do. An empty price counts as covered.
bool WarehouseModel::HasEnoughArticles(std::span<const ArticleVO> articles) const {
    return std::all_of(articles.begin(), articles.end(), [this](const ArticleVO& article) {
        return GetCargoAmount(article.Id) >= static_cast<double>(article.Amount);
    });
}

// The subtraction has no floor at zero; callers confirm the stock with HasEnoughArticles first, as
// BuyPack does.
void WarehouseModel::RemoveArticle(CargoType cargoType, double amount) {
    _warehouseData.CargoAmounts.at(static_cast<std::size_t>(cargoType)) -= amount;
}

void WarehouseModel::RemoveArticles(std::span<const ArticleVO> articles) {
    for (const ArticleVO& article : articles) {
        RemoveArticle(article.Id, article.Amount);
    }
}

void WarehouseModel::AddLocomotive(ItemPtr locomotive) {
    _warehouseData.Locomotives.push_back(std::move(locomotive));
    _warehouseData.SortLocos();
}

void WarehouseModel::AddWagon(ItemPtr wagon) {
    _warehouseData.Wagons.push_back(std::move(wagon));
    _warehouseData.SortWagons();
}

void WarehouseModel::RemoveLocomotive(const ItemPtr& locomotive) {
    RemoveByIdentity(_warehouseData.Locomotives, locomotive);
}

void WarehouseModel::RemoveWagon(const ItemPtr& wagon) {
    RemoveByIdentity(_warehouseData.Wagons, wagon);
}

void WarehouseModel::Repair() {
    _warehouseData.CurrentDurability = _modelContext.TrainModel().Durability();
}

// Starts a new run from the present, so time before the reset is never simulated. The train must
// already have its new level and stats, because the full durability and the pack prices are both
// taken from it.
void WarehouseModel::Reset() {
    _warehouseData.LastSimulatedSecond = Now();
    _warehouseData.CurrentDurability = _modelContext.TrainModel().Durability();
    _warehouseData.CurrentDistance = 0.0;
    GeneratePackPrices();
}

const BoostData* WarehouseModel::FindBoostData(BoostType type) const {
    for (const BoostData& boost : _warehouseData.Boosts) {
        if (boost.Type == type) {
            return &boost;
        }
    }
    return nullptr;
}

// Creates the record on first use, which keeps at most one per type. The reference points into the
// Boosts vector, so creating another boost can invalidate it.
BoostData& WarehouseModel::GetBoostData(BoostType type) {
    if (const BoostData* found = FindBoostData(type)) {
        return const_cast<BoostData&>(*found);
    }
    return _warehouseData.Boosts.emplace_back(type);
}

bool WarehouseModel::IsBoostActive(BoostType type, Engine::DateTime t) const {
    const BoostData* found = FindBoostData(type);
    // A type without a record is answered by a temporary default one, so that a mere query adds
    // nothing to the saved state.
    return found != nullptr ? found->IsActive(t) : BoostData(type).IsActive(t);
}

bool WarehouseModel::IsAnyBoostActive(Engine::DateTime t) const {
    return std::any_of(kBoostTypes.begin(), kBoostTypes.end(),
                       [&](BoostType type) { return IsBoostActive(type, t); });
}

void WarehouseModel::ActivateBoost(BoostType type) {
    const Engine::DateTime now = Now();
    BoostData& boost = GetBoostData(type);
    // A request while the boost is running or still cooling down is ignored, leaving both times as
    // they were.
    if (boost.IsActive(now) || now < boost.NextActivationTime) {
        return;
    }
    boost.ActivationTime = now;
    // The cooldown counts from the activation, not from the end of the boost.
    boost.NextActivationTime = now + BoostCooldown;
    if (type == BoostType::RepairCrew) {
        // The repair crew restores full durability at once, besides stopping wear while it is
        // active.
        Repair();
    }
}

Engine::TimeSpan WarehouseModel::RemainingBoostTime(BoostType type) const {
    const BoostData* found = FindBoostData(type);
    // Measured from the last simulated instant rather than the clock, so that the result fits the
    // durability and distance it is combined with in the estimates below.
    const Engine::DateTime at = _warehouseData.LastSimulatedSecond;
    return found != nullptr ? found->GetRemainingTime(at) : BoostData(type).GetRemainingTime(at);
}

Engine::TimeSpan WarehouseModel::RemainingCargoBoostTime() const {
    return RemainingBoostTime(BoostType::CargoCrew);
}

Engine::TimeSpan WarehouseModel::RemainingSpeedBoostTime() const {
    return RemainingBoostTime(BoostType::Navigator);
}

Engine::TimeSpan WarehouseModel::RemainingDurabilityBoostTime() const {
    return RemainingBoostTime(BoostType::RepairCrew);
}

Engine::TimeSpan WarehouseModel::RemainingTimeInSeconds() const {
    const float lossPerSecond = static_cast<float>(_modelContext.TrainModel().DurabilityLoss()) / 60.0f;
    // A train that ended its last second slightly below 0 has no running time left, not a negative one.
    if (_warehouseData.CurrentDurability <= 0.0) {
        return RemainingDurabilityBoostTime();
    }
    if (!(lossPerSecond > 0.0f)) {
        return Engine::TimeSpan::MaxValue();
    }
    // The repair crew's remaining time is added because the train does not wear during it.
    // Durability 120 at a loss of 30 per minute lasts 240 seconds; 60 seconds of crew time make it
    // 300.
    return SecondsOrNever(_warehouseData.CurrentDurability / static_cast<double>(lossPerSecond)) +
           RemainingDurabilityBoostTime();
}

// Estimates the time from speed alone, without asking whether the durability lasts that long. The
// remaining navigator time is counted at double speed, matching SimulateSecond, and the rest at
// normal speed. At 1 distance unit per second with 100 boosted seconds left, the boost covers 200:
// a rest of 150 takes 75 seconds, a rest of 500 takes 100 + 300 = 400.
Engine::TimeSpan WarehouseModel::GetTimeToLevelUp() const {
    const Game::Model::TrainModel& train = _modelContext.TrainModel();
    const double rest = static_cast<double>(train.NextLevelDistance()) - _warehouseData.CurrentDistance;
    if (rest <= 0.0) {
        return Engine::TimeSpan::Zero();
    }
    const double perSecond = static_cast<double>(static_cast<float>(train.Speed()) / 3600.0f);
    if (!(perSecond > 0.0)) {
        return Engine::TimeSpan::MaxValue();
    }
    const double boostSeconds = RemainingSpeedBoostTime().TotalSeconds();
    const double boostedDistance = 2.0 * perSecond * boostSeconds;
    if (rest < boostedDistance) {
        return Engine::TimeSpan::FromSeconds(rest / (2.0 * perSecond));
    }
    return SecondsOrNever(boostSeconds + (rest - boostedDistance) / perSecond);
}

bool WarehouseModel::ShouldSimulate() const {
    // The minimum date-time means that no run has been started yet; without this test the loop
    // would try to catch up from the beginning of the calendar.
    const Engine::DateTime last = _warehouseData.LastSimulatedSecond;
    // Compared as a difference: at the end of the calendar `last + kStep` saturates and would always pass.
    return last != Engine::DateTime::MinValue() && (Now() - last) >= kStep;
}

// Boosts change the rates and may end at any step, so boosted time is walked step by step, and the
// first instant without a boost lets the remainder be taken at once. If 3600 steps are due and a
// boost covers the first three, three are walked and 3597 are jumped.
void WarehouseModel::Simulate() {
    while (ShouldSimulate()) {
        const Engine::DateTime last = _warehouseData.LastSimulatedSecond;
        if (!IsAnyBoostActive(last)) {
            // Only whole steps are simulated; the rest of a step waits for the next frame, so that no
            // frame rate loses time.
            const int64_t steps = (Now() - last).Ticks() / kStep.Ticks();
            // The clock is read again for this count, so it may differ from the reading that let
            // the loop in.
            if (steps >= 1) {
                SimulateInterpolated(steps / UpdateInterval);
                // The clock advances even when the train stood still, so that a later repair does
                // not earn materials for the time it was broken down.
                _warehouseData.LastSimulatedSecond = last + Engine::TimeSpan(steps * kStep.Ticks());
            }
            return;
        }
        SimulateSecond(last);
        _warehouseData.LastSimulatedSecond = last + kStep;
    }
}

void WarehouseModel::SimulateSecond(Engine::DateTime t) {
    // A broken-down train neither moves nor earns, even with a boost active; it needs a repair
    // first.
    if (_warehouseData.CurrentDurability <= 0.0) {
        return;
    }
    const Game::Model::TrainModel& train = _modelContext.TrainModel();
    if (!IsBoostActive(BoostType::RepairCrew, t)) {
        // Wear is taken before the earnings and may push durability slightly below 0. That last
        // second still earns in full, which is why breakdown is tested with <= 0 elsewhere.
        _warehouseData.CurrentDurability -= static_cast<float>(train.DurabilityLoss()) / 60.0f;
    }
    const int speedFactor = IsBoostActive(BoostType::Navigator, t) ? 2 : 1;
    _warehouseData.CurrentDistance += static_cast<float>(train.Speed() * speedFactor) / 3600.0f;
    const int cargoFactor = IsBoostActive(BoostType::CargoCrew, t) ? 2 : 1;
    for (int material = 0; material < kMaterialCount; ++material) {
        const int perMinute = train.GetCargo(static_cast<CargoType>(material)) * cargoFactor;
        // Cargo rates are per minute: 90 per minute adds 1.5 each second, or 3 with the cargo
        // crew.
        _warehouseData.CargoAmounts[static_cast<std::size_t>(material)] +=
            static_cast<float>(perMinute) / 60.0f;
    }
}

// Applies the plain rates to many seconds at once, without boost factors, so it is meant only for
// a stretch where no boost is active.
void WarehouseModel::SimulateInterpolated(int64_t seconds) {
    const Game::Model::TrainModel& train = _modelContext.TrainModel();
    const float lossPerSecond = static_cast<float>(train.DurabilityLoss()) / 60.0f;
    // Earnings stop at the breakdown: with durability 10 and a loss of 60 per minute, an absence
    // of 3600 seconds counts as 10 running seconds.
    const int64_t running = std::max<int64_t>(
        0, SecondsBeforeBreakdown(_warehouseData.CurrentDurability, lossPerSecond, seconds));
    if (running == 0) {
        return;
    }
    const float span = static_cast<float>(running);
    // The running time is rounded, so durability can end a little off 0: 10.6 at a loss of 1 per
    // second runs 11 seconds and ends near -0.4.
    _warehouseData.CurrentDurability -= lossPerSecond * span;
    _warehouseData.CurrentDistance += static_cast<float>(train.Speed()) / 3600.0f * span;
    for (int material = 0; material < kMaterialCount; ++material) {
        const float perSecond = static_cast<float>(train.GetCargo(static_cast<CargoType>(material))) / 60.0f;
        _warehouseData.CargoAmounts[static_cast<std::size_t>(material)] += perSecond * span;
    }
}

// Packs 0 and 2 cost materials at a stored, rolled price, while 1 and 3 have fixed gem prices. An
// unknown id yields no price, which BuyPack treats as a refusal.
std::optional<std::vector<ArticleVO>> WarehouseModel::GetPackPrice(int id) const {
    switch (id) {
        case 0:
            return _warehouseData.NextWagonPrice;
        case 1:
            return std::vector<ArticleVO>{ArticleVO(CargoType::Gem, GoldenCratePrice)};
        case 2:
            return _warehouseData.NextLocomotivePrice;
        case 3:
            return std::vector<ArticleVO>{ArticleVO(CargoType::Gem, GoldenContainerPrice)};
        default:
            Log::Error(fmt::format("Wrong id! id={}", id));
            return std::nullopt;
    }
}

ItemPtr WarehouseModel::BuyPack(int id) {
    // This is a copy, so the player pays exactly the price that was checked, and the stored one
    // can be rolled anew afterwards.
    const std::optional<std::vector<ArticleVO>> price = GetPackPrice(id);
    if (!price || !HasEnoughArticles(*price)) {
        return nullptr;
    }
    const Game::Model::TrainModel& train = _modelContext.TrainModel();
    const ItemGenerator& generator = train.ItemGenerator();
    const int level = train.Level();
    const bool isWagon = id == 0 || id == 1;
    ItemPtr item;
    switch (id) {
        case 0:
            item = generator.GenerateWagon(level, WagonCrateRarityChances);
            break;
        case 1:
            item = generator.GenerateWagon(level, GoldenCrateRarityChances);
            break;
        case 2:
            item = generator.GenerateLocomotive(level, LocomotiveContainerRariryChances);
            break;
        // Only id 3 arrives here, since GetPackPrice has already turned away ids outside 0 to 3.
        default:
            item = generator.GenerateLocomotive(level, GoldenContainerRarityChances);
            break;
    }
    // Rolled before paying: a level without generator ranges must not take the player's materials.
    if (item == nullptr) {
        Log::Error(fmt::format("Can't buy pack! No item generated for id={}!", id));
        return nullptr;
    }
    RemoveArticles(*price);
    if (isWagon) {
        AddWagon(item);
    } else {
        AddLocomotive(item);
    }
    // A bought material pack gets a new price at once; gem packs need none, as their price is
    // constant.
    if (id == 0) {
        GenerateWagonPrice();
    } else if (id == 2) {
        GenerateLocoPrice();
    }
    return item;
}

void WarehouseModel::GenerateWagonPrice() {
    const int level = _modelContext.TrainModel().Level();
    const PriceDefinition* definition = _modelContext.Definitions().GetWagonPriceDefinition(level);
    // Without a record for the level the previous price stays in force.
    if (definition == nullptr) {
        Log::Error(fmt::format("Missing wagon price for level {}!", level));
        return;
    }
    _warehouseData.NextWagonPrice = TrainModel::GetRandomUniquePrice(
        _modelContext.Random(), definition->Price, kPackPriceMaterials, kPackPriceScatter);
}

void WarehouseModel::GenerateLocoPrice() {
    const int level = _modelContext.TrainModel().Level();
    const PriceDefinition* definition = _modelContext.Definitions().GetLocomotivePriceDefinition(level);
    if (definition == nullptr) {
        Log::Error(fmt::format("Missing locomotive price for level {}!", level));
        return;
    }
    _warehouseData.NextLocomotivePrice = TrainModel::GetRandomUniquePrice(
        _modelContext.Random(), definition->Price, kPackPriceMaterials, kPackPriceScatter);
}

void WarehouseModel::GeneratePackPrices() {
    GenerateWagonPrice();
    GenerateLocoPrice();
}

void WarehouseModel::AddGemPack(int id) {
    if (id < 0 || id >= static_cast<int>(GemAmounts.size())) {
        Log::Error(fmt::format("Wrong id! id={}", id));
        return;
    }
    _warehouseData.CargoAmounts[static_cast<std::size_t>(CargoType::Gem)] +=
        GemAmounts[static_cast<std::size_t>(id)];
    // Only pack 0 starts the wait for the next video reward; the other packs leave that time
    // alone.
    if (id == 0) {
        _warehouseData.NextVideoRewardTime = Now() + VideoRewardWait;
    }
}

void WarehouseModel::Init() {
    _warehouseData = Game::Model::WarehouseData{};
    // In CargoType order: 500 of each of the five materials, then 150 gems.
    _warehouseData.CargoAmounts = {500, 500, 500, 500, 500, 150};
    _warehouseData.Locomotives = {CommonItem(StatType::Power, 1, 21), CommonItem(StatType::Power, 1, 46)};
    _warehouseData.Wagons = {CommonItem(StatType::CargoCoal, 10, 24),
                             CommonItem(StatType::CargoSteel, 10, 14)};
    // Gives the starting items their model references and sorts them. It also rebuilds the
    // date-times from tick fields that are still 0, so it must come before Reset, which sets the
    // run's clock to now.
    _warehouseData.Deserialize(_modelContext.Definitions(), _modelContext.Random());
    Reset();
    _isNewGame = true;
}

bool WarehouseModel::LoadModel() {
    std::optional<Game::Model::WarehouseData> loaded = SavedGame::LoadWarehouse(
        _modelContext.Prefs(), _modelContext.Definitions(), _modelContext.Clock(), _modelContext.Random());
    if (!loaded) {
        return false;
    }
    _warehouseData = std::move(*loaded);
    const Game::Model::TrainModel& train = _modelContext.TrainModel();
    // The limits come from the loaded train, with its loss converted from per minute to per
    // second.
    SavedGame::BringWarehouseIntoRange(_warehouseData, train.Durability(),
                                       static_cast<double>(static_cast<float>(train.DurabilityLoss()) / 60.0f));
    ComeBackFromTheFuture();
    return true;
}

void WarehouseModel::ComeBackFromTheFuture() {
    const Engine::DateTime now = Now();
    const Engine::DateTime latest = now + FutureSaveTolerance;
    // A save slightly ahead of the clock is kept as it is: ShouldSimulate then sees a negative
    // difference and waits until the clock catches up.
    if (_warehouseData.LastSimulatedSecond <= latest) {
        return;
    }
    // A clock set far ahead, then back: waiting for the saved instant would freeze the run for as long.
    // The run's clock starts again at now; the time that never happened is not earned (or worn) twice.
    Log::Warning(fmt::format(
        "WarehouseData was saved at {}, more than a day after now ({}); the run goes on from now.",
        _warehouseData.LastSimulatedSecond.ToIso8601(), now.ToIso8601()));
    _warehouseData.LastSimulatedSecond = now;
    // Boosts and the video reward from that future would stay out of reach for as long: they are
    // available again.
    for (BoostData& boost : _warehouseData.Boosts) {
        // One time beyond the limit is enough to replace the whole record, because activation and
        // cooldown belong together.
        if (boost.ActivationTime > latest || boost.NextActivationTime > latest) {
            boost = BoostData(boost.Type);
        }
    }
    if (_warehouseData.NextVideoRewardTime > latest) {
        _warehouseData.NextVideoRewardTime = now;
    }
}

void WarehouseModel::SaveModel() {
    SavedGame::SaveWarehouse(_modelContext.Prefs(), _warehouseData);
}

}  // namespace Game::Model
