/*
 * Works out the train's figures by adding the level's record, the locomotive's stats and the
 * upgrade tracks, and changes the train by moving stock, buying upgrades and levelling up. Stock
 * is exchanged with the warehouse model, and an item leaves one list before it enters the other.
 * The level's record is cached in _mainDefinition, so RestoreLevelRecord must run after Level or
 * the train data is replaced and before a figure or price is read. Construction either loads the
 * saved train or builds a new one.
 */
#include "model/train_model.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/core/random.h"
#include "engine/core/rounding.h"
#include "framework/log.h"
#include "model/game_model_context.h"
#include "model/i_model_analytics.h"
#include "model/warehouse_model.h"

namespace Game::Model {
namespace {

using Corvane::Common::Log;

// The only store the game is sold in; the analytics kits want the sign-in method named.
constexpr std::string_view kSignInMethod = "google_play";

constexpr int kMaterialCount = 5;
constexpr int kUpgradePriceMaterials = 2;
// Percent by which each material's amount may differ from the computed price, either way.
constexpr int kUpgradePriceScatter = 5;

// ResetUpgrades makes one track per entry. A type added here also needs a case in
// GetMaxUpgradeLevelForStat and GenerateUpgradePrice; without one its cap is 0 and its price is
// empty.
constexpr std::array<StatType, 3> kTrackTypes{StatType::Speed, StatType::Durability, StatType::CargoBonus};

// Relies on both enumerations listing the materials in the same order, with the cargo stats
// starting at 5: cargo type 2 gives stat 7. Renumbering just one of them breaks this and
// GetCargoType, which subtracts the same 5.
StatType CargoStatOf(CargoType cargoType) {
    return static_cast<StatType>(static_cast<int>(cargoType) + 5);
}

// Builds a one-stat item that carries just its asset id; Init resolves the models afterwards
// through RestoreReferencesInTrainData.
ItemPtr CommonItem(StatType statType, int value, int assetId) {
    return std::make_shared<Item>(RarityType::Common, std::vector<StatData>{StatData(statType, value)},
                                  assetId);
}

}  // namespace

TrainModel::TrainModel(GameModelContext& modelContext)
    : ModelBase(modelContext), _itemGenerator(modelContext.Definitions(), modelContext.Random()) {
    IModelAnalytics& analytics = modelContext.Analytics();
    // A train that cannot be loaded counts as a new player: sign-up and registration are logged
    // before the new train is built, and login follows in both cases.
    if (!LoadModel()) {
        analytics.LogKitSignUp(kSignInMethod);
        analytics.LogRegistration();
        Init();
    }
    analytics.LogKitLogin(kSignInMethod);
    analytics.LogLogin();
}

// Throws rather than returning a default, so a level without a record stops every figure and price
// that is read through here.
const MainDefinition& TrainModel::MainDefinitionRecord() const {
    if (_mainDefinition == nullptr) {
        throw std::logic_error(
            fmt::format("TrainModel: no record of \"main\" for level {}", _trainData.Level));
    }
    return *_mainDefinition;
}

// Counts a missing locomotive as 0, which leaves the level's own figures readable.
int TrainModel::Loco(StatType statType) const {
    return _trainData.Locomotive != nullptr ? _trainData.Locomotive->GetStatValue(statType) : 0;
}

// Also the limit on the number of wagons: AddWagon refuses to go beyond it and SetLocomotive sheds
// wagons down to it.
int TrainModel::Power() const {
    return MainDefinitionRecord().Power + Loco(StatType::Power);
}

int TrainModel::Speed() const {
    return MainDefinitionRecord().Speed + Loco(StatType::Speed) + GetUpgradeValue(StatType::Speed);
}

int TrainModel::Durability() const {
    return MainDefinitionRecord().Durability + Loco(StatType::Durability) +
           GetUpgradeValue(StatType::Durability);
}

int TrainModel::DurabilityLoss() const {
    return MainDefinitionRecord().DurabilityLoss + Loco(StatType::DurabilityLoss);
}

int TrainModel::NextLevelDistance() const {
    return MainDefinitionRecord().Distance;
}

int TrainModel::BasePower() const {
    return MainDefinitionRecord().Power;
}

// The Base figures leave the locomotive out but keep the upgrade track where the stat has one.
int TrainModel::BaseSpeed() const {
    return MainDefinitionRecord().Speed + GetUpgradeValue(StatType::Speed);
}

int TrainModel::BaseDurability() const {
    return MainDefinitionRecord().Durability + GetUpgradeValue(StatType::Durability);
}

int TrainModel::BaseDurabilityLoss() const {
    return MainDefinitionRecord().DurabilityLoss;
}

int TrainModel::BaseCargoBonus() const {
    return MainDefinitionRecord().Cargo + GetUpgradeValue(StatType::CargoBonus);
}

int TrainModel::BaseSpeedUpgrade() const {
    return MainDefinitionRecord().UpgradeSpeed;
}

int TrainModel::BaseDurabilityUpgrade() const {
    return MainDefinitionRecord().UpgradeDurability;
}

int TrainModel::BaseCargoUpgrade() const {
    return MainDefinitionRecord().UpgradeCargo;
}

const MainDefinition* TrainModel::NextMainDefinition() const {
    return _modelContext.Definitions().GetMainDefinition(_trainData.Level + 1);
}

// Difference between two level records, without locomotive or upgrades: 10 now and 13 at the next
// level gives 3. With no next level the increment is 0.
int TrainModel::PowerUpSpeedIncrement() const {
    const MainDefinition* next = NextMainDefinition();
    return next != nullptr ? next->Speed - MainDefinitionRecord().Speed : 0;
}

int TrainModel::PowerUpDurabilityIncrement() const {
    const MainDefinition* next = NextMainDefinition();
    return next != nullptr ? next->Durability - MainDefinitionRecord().Durability : 0;
}

int TrainModel::PowerUpDurabilityLossIncrement() const {
    const MainDefinition* next = NextMainDefinition();
    return next != nullptr ? next->DurabilityLoss - MainDefinitionRecord().DurabilityLoss : 0;
}

int TrainModel::PowerUpCargoIncrement() const {
    const MainDefinition* next = NextMainDefinition();
    return next != nullptr ? next->Cargo - MainDefinitionRecord().Cargo : 0;
}

int TrainModel::GetUpgradeValue(StatType statType) const {
    const UpgradeData* track = _trainData.GetUpgradeData(statType);
    return track != nullptr ? track->GetValue() : 0;
}

// With a level cargo of 20, a track value of 2, one matching wagon of 10 and a locomotive stat of
// 25, the result is 32 * 1.25 = 40. Rounding happens once, on the total.
int TrainModel::GetCargo(StatType statType) const {
    // The level's cargo and the cargo track count for every material, whatever the wagons carry.
    int base = MainDefinitionRecord().Cargo + GetUpgradeValue(StatType::CargoBonus);
    for (const ItemPtr& wagon : _trainData.Wagons) {
        base += wagon->GetStatValue(statType);
    }
    // The locomotive's cargo stat is a percentage on top.
    const float bonus = static_cast<float>(Loco(statType));
    return Engine::RoundToInt(static_cast<float>(base) * (1.0f + bonus / 100.0f));
}

int TrainModel::GetCargo(CargoType cargoType) const {
    return GetCargo(CargoStatOf(cargoType));
}

// Inverse of CargoStatOf with no range check: just stats 5 to 9 map to one of the five materials.
CargoType TrainModel::GetCargoType(StatType statType) {
    return static_cast<CargoType>(static_cast<int>(statType) - 5);
}

void TrainModel::AddWagon(ItemPtr wagon) {
    if (wagon == nullptr) {
        throw std::invalid_argument("TrainModel::AddWagon: null wagon");
    }
    // A full train or a wagon already in service is ignored silently. With Power 3 and three
    // wagons, the fourth changes nothing and stays in the warehouse.
    if (static_cast<int>(_trainData.Wagons.size()) >= Power() || IsInService(wagon)) {
        return;
    }
    // The by-value pointer keeps the item alive between leaving the warehouse and joining the
    // train.
    _modelContext.WarehouseModel().RemoveWagon(wagon);
    _trainData.Wagons.push_back(wagon);
}

void TrainModel::SwapWagon(int index, ItemPtr wagon) {
    if (wagon == nullptr) {
        throw std::invalid_argument("TrainModel::SwapWagon: null wagon");
    }
    // Power is not checked because a swap leaves the number of wagons unchanged.
    if (index < 0 || index >= static_cast<int>(_trainData.Wagons.size()) || IsInService(wagon)) {
        return;
    }
    Game::Model::WarehouseModel& warehouse = _modelContext.WarehouseModel();
    warehouse.RemoveWagon(wagon);
    // The old wagon must be moved out before its slot is overwritten, or the train's pointer to it
    // would be lost and it could not go back to the warehouse.
    ItemPtr replaced = std::move(_trainData.Wagons[static_cast<std::size_t>(index)]);
    _trainData.Wagons[static_cast<std::size_t>(index)] = wagon;
    warehouse.AddWagon(std::move(replaced));
}

void TrainModel::SetLocomotive(ItemPtr locomotive) {
    if (locomotive == nullptr) {
        throw std::invalid_argument("TrainModel::SetLocomotive: null locomotive");
    }
    // An item belongs to one list at a time: the one in service is not traded for itself.
    if (locomotive == _trainData.Locomotive) {
        return;
    }
    Game::Model::WarehouseModel& warehouse = _modelContext.WarehouseModel();
    // Taken before the exchange, while Durability() still counts the old locomotive. At 50 of 100,
    // a new maximum of 200 later gives 100.
    const double ratio = warehouse.CurrentDurability() / static_cast<double>(Durability());

    warehouse.RemoveLocomotive(locomotive);
    ItemPtr previous = std::exchange(_trainData.Locomotive, locomotive);
    // Power() already counts the new locomotive here. If it is 3 with five wagons, the last two go
    // to the warehouse, rearmost first, and the order of the others is kept.
    while (!_trainData.Wagons.empty() && Power() < static_cast<int>(_trainData.Wagons.size())) {
        ItemPtr last = std::move(_trainData.Wagons.back());
        _trainData.Wagons.pop_back();
        warehouse.AddWagon(std::move(last));
    }
    if (previous != nullptr) {
        warehouse.AddLocomotive(std::move(previous));
    }
    warehouse.SetCurrentDurability(ratio * static_cast<double>(Durability()));
}

bool TrainModel::IsInService(const ItemPtr& wagon) const {
    return std::find(_trainData.Wagons.begin(), _trainData.Wagons.end(), wagon) != _trainData.Wagons.end();
}

bool TrainModel::CanUpgrade(StatType statType) const {
    const std::vector<ArticleVO>* price = GetUpgradePrice(statType);
    return price != nullptr && _modelContext.WarehouseModel().HasEnoughArticles(*price);
}

bool TrainModel::IsMaxUpgradeLevel(StatType statType) const {
    if (statType == StatType::Power) {
        // Power has no track of its own, so its limit is the highest level in the main table. An
        // unknown highest level counts as reached.
        const std::optional<int> maxLevel = _modelContext.Definitions().GetMaxLevel();
        return !maxLevel || _trainData.Level >= *maxLevel;
    }
    const UpgradeData* track = _trainData.GetUpgradeData(statType);
    if (track == nullptr) {
        Log::Error(fmt::format("Missing upgrade data for statType={}!", ToString(statType)));
        // Reporting the maximum makes Upgrade stop before it would use the missing track.
        return true;
    }
    return track->UpgradeLevel >= GetMaxUpgradeLevelForStat(statType);
}

int TrainModel::GetMaxUpgradeLevelForStat(StatType statType) const {
    switch (statType) {
        case StatType::Speed:
            return MainDefinitionRecord().UpgradeSpeedCount;
        case StatType::Durability:
            return MainDefinitionRecord().UpgradeDurabilityCount;
        case StatType::CargoBonus:
            return MainDefinitionRecord().UpgradeCargoCount;
        default:
            return 0;
    }
}

// The pointer refers to the price stored in the track, so it shows the new price after an upgrade
// and dangles after ResetUpgrades clears the tracks.
const std::vector<ArticleVO>* TrainModel::GetUpgradePrice(StatType statType) const {
    const UpgradeData* track = _trainData.GetUpgradeData(statType);
    if (track == nullptr) {
        Log::Error(fmt::format("Missing upgrade data for statType={}!", ToString(statType)));
        return nullptr;
    }
    return &track->NextUpgradePrice;
}

void TrainModel::Upgrade(StatType statType) {
    if (IsMaxUpgradeLevel(statType) || !CanUpgrade(statType)) {
        return;
    }
    Game::Model::WarehouseModel& warehouse = _modelContext.WarehouseModel();
    // Not null here: for a missing track, either IsMaxUpgradeLevel returned true or, for Power,
    // CanUpgrade found no price.
    UpgradeData& track = *_trainData.GetUpgradeData(statType);
    // Payment uses the stored price, so it has to come before NextUpgradePrice is replaced below.
    warehouse.RemoveArticles(track.NextUpgradePrice);

    // A bigger maximum keeps the train at the same fraction of its durability.
    const bool keepsRatio = statType == StatType::Durability;
    // Read before UpgradeLevel changes, because Durability() includes this track's value.
    const double ratio = keepsRatio ? warehouse.CurrentDurability() / static_cast<double>(Durability()) : 0.0;

    track.UpgradeLevel += 1;
    // The price is drawn once and stored, so it stays the same until the next purchase. After the
    // step from 0 to 1 it is generated for level 1, as ResetUpgrades used level 0 for the first
    // one.
    track.NextUpgradePrice =
        GenerateUpgradePrice(statType, track.UpgradeLevel).value_or(std::vector<ArticleVO>{});

    if (keepsRatio) {
        warehouse.SetCurrentDurability(ratio * static_cast<double>(Durability()));
    }
}

std::optional<std::vector<ArticleVO>> TrainModel::GenerateUpgradePrice(StatType statType,
                                                                       int upgradeLevel) const {
    float growth = 0.0f;
    int basePrice = 0;
    switch (statType) {
        case StatType::Speed:
            growth = 1.02f;
            basePrice = MainDefinitionRecord().UpgradeSpeedPrice;
            break;
        case StatType::Durability:
            growth = 1.013f;
            basePrice = MainDefinitionRecord().UpgradeDurabilityPrice;
            break;
        case StatType::CargoBonus:
            growth = 1.01f;
            basePrice = MainDefinitionRecord().UpgradeCargoPrice;
            break;
        default:
            Log::Error(fmt::format("Wrong stat type in GetUpgradePrice {}", ToString(statType)));
            return std::nullopt;
    }
    // Compound growth on the level's base price: Speed with a base of 100 at upgrade level 10
    // gives 100 * 1.02^10, about 121.9, rounded to 122 before the scatter.
    const float amount = std::pow(growth, static_cast<float>(upgradeLevel)) * static_cast<float>(basePrice);
    return GetRandomUniquePrice(_modelContext.Random(), Engine::RoundToInt(amount), kUpgradePriceMaterials,
                                kUpgradePriceScatter);
}

// Gives every material its own scattered amount, then deletes random entries until priceCount
// remain. No material can therefore appear twice, and those left keep their material order. An
// amount of 0 yields an empty price without drawing from random.
std::vector<ArticleVO> TrainModel::GetRandomUniquePrice(Engine::Random& random, int amount, int priceCount,
                                                        int scatterPercentage) {
    if (amount == 0) {
        Log::Warning("Amount is 0 in upgrade price!");
        return {};
    }
    if (priceCount < 0) {
        throw std::invalid_argument("TrainModel::GetRandomUniquePrice: negative priceCount");
    }
    if (priceCount > kMaterialCount) {
        Log::Error("Max priceCount is 5!");
        priceCount = kMaterialCount;
    }
    std::vector<ArticleVO> price;
    price.reserve(kMaterialCount);
    for (int material = 0; material < kMaterialCount; ++material) {
        price.emplace_back(static_cast<CargoType>(material),
                           GetAmountScattered(random, amount, scatterPercentage));
    }
    for (int removals = kMaterialCount - priceCount; removals > 0; --removals) {
        const int index = random.Range(0, static_cast<int>(price.size()));
        price.erase(price.begin() + index);
    }
    return price;
}

int TrainModel::GetAmountScattered(Engine::Random& random, int amount, int scatter) {
    if (scatter == 0) {
        return amount;
    }
    // For 122 at 5 percent the spread is 6.1, rounded to 6, so the draw is Range(116, 128). An
    // amount of 8 gives 0.4, rounded to 0, and is returned unchanged without a draw.
    const int spread = Engine::RoundToInt(static_cast<float>(scatter) / 100.0f * static_cast<float>(amount));
    if (spread < 1) {
        return amount;
    }
    return random.Range(amount - spread, amount + spread);
}

void TrainModel::LevelUp() {
    const int nextLevel = _trainData.Level + 1;
    // Checked before anything is changed, so at the last level the train and the warehouse stay as
    // they were.
    if (_modelContext.Definitions().GetMainDefinition(nextLevel) == nullptr) {
        Log::Error(fmt::format("Can't level up! No main definition for level {}!", nextLevel));
        return;
    }
    _trainData.Level = nextLevel;
    // The new record must be in place before ResetUpgrades, which takes its base prices from it.
    // The bought upgrades are dropped, while locomotive and wagons stay.
    RestoreLevelRecord();
    ResetUpgrades();
    _modelContext.WarehouseModel().Reset();
}

void TrainModel::Init() {
    _trainData = Game::Model::TrainData{};
    _trainData.Level = 1;
    _trainData.Locomotive = CommonItem(StatType::Power, 1, 14);
    _trainData.Wagons = {
        CommonItem(StatType::CargoWood, 10, 44),  CommonItem(StatType::CargoCoal, 10, 30),
        CommonItem(StatType::CargoSteel, 10, 15), CommonItem(StatType::CargoOil, 10, 16),
        CommonItem(StatType::CargoGoods, 10, 8),
    };
    // Prices need the level's record, so this precedes ResetUpgrades; with no record for level 1
    // the first price would throw.
    RestoreLevelRecord();
    ResetUpgrades();
    SavedGame::RestoreReferencesInTrainData(_trainData, _modelContext.Definitions(), _modelContext.Random());
}

void TrainModel::ResetUpgrades() {
    _trainData.Upgrades.clear();
    for (StatType type : kTrackTypes) {
        UpgradeData track(type, _mainDefinition);
        track.NextUpgradePrice = GenerateUpgradePrice(type, 0).value_or(std::vector<ArticleVO>{});
        _trainData.Upgrades.push_back(std::move(track));
    }
}

bool TrainModel::LoadModel() {
    std::optional<Game::Model::TrainData> loaded = SavedGame::LoadTrain(
        _modelContext.Prefs(), _modelContext.Definitions(), _modelContext.Clock(), _modelContext.Random());
    if (!loaded) {
        return false;
    }
    _trainData = std::move(*loaded);
    // Wagons beyond what the locomotive pulls are held aside until TakeUnfittedWagons collects
    // them; SaveModel does not write them.
    _unfittedWagons = SavedGame::BringTrainIntoRange(_trainData, _modelContext.Definitions());
    RestoreLevelRecord();
    return true;
}

// Hands the wagons over once; a second call returns an empty list, so they cannot be added to the
// warehouse twice.
std::vector<ItemPtr> TrainModel::TakeUnfittedWagons() {
    return std::exchange(_unfittedWagons, {});
}

void TrainModel::SaveModel() const {
    SavedGame::SaveTrain(_modelContext.Prefs(), _trainData);
}

// Every track holds its own pointer to the level's record, so the tracks must be updated together
// with the cached one.
void TrainModel::RestoreLevelRecord() {
    _mainDefinition = _modelContext.Definitions().GetMainDefinition(_trainData.Level);
    for (UpgradeData& track : _trainData.Upgrades) {
        track.SetMainDefinition(_mainDefinition);
    }
}

}  // namespace Game::Model
