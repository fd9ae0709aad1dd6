// The saved game: the train and the warehouse as two JSON documents in the player's preference store,
// and the repair that re-attaches every loaded item to its model record.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/item.h"
#include "model/train_data.h"
#include "model/warehouse_data.h"

namespace Engine {
class IClock;
class PlayerPrefs;
class Random;
}  // namespace Engine

namespace Game::Model {
class Definitions;
}  // namespace Game::Model

namespace Game::Model::SavedGame {

inline constexpr const char* PREFS_TRAIN_MODEL_KEY = "TRAIN_MODEL";
inline constexpr const char* PREFS_WAREHOUSE_MODEL_KEY = "WAREHOUSE_MODEL";

// The train kept under "TRAIN_MODEL", repaired; nothing when there is none (or only an empty text) or
// when it cannot be read or repaired (this includes a level that the main table does not have). An unreadable
// text is first copied to BrokenKey() in the store, so that the new game's next save does not destroy the
// player's only copy; the copy reaches the file with the store's next Save().
std::optional<TrainData> LoadTrain(Engine::PlayerPrefs& prefs, const Definitions& definitions,
                                   const Engine::IClock& clock, Engine::Random& random);
void SaveTrain(Engine::PlayerPrefs& prefs, const TrainData& train);

// The same for the warehouse under "WAREHOUSE_MODEL"; the repair is WarehouseData::Deserialize.
std::optional<WarehouseData> LoadWarehouse(Engine::PlayerPrefs& prefs, const Definitions& definitions,
                                           const Engine::IClock& clock, Engine::Random& random);
// Copies the date-times into their tick fields (Serialize) before writing.
void SaveWarehouse(Engine::PlayerPrefs& prefs, WarehouseData& warehouse);

// Resolves the models of the train's locomotive and wagons (also run on a new game's train). Throws
// std::invalid_argument when the train cannot be repaired: no locomotive, a locomotive without Power,
// a wagon without stats.
void RestoreReferencesInTrainData(TrainData& train, const Definitions& definitions, Engine::Random& random);
// One item's model by its AssetId. A model no longer in the catalogue is replaced by one drawn from
// `random` that fits (a locomotive's Power, a wagon's first cargo stat) and AssetId becomes that model's id.
// Throws std::invalid_argument for a missing item, a locomotive without Power, a wagon without stats, or a
// wagon whose model is gone and whose first stat names no material.
void RestoreLocomotiveReference(const ItemPtr& locomotive, const Definitions& definitions,
                                Engine::Random& random);
void RestoreWagonReference(const ItemPtr& wagon, const Definitions& definitions, Engine::Random& random);

// Brings values that no play can produce into their valid range, with one warning per document that
// names the fields changed; valid values are never touched. The train: stats not below 0 (but
// DurabilityLoss, which may be), and no more wagons in service than the locomotive pulls; the wagons
// beyond that are returned, for the warehouse. Run after the repair.
std::vector<ItemPtr> BringTrainIntoRange(TrainData& train, const Definitions& definitions);
// The warehouse: stock and distance finite and at least 0, durability within [0, maxDurability] (the
// last second's wear may leave it up to `lossPerSecond` below 0), spare stock's stats as for the train.
void BringWarehouseIntoRange(WarehouseData& warehouse, double maxDurability, double lossPerSecond);

// "<key>.broken.<ticks>": where an unreadable document is kept, stamped with the UTC time it was found.
std::string BrokenKey(std::string_view key, const Engine::IClock& clock);

// The document texts. Writing throws std::invalid_argument for a null item (a programming error; the
// store keeps its previous document). A double that JSON cannot hold (NaN, infinity) is written as 0
// with an error in the log, so that the document stays readable.
std::string TrainDataToJson(const TrainData& train);
// Writes the tick fields as they are: run WarehouseData::Serialize() first.
std::string WarehouseDataToJson(const WarehouseData& warehouse);

// Read a document without repairing it. Members that are absent keep the defaults of a new record;
// unknown members are ignored. Throws (nlohmann::json::exception or std::invalid_argument, naming the
// member) for text that is not JSON, a member of the wrong JSON type, a number that is not an integer
// where one is needed or is out of its range, an enumeration value outside the enumeration, or
// CargoAmounts that are not 6 numbers. A null Locomotive reads as none (the repair then fails).
TrainData TrainDataFromJson(std::string_view text);
WarehouseData WarehouseDataFromJson(std::string_view text);

}  // namespace Game::Model::SavedGame
