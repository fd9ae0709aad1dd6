// One material line: an icon and a text. The display's stock panel, the warehouse's income panel and
// the popups' price lists are built from it. The line remembers what it shows, so a price line can
// colour itself by whether the stock covers it.
#pragma once

#include <functional>

#include "app/presentation/presentation_context.h"
#include "definitions/enums.h"
#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "framework/context_behavior.h"

namespace Engine::UI {
class Button;
class Image;
class Text;
}  // namespace Engine::UI

namespace Game::Model {
struct StatData;
}

namespace Game::Presentation::UI {

class MaterialInfoListItemBehaviour : public Engine::Component,
                                      public Corvane::Common::ContextBehavior<PresentationContext> {
public:
    Engine::UI::Image* MaterialIcon = nullptr;
    Engine::UI::Text* InfoText = nullptr;
    // Shown instead of InfoText while the cargo boost doubles the income.
    Engine::UI::Text* InfoTextDouble = nullptr;
    Engine::UI::Button* TooltipButton = nullptr;
    Engine::UI::Button* FilterButton = nullptr;
    Engine::UI::Image* FilterButtonImage = nullptr;
    // A price line: coloured by whether the stock covers the remembered amount.
    bool CheckForMaterialsAmount = false;
    Engine::Color DefaultColor = Engine::Color::White();
    Engine::Color NotEnoughMaterialsColor = Engine::Color(0.9f, 0.25f, 0.2f, 1.0f);

    void InitPerMinute(Game::Model::CargoType cargo, double amountPerMinute, bool showPlusSymbol);
    void InitAmount(Game::Model::CargoType cargo, double amount);
    void InitAmount(Game::Model::CargoType cargo, int amount);
    void InitStatPerMinute(const Game::Model::StatData& stat);
    void InitStatPerMinute(Game::Model::StatType statType, int amount);
    void InitStatPercents(const Game::Model::StatData& stat);
    void InitStatPercents(Game::Model::StatType statType, int amount);

    // Shows the filter button only when enabled; enabling sets the filter off without calling back,
    // and every press then toggles it and calls back with the new state.
    void Filtering(bool enable, std::function<void(bool)> callback);
    void SetFilter(bool on, bool ignoreCall);
    bool FilterOn() const { return _filterOn; }
    // A press on the tooltip button shows the material's name for 2 seconds.
    void Tooltip(bool enable);

    Game::Model::CargoType Cargo() const { return _cargo; }
    double CargoAmount() const { return _cargoAmount; }

    // "Wood", "Coal", "Steel", "Oil", "Goods", "Gem".
    static const char* MaterialName(Game::Model::CargoType cargo);

protected:
    void Awake() override;
    void Update() override;

private:
    void SetIcon(Game::Model::CargoType cargo);
    void SetStatIcon(Game::Model::StatType statType);

    std::function<void(bool)> _filterCallback;
    bool _filterOn = true;
    Game::Model::CargoType _cargo = Game::Model::CargoType::Wood;
    double _cargoAmount = 0.0;
    bool _iconShown = false;
    Game::Model::CargoType _iconCargo = Game::Model::CargoType::Wood;
};

}  // namespace Game::Presentation::UI
