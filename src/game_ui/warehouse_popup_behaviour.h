// The warehouse: a strip of slot tabs (the locomotive and one per wagon the train may pull, plus an
// empty one while it can pull another), the card of what is equipped in the selected slot and the
// list of stored items of that kind, each of which can be equipped there or scrapped with two taps.
// The wagon list can be filtered by the materials the wagons carry.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "definitions/enums.h"
#include "engine/scene/object_handle.h"
#include "engine/scene/routine.h"
#include "engine/scene/template.h"
#include "model/item.h"
#include "app/presentation/game_popup_behaviour.h"

namespace Engine {
class GameObject;
class Transform;
struct Sprite;
}  // namespace Engine

namespace Engine::UI {
class Button;
class Image;
class ScrollRect;
class Text;
}  // namespace Engine::UI

class StateMachineComponent;

namespace Game::Behaviour::UI {
class UIConfigBehaviour;
}

namespace Game::Presentation::UI {
class IncomeMaterialsPanelBehaviour;
class MaterialInfoListItemBehaviour;
}  // namespace Game::Presentation::UI

namespace Game::Presentation::UI::Elements {
class DoubleTapButtonBehaviour;
class TrainStatListItemBehaviour;
}  // namespace Game::Presentation::UI::Elements

namespace Game::Presentation::UI::Popups::WarehousePopup {

class WarehouseTabBehaviour : public Engine::Component {
public:
    Engine::UI::Image* TabImage = nullptr;
    const Engine::Sprite* ActiveTabSprite = nullptr;
    const Engine::Sprite* InactiveTabSprite = nullptr;
    Engine::UI::Text* TabText = nullptr;
    Engine::UI::Button* TabButton = nullptr;
    Engine::UI::Image* WagonImage = nullptr;
    ::StateMachineComponent* TypeStateMachine = nullptr;
    std::string StateLocomotive = "Locomotive";
    std::string StateWagon = "Wagon";

    WarehouseTabBehaviour* Init(bool isLocomotive, const std::string& text, std::function<void()> onClick,
                                bool isEmptyWagonSlot);
    void SetTabActivity(bool active);
    bool IsActiveTab() const { return _active; }

private:
    bool _active = false;
};

// What both card kinds share: the scene's references and the list-element calls.
class InfoPanelBase : public Engine::Component {
public:
    Game::Behaviour::UI::UIConfigBehaviour* Config = nullptr;
    Engine::UI::Image* VehicleThumbnail = nullptr;
    // Shown when the vehicle's own thumbnail is not in the atlas; null: the "missing" sprite.
    const Engine::Sprite* FallbackThumbnail = nullptr;
    Engine::UI::Text* VehicleNameText = nullptr;
    // The rarity's shape mark beside the name, so that colour is never the only cue.
    Engine::UI::Image* RarityMark = nullptr;
    Elements::DoubleTapButtonBehaviour* TrashButon = nullptr;
    Engine::UI::Button* EquipButton = nullptr;
    ::StateMachineComponent* EquippedStateMachine = nullptr;
    std::string EquippedState = "Equipped";
    std::string UnequippedState = "Unequipped";

    const Game::Model::ItemPtr& Shown() const { return _item; }

    virtual void Init(const Game::Model::ItemPtr& item) = 0;
    void OnAddedToLayoutGroup() {}
    void OnRemovedFromLayoutGroup() {}
    bool IsReusable() const { return true; }
    bool IsAnimating() const { return false; }

protected:
    void ShowIdentity(const Game::Model::ItemPtr& item, std::string_view assetName, const std::string& name);

    Game::Model::ItemPtr _item;
};

class LocomotiveInfoPanelBehaviour : public InfoPanelBase {
public:
    std::vector<Elements::TrainStatListItemBehaviour*> Stats;
    std::vector<MaterialInfoListItemBehaviour*> Bonus;

    void Init(const Game::Model::ItemPtr& locomotive) override { Init(locomotive, false); }
    void Init(const Game::Model::ItemPtr& locomotive, bool isEquipped);
};

class WagonInfoPanelBehaviour : public InfoPanelBase {
public:
    std::vector<MaterialInfoListItemBehaviour*> Stats;
    MaterialInfoListItemBehaviour* MaterialWood = nullptr;
    MaterialInfoListItemBehaviour* MaterialCoal = nullptr;
    MaterialInfoListItemBehaviour* MaterialSteel = nullptr;
    MaterialInfoListItemBehaviour* MaterialOil = nullptr;
    MaterialInfoListItemBehaviour* MaterialGoods = nullptr;
    std::string EmptyState = "Empty";
    Engine::GameObject* ArrowBetter = nullptr;
    Engine::GameObject* ArrowWorse = nullptr;

