// The display's stock panel: the five materials and the gems, re-read every 17th frame.
#pragma once

#include <array>
#include <functional>

#include "definitions/enums.h"
#include "engine/scene/component.h"

namespace Game::Presentation::UI {

class MaterialInfoListItemBehaviour;

class MaterialsPanelBehaviour : public Engine::Component {
public:
    MaterialInfoListItemBehaviour* MaterialWood = nullptr;
    MaterialInfoListItemBehaviour* MaterialCoal = nullptr;
    MaterialInfoListItemBehaviour* MaterialSteel = nullptr;
    MaterialInfoListItemBehaviour* MaterialOil = nullptr;
    MaterialInfoListItemBehaviour* MaterialGoods = nullptr;
    MaterialInfoListItemBehaviour* MaterialGem = nullptr;

    void Init() { Refresh(); }
    void EnableTooltips();
    void Refresh();

protected:
    void Update() override;
};

// The warehouse's income panel: what the train brings in per minute, re-read every 3rd frame; its
// lines can become filter toggles that report (material, on).
class IncomeMaterialsPanelBehaviour : public Engine::Component {
public:
    MaterialInfoListItemBehaviour* MaterialWood = nullptr;
    MaterialInfoListItemBehaviour* MaterialCoal = nullptr;
    MaterialInfoListItemBehaviour* MaterialSteel = nullptr;
    MaterialInfoListItemBehaviour* MaterialOil = nullptr;
    MaterialInfoListItemBehaviour* MaterialGoods = nullptr;

    void Init(bool enableFiltering, std::function<void(Game::Model::CargoType, bool)> filterCallback);
    void Refresh();
    std::array<MaterialInfoListItemBehaviour*, 5> Lines() const {
        return {MaterialWood, MaterialCoal, MaterialSteel, MaterialOil, MaterialGoods};
    }

protected:
    void Update() override;
};

}  // namespace Game::Presentation::UI
