/*
 * Keeps two panels of material lines up to date by polling the game model: one shows the stock,
 * the other the income per minute. Each Refresh pushes fresh numbers into the lines, which do
 * their own formatting and icons. Lines left null are skipped, and without a model a refresh
 * changes nothing.
 */
#include "game_ui/materials_panel_behaviour.h"

#include "engine/scene/time.h"
#include "game_ui/material_info_list_item_behaviour.h"
#include "game_ui/ui_text.h"
#include "model/i_game_model_context.h"
#include "model/train_model.h"
#include "model/warehouse_model.h"

namespace Game::Presentation::UI {

using Game::Model::CargoType;

void MaterialsPanelBehaviour::EnableTooltips() {
    for (auto* line : {MaterialWood, MaterialCoal, MaterialSteel, MaterialOil, MaterialGoods, MaterialGem}) {
        if (line != nullptr) {
            line->Tooltip(true);
        }
    }
}

void MaterialsPanelBehaviour::Refresh() {
    auto* model = GameModel();
    if (model == nullptr) {
        return;
    }
    const auto& warehouse = model->WarehouseModel();
    const std::array<MaterialInfoListItemBehaviour*, 5> lines = {MaterialWood, MaterialCoal, MaterialSteel,
                                                                  MaterialOil, MaterialGoods};
    for (int i = 0; i < 5; ++i) {
        if (lines[static_cast<size_t>(i)] != nullptr) {
            const auto cargo = static_cast<CargoType>(i);
            lines[static_cast<size_t>(i)]->InitAmount(cargo, warehouse.GetCargoAmount(cargo));
        }
    }
    if (MaterialGem != nullptr) {
        // The cast to int picks the overload that prints plain digits, and drops any fraction:
        // 12.9 would show as 12.
        MaterialGem->InitAmount(CargoType::Gem, static_cast<int>(warehouse.GetCargoAmount(CargoType::Gem)));
    }
}

void MaterialsPanelBehaviour::Update() {
    if (Engine::Time::FrameCount() % 17 == 0) {
        Refresh();
    }
}

void IncomeMaterialsPanelBehaviour::Init(bool enableFiltering,
                                         std::function<void(CargoType, bool)> filterCallback) {
    const auto lines = Lines();
    for (int i = 0; i < 5; ++i) {
        auto* line = lines[static_cast<size_t>(i)];
        if (line == nullptr) {
            continue;
        }
        const auto cargo = static_cast<CargoType>(i);
        // Each line holds its own copy of the callback together with its material, so one callback
        // serves all five and is told which line was pressed.
        line->Filtering(enableFiltering, [filterCallback, cargo](bool on) {
            if (filterCallback) {
                filterCallback(cargo, on);
            }
        });
    }
    // Fills the lines at once instead of leaving them empty until Update reaches a frame divisible
    // by 3.
    Refresh();
}

void IncomeMaterialsPanelBehaviour::Refresh() {
    auto* model = GameModel();
    if (model == nullptr) {
        return;
    }
    const auto lines = Lines();
    for (int i = 0; i < 5; ++i) {
        if (auto* line = lines[static_cast<size_t>(i)]) {
            const auto cargo = static_cast<CargoType>(i);
            // The amount goes in undoubled: the line itself works out the boosted figure and
            // decides which to show.
            line->InitPerMinute(cargo, model->TrainModel().GetCargo(cargo), false);
        }
    }
}

void IncomeMaterialsPanelBehaviour::Update() {
    if (Engine::Time::FrameCount() % 3 == 0) {
        Refresh();
    }
}

}  // namespace Game::Presentation::UI
