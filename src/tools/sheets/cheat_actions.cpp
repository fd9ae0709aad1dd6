/*
 * Applies developer actions straight to the running game's train and warehouse models, and lists
 * them by name in one table. Each action is a free function that takes the game by reference, so
 * the caller must have found a running game first. New items come from the train's own generator
 * at the train's current level. FindCheatAction turns typed text into a table entry, whose Run the
 * caller then invokes.
 */
#include "tools/sheets/cheat_actions.h"

#include "definitions/definitions.h"
#include "engine/core/ascii_text.h"
#include "framework/log.h"
#include "model/i_game_model_context.h"
#include "model/saved_game.h"
#include "model/train_model.h"
#include "model/warehouse_model.h"

namespace Game::Tools {
namespace Cheats {

void Reset(Model::IGameModelContext& game) {
    game.WarehouseModel().Reset();
}

void AddRandomWagon(Model::IGameModelContext& game) {
    Model::TrainModel& train = game.TrainModel();
    // The generator can return an empty pointer; the train is then left as it was.
    if (Model::ItemPtr wagon = train.ItemGenerator().GenerateWagon(train.Level(), kEqualRarityChances)) {
        train.AddWagon(std::move(wagon));
    }
}

void GenerateRandomLocomotive(Model::IGameModelContext& game) {
    Model::TrainModel& train = game.TrainModel();
    if (Model::ItemPtr locomotive = train.ItemGenerator().GenerateLocomotive(train.Level(), kEqualRarityChances)) {
        train.SetLocomotive(std::move(locomotive));
    }
}

void AddMaterials(Model::IGameModelContext& game) {
    // A reference into the warehouse's own data, so the additions below take effect at once and
    // are not written back.
    auto& amounts = game.WarehouseModel().WarehouseData().CargoAmounts;
    // Relies on the cargo types from Wood to Goods having consecutive values that also index the
    // amounts; a type inserted between them would get the same addition. Amounts are added, not
    // set: from 500 wood, two runs give 2,000,500.
    for (int material = static_cast<int>(Model::CargoType::Wood); material <= static_cast<int>(Model::CargoType::Goods);
         ++material) {
        amounts[static_cast<std::size_t>(material)] += kCheatMaterials;
    }
    amounts[static_cast<std::size_t>(Model::CargoType::Gem)] += kCheatGems;
}

void LevelUp(Model::IGameModelContext& game) {
    game.TrainModel().LevelUp();
}

void UpgradeSpeed(Model::IGameModelContext& game) {
    game.TrainModel().Upgrade(Model::StatType::Speed);
}

void UpgradeDurability(Model::IGameModelContext& game) {
    game.TrainModel().Upgrade(Model::StatType::Durability);
}

void UpgradeCargoBonus(Model::IGameModelContext& game) {
    game.TrainModel().Upgrade(Model::StatType::CargoBonus);
}

std::string SerializeTrain(Model::IGameModelContext& game) {
    const std::string train = Model::SavedGame::TrainDataToJson(game.TrainModel().TrainData());
    // The saved form carries the date-times as ticks, copied in as a save does.
    Model::WarehouseData& data = game.WarehouseModel().WarehouseData();
    // Must come before the conversion to JSON, which would otherwise write the ticks left by an
    // earlier call. It changes the live data object, hence the non-const reference.
    data.Serialize();
    const std::string warehouse = Model::SavedGame::WarehouseDataToJson(data);
    Corvane::Common::Log::Debug(train);
    Corvane::Common::Log::Debug(warehouse);
    return train + "\n" + warehouse;
}

void GenerateAll(Model::IGameModelContext& game) {
    Model::TrainModel& train = game.TrainModel();
    Model::WarehouseModel& warehouse = game.WarehouseModel();
    const Model::Definitions& definitions = game.Definitions();
    const Model::ItemGenerator& generator = train.ItemGenerator();
    const int level = train.Level();

    // A copy of the list, so that removing items from the warehouse cannot disturb the loop that
    // walks it.
    const std::vector<Model::ItemPtr> oldLocomotives = warehouse.Locomotives();
    for (const Model::ItemPtr& locomotive : oldLocomotives) {
        warehouse.RemoveLocomotive(locomotive);
    }
    for (int id = 1; id <= kAllLocomotiveModels; ++id) {
        // An id for which nothing is generated is skipped, so the stock can end up with fewer than
        // kAllLocomotiveModels entries.
        if (Model::ItemPtr locomotive = generator.GenerateLocomotive(level, kEqualRarityChances)) {
            // Replaces whatever model the generator chose. The id and the definition are set
            // together so that both name the same model, and before the move, after which the
            // pointer may no longer be used here.
            locomotive->AssetId = id;
            locomotive->LocoDef = definitions.GetLocomotiveAssetDefinition(id);
            warehouse.AddLocomotive(std::move(locomotive));
        }
    }

    // Copied for the same reason as the locomotives.
    const std::vector<Model::ItemPtr> oldWagons = warehouse.Wagons();
    for (const Model::ItemPtr& wagon : oldWagons) {
        warehouse.RemoveWagon(wagon);
    }
    for (int id = 1; id <= kAllWagonModels; ++id) {
        if (Model::ItemPtr wagon = generator.GenerateWagon(level, kEqualRarityChances)) {
            // The wagon's id and definition have to agree as well; the other generated values stay
            // as they are.
            wagon->AssetId = id;
            wagon->WagonDef = definitions.GetWagonAssetDefinition(id);
            warehouse.AddWagon(std::move(wagon));
        }
    }
}

}  // namespace Cheats

const std::array<CheatAction, 10>& CheatActions() {
    // Built on the first call and kept until the program ends, so pointers to its entries stay
    // valid. The size is part of the type: a new action needs it raised here and in the header,
    // and a removed one needs it lowered, or an entry with a null Run is left at the end.
    // SerializeTrain is wrapped in a lambda because it returns a string while Run returns nothing.
    static const std::array<CheatAction, 10> actions{{
        {"Reset", "a new run: distance 0, full durability, new prices", Cheats::Reset},
        {"AddRandomWagon", "a random wagon, joining the train when there is room", Cheats::AddRandomWagon},
        {"GenerateRandomLocomotive", "a random locomotive in service, the old one to the warehouse",
         Cheats::GenerateRandomLocomotive},
        {"AddMaterials", "1,000,000 of each material and 5,000 gems", Cheats::AddMaterials},
        {"LevelUp", "the power-up, without checks", Cheats::LevelUp},
        {"UpgradeSpeed", "one speed upgrade at its price", Cheats::UpgradeSpeed},
        {"UpgradeDurability", "one durability upgrade at its price", Cheats::UpgradeDurability},
        {"UpgradeCargoBonus", "one cargo upgrade at its price", Cheats::UpgradeCargoBonus},
        {"SerializeTrain", "log the saved train and warehouse",
         [](Model::IGameModelContext& game) { Cheats::SerializeTrain(game); }},
        {"GenerateAll", "spare stock: one locomotive of every model 1..124, one wagon of every model 1..63",
         Cheats::GenerateAll},
    }};
    return actions;
}

// The whole name has to match: "levelup" finds LevelUp, "level" finds nothing. "DownloadSheets"
// gives null too, so a caller must handle that name itself.
const CheatAction* FindCheatAction(std::string_view name) {
    for (const CheatAction& action : CheatActions()) {
        if (Engine::EqualsIgnoringAsciiCase(action.Name, name)) {
            return &action;
        }
    }
    return nullptr;
}

}  // namespace Game::Tools
