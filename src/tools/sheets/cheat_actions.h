// The developer's cheat actions on the running game's model, each with its exact effect, and the table
// of their names that the developer panel's buttons and the debug console's commands share.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Game::Model {
class IGameModelContext;
}

namespace Game::Tools {

// Equal chances for every rarity, Common first.
inline constexpr std::array<int, 5> kEqualRarityChances{20, 20, 20, 20, 20};
// What AddMaterials adds to each of the five materials, and to the gems.
inline constexpr double kCheatMaterials = 1'000'000.0;
inline constexpr double kCheatGems = 5'000.0;
// The model ids GenerateAll walks through: locomotives 1..124, wagons 1..63.
inline constexpr int kAllLocomotiveModels = 124;
inline constexpr int kAllWagonModels = 63;

namespace Cheats {

// The warehouse's Reset: distance 0, full durability, new prices.
void Reset(Model::IGameModelContext& game);
// A wagon at the train's level with equal chances, offered to the train (it joins only when there is room).
void AddRandomWagon(Model::IGameModelContext& game);
// A locomotive with equal chances put in service; the old one goes to the warehouse.
void GenerateRandomLocomotive(Model::IGameModelContext& game);
// 1,000,000 of each material and 5,000 gems.
void AddMaterials(Model::IGameModelContext& game);
// The power-up with no checks.
void LevelUp(Model::IGameModelContext& game);
// One upgrade of that track with its normal price and checks.
void UpgradeSpeed(Model::IGameModelContext& game);
void UpgradeDurability(Model::IGameModelContext& game);
void UpgradeCargoBonus(Model::IGameModelContext& game);
// Logs the saved forms of the train and the warehouse; returns the two documents, one per line.
std::string SerializeTrain(Model::IGameModelContext& game);
// Replaces the spare stock with one locomotive per model id 1..124 and one wagon per model id 1..63,
// each generated at the train's level with equal chances and forced to that model. An id without a
// model record gives an item without one.
void GenerateAll(Model::IGameModelContext& game);

}  // namespace Cheats

struct CheatAction {
    std::string_view Name;  // as the console's command and the panel's button
    std::string_view Help;
    void (*Run)(Model::IGameModelContext& game);
};

// Every action, DownloadSheets apart (it needs the downloader, not only the model).
const std::array<CheatAction, 10>& CheatActions();
// Null for an unknown name; names are compared without regard to case.
const CheatAction* FindCheatAction(std::string_view name);

}  // namespace Game::Tools