    void Init(const Game::Model::ItemPtr& wagon) override { Init(wagon, false); }
    void Init(const Game::Model::ItemPtr& wagon, bool isEquipped);
};

// A list of cards made from a template under a parent, reused from one filling to the next: the
// first cards take the items in order, the rest hide.
class CardList {
public:
    Engine::Transform* Parent = nullptr;
    Engine::Template CardTemplate;

    void SetInstances(const std::vector<Game::Model::ItemPtr>& items);
    void RemoveAllInstances();
    // The shown cards, in list order.
    std::vector<InfoPanelBase*> Shown() const;

private:
    std::vector<Engine::ObjectHandle<InfoPanelBase>> _cards;
    size_t _shown = 0;
};

class WarehousePopupBehaviour final : public Game::Behaviour::UI::GamePopupBehaviour<PresentationContext> {
public:
    // Init(selectTab, onClose) with this keeps the last selection.
    static constexpr int kKeepSelection = -2;
    static constexpr double kSelectDelaySeconds = 0.3;

    Engine::Transform* TabsParent = nullptr;
    Engine::Template TabTemplate;
    Engine::UI::Button* LeftButton = nullptr;
    Engine::UI::Button* RightButton = nullptr;
    Engine::UI::ScrollRect* ScrollRectComponent = nullptr;
    LocomotiveInfoPanelBehaviour* EquippedLocomotive = nullptr;
    WagonInfoPanelBehaviour* EquippedWagon = nullptr;
    Engine::Template LocomotiveInfoPanelTemplate;
    Engine::GameObject* LocomotiveList = nullptr;
    Engine::Transform* LocomotiveListParent = nullptr;
    Engine::Template WagonInfoPanelTemplate;
    Engine::GameObject* WagonList = nullptr;
    Engine::Transform* WagonListParent = nullptr;
    IncomeMaterialsPanelBehaviour* LocomotiveIncomeInfoPanel = nullptr;
    IncomeMaterialsPanelBehaviour* WagonIncomeInfoPanel = nullptr;
    Engine::GameObject* Filters = nullptr;
    Engine::UI::Button* ClearFiltersButton = nullptr;
    Engine::UI::Button* WoodFilterButton = nullptr;
    Engine::UI::Button* CoalFilterButton = nullptr;
    Engine::UI::Button* SteelFilterButton = nullptr;
    Engine::UI::Button* OilFilterButton = nullptr;
    Engine::UI::Button* GoodsFilterButton = nullptr;

    // The item in the selected slot; null for the empty wagon slot. Read by the wagon cards.
    static inline Game::Model::ItemPtr EquippedItem;
    static int CurrentSelection() { return _currentSelection; }

    void Init(std::function<void()> onClose);
    void Init(int selectTab, std::function<void()> onClose);

    void SwitchContent();
    void SwapLocomotive(const Game::Model::ItemPtr& locomotive);
    void SwapWagon(const Game::Model::ItemPtr& wagon);
    void Scrap(const Game::Model::ItemPtr& item);
    void SelectTab(int wagonIndex, bool scroll);
    void OnFilterCallback(Game::Model::CargoType cargoType, bool isOn);
    void OnLeftButtonClicked();
    void OnRightButtonClicked();

    const std::vector<WarehouseTabBehaviour*>& WagonTabs() const { return _wagonTabs; }
    WarehouseTabBehaviour* LocomotiveTab() const { return _locomotiveTab; }
    CardList& LocomotivesLayout() { return _locomotivesLayout; }
    CardList& WagonsLayout() { return _wagonsLayout; }

protected:
    void Awake() override;
    void OnClose() override;

private:
    void RebuildTabs();
    void RefreshLeftRightButton();
    void SwitchToLocomotive();
    void SwitchToWagon(int index);
    void OnFilter(Engine::UI::Button* pressed, Game::Model::StatType stat);
    Engine::Routine SelectLater();

    static inline int _currentSelection = -1;
    std::function<void()> _onClose;
    std::vector<WarehouseTabBehaviour*> _wagonTabs;
    WarehouseTabBehaviour* _locomotiveTab = nullptr;
    std::array<bool, 10> _showWagonCargoFilter{};
    CardList _locomotivesLayout;
    CardList _wagonsLayout;
};

}  // namespace Game::Presentation::UI::Popups::WarehousePopup
