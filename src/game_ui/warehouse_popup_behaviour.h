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
#include "ui/layout_animator/i_layout_element_initiator.h"
#include "ui/layout_animator/layout_animator_pooled.h"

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
class InfoPanelBase : public Engine::Component,
                      public Utils::LayoutAnimator::ILayoutElementInitiator<Game::Model::ItemPtr> {
public:
    Game::Behaviour::UI::UIConfigBehaviour* Config = nullptr;
    Engine::UI::Image* VehicleThumbnail = nullptr;
    Engine::UI::Text* VehicleNameText = nullptr;
    // A name too long for its line shrinks down to this size (0: its own size), then is cut short.
    float NameMinFontSize = 0.0f;
    // The rarity's shape mark beside the name, so that colour is never the only cue.
    Engine::UI::Image* RarityMark = nullptr;
    Elements::DoubleTapButtonBehaviour* TrashButon = nullptr;
    Engine::UI::Button* EquipButton = nullptr;
    ::StateMachineComponent* EquippedStateMachine = nullptr;
    std::string EquippedState = "Equipped";
    std::string UnequippedState = "Unequipped";

    const Game::Model::ItemPtr& Shown() const { return _item; }

    void Init(const Game::Model::ItemPtr& item) override = 0;
    void OnAddedToLayoutGroup() {}
    void OnRemovedFromLayoutGroup() {}
    bool IsReusable() const { return true; }
    bool IsAnimating() const { return false; }

protected:
    void ShowIdentity(const Game::Model::ItemPtr& item, const std::string& name);

    Game::Model::ItemPtr _item;
    float _nameFontSize = 0.0f;  // the name's own size, as laid out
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

// A stored-items list: the layout animator's pooled list of cards, which fade in as they join, glide
// to their places and are reused as the list scrolls. Changes take effect at the list's next update.
class CardList {
public:
    using Animator = Utils::LayoutAnimator::LayoutAnimatorPooled<InfoPanelBase, Game::Model::ItemPtr>;

    // Over container (a layout group whose parent rectangle is the viewport), making cards from
    // cardTemplate; the list waits for the cards' animations and culls at the viewport's edge.
    void Create(Engine::Transform* container, Engine::Template cardTemplate);
    bool IsCreated() const { return _animator != nullptr; }

    void SetInstances(const std::vector<Game::Model::ItemPtr>& items);
    void RemoveAllInstances();
    // Once a frame: sizes the container to the list when its length changed, so that its scroll view
    // reaches the last card.
    void FitContainer();

    // The items the list holds, in list order, those out of view included.
    std::vector<Game::Model::ItemPtr> Items() const;
    // The cards on screen, in list order.
    std::vector<InfoPanelBase*> Shown() const;
    Animator* List() const { return _animator.get(); }

private:
    std::unique_ptr<Animator> _animator;
    Engine::Transform* _container = nullptr;
    size_t _fittedCount = static_cast<size_t>(-1);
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
    // Shown over a list with nothing in it: no stored locomotive, no stored wagon, no stored wagon the
    // cargo toggles let through. Optional.
    Engine::GameObject* LocomotiveListEmpty = nullptr;
    Engine::GameObject* WagonListEmpty = nullptr;
    Engine::GameObject* WagonListFilteredEmpty = nullptr;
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
    void Update() override;
    void OnClose() override;

private:
    void RebuildTabs();
    void RefreshLeftRightButton();
    void SwitchToLocomotive();
    void SwitchToWagon(int index);
    void OnFilter(Engine::UI::Button* pressed, Game::Model::StatType stat);
    void ShowEmptyNote(Engine::GameObject* note, bool empty);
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
