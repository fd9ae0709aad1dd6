// The player's train: level, locomotive, wagons and the three upgrade tracks, and every stat derived from
// them and the level's record of "main". Also owns the upgrade prices, the power-up and the exchange of
// rolling stock with the warehouse.
#pragma once

#include <optional>
#include <vector>

#include "definitions/enums.h"
#include "definitions/main_definition.h"
#include "model/article_vo.h"
#include "model/item.h"
#include "model/item_generator.h"
#include "model/model_base.h"
#include "model/saved_game.h"
#include "model/train_data.h"

namespace Engine {
class Random;
}

namespace Game::Model {

class TrainModel final : public ModelBase {
public:
    static constexpr const char* PREFS_TRAIN_MODEL_KEY = SavedGame::PREFS_TRAIN_MODEL_KEY;

    // Loads the saved train; without one, reports a first start to analytics and starts a new train.
    // Reports a login in every case. The context's definitions must exist already.
    explicit TrainModel(GameModelContext& modelContext);

    // The persistent state; a tool or test that edits it directly keeps the level records itself.
    const Game::Model::TrainData& TrainData() const { return _trainData; }
    Game::Model::TrainData& TrainData() { return _trainData; }
    // The current level's record of "main".
    const MainDefinition& MainDefinitionRecord() const;

    int Level() const { return _trainData.Level; }
    const ItemPtr& Locomotive() const { return _trainData.Locomotive; }
    const std::vector<ItemPtr>& Wagons() const { return _trainData.Wagons; }

    // Wagons the train can pull.
    int Power() const;
    int Speed() const;
    int Durability() const;
    // Durability lost per minute of running.
    int DurabilityLoss() const;
    int NextLevelDistance() const;
    // The train's stats without the locomotive's.
    int BasePower() const;
    int BaseSpeed() const;
    int BaseDurability() const;
    int BaseDurabilityLoss() const;
    int BaseCargoBonus() const;
    // What one more upgrade of a track adds.
    int BaseSpeedUpgrade() const;
    int BaseDurabilityUpgrade() const;
    int BaseCargoUpgrade() const;

    // The next level's record; null at the highest level.
    const MainDefinition* NextMainDefinition() const;
    // What the power-up adds to the level's base stats; 0 at the highest level.
    int PowerUpSpeedIncrement() const;
    int PowerUpDurabilityIncrement() const;
    int PowerUpDurabilityLossIncrement() const;
    int PowerUpCargoIncrement() const;

    const Game::Model::ItemGenerator& ItemGenerator() const { return _itemGenerator; }

    // What the track of that type adds now; 0 without such a track.
    int GetUpgradeValue(StatType statType) const;
    // Cargo per minute of one material, named by its cargo stat (CargoWood..CargoGoods).
    int GetCargo(StatType statType) const;
    int GetCargo(CargoType cargoType) const;
    static CargoType GetCargoType(StatType statType);

    // Puts a spare wagon at the end of the train when the train's power leaves room; else nothing.
    // Items already in service are never put in a second time, by any of the three.
    void AddWagon(ItemPtr wagon);
    // Replaces the wagon at `index` by a spare wagon and gives the replaced one to the warehouse; an index
    // outside the train does nothing.
    void SwapWagon(int index, ItemPtr wagon);
    // Puts a spare locomotive in service, the old one and any wagons it can no longer pull (the last ones
    // first) go to the warehouse; the train keeps the same fraction of its durability.
    void SetLocomotive(ItemPtr locomotive);

    bool CanUpgrade(StatType statType) const;
    // For Power: whether the train is at the highest level. For a track: whether it is at this level's
    // maximum (true, after an error, when the train has no such track).
    bool IsMaxUpgradeLevel(StatType statType) const;
    int GetMaxUpgradeLevelForStat(StatType statType) const;
    // The track's next price; null, after an error, when the train has no such track.
    const std::vector<ArticleVO>* GetUpgradePrice(StatType statType) const;
    // Buys one upgrade when the track is below its maximum and the warehouse covers the price.
    void Upgrade(StatType statType);

    // A price for an upgrade bought at `upgradeLevel` (0 for the first), over two random materials;
    // nothing, after an error, for a stat that is not a track.
    std::optional<std::vector<ArticleVO>> GenerateUpgradePrice(StatType statType, int upgradeLevel) const;
    // priceCount different materials (at most 5; in material order), each scattered around `amount` by
    // up to scatterPercentage percent, drawn from `random`. Empty, after a warning, for an amount of 0.
    static std::vector<ArticleVO> GetRandomUniquePrice(Engine::Random& random, int amount, int priceCount,
                                                       int scatterPercentage);
    // A uniform integer in amount − s .. amount + s − 1 with s = round(scatter % of amount); the amount
    // itself when s is 0.
    static int GetAmountScattered(Engine::Random& random, int amount, int scatter);

    // The power-up: next level, fresh tracks priced for it, and a new run in the warehouse. Callers check
    // the distance and the highest level first; without a record for the next level it logs and does
    // nothing.
    void LevelUp();
    // The new-game train.
    void Init();
    // Fresh level-0 tracks for Speed, Durability and CargoBonus, priced from the current level.
    void ResetUpgrades();

    // Replaces the train by the saved one; false (state unchanged) when there is none or it is unreadable.
    bool LoadModel();
    void SaveModel() const;
    // Wagons a loaded save had in service beyond what the locomotive pulls; the warehouse takes them
    // when it is made, so that none is lost.
    std::vector<ItemPtr> TakeUnfittedWagons();

private:
    // Re-attaches the current level's record to the model and every track.
    void RestoreLevelRecord();
    bool IsInService(const ItemPtr& wagon) const;
    int Loco(StatType statType) const;

    Game::Model::TrainData _trainData;
    const MainDefinition* _mainDefinition = nullptr;  // owned by the definitions
    Game::Model::ItemGenerator _itemGenerator;
    std::vector<ItemPtr> _unfittedWagons;
};

}  // namespace Game::Model
