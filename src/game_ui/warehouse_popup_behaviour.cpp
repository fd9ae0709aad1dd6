/*
 * Drives the warehouse popup from one index, _currentSelection: -1 is the locomotive, 0 and up are
 * wagon slots. RebuildTabs makes the tabs from the train, SelectTab stores the index, and
 * SwitchContent fills the equipped card and the list of stored vehicles from the game model.
 * Buttons on the cards reach the popup through Popup() and call SwapLocomotive, SwapWagon or
 * Scrap, which change the model first and refresh the view afterwards. EquippedItem is shared with
 * the wagon cards, which compare themselves with it, so it is set before the list is filled.
 */
#include "game_ui/warehouse_popup_behaviour.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

#include "asset_manager/asset_manager.h"
#include "definitions/locomotive_asset_definition.h"
#include "definitions/wagon_asset_definition.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "framework/context_behavior.h"
#include "framework/log.h"
#include "game_ui/material_info_list_item_behaviour.h"
#include "game_ui/materials_panel_behaviour.h"
#include "game_ui/ui_text.h"
#include "game_ui/vehicle_picture.h"
#include "game_ui/warehouse_elements.h"
#include "model/i_game_model_context.h"
#include "model/train_model.h"
#include "model/warehouse_model.h"
#include "ui/helpers/state_machine_component.h"
#include "ui/popups/popup_manager.h"

namespace Game::Presentation::UI::Popups::WarehousePopup {

using Game::Model::CargoType;
using Game::Model::ItemPtr;
using Game::Model::StatType;

namespace {

glm::vec4 ToVec(const Engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

// Card handlers look the popup up at the moment of the tap instead of holding a pointer to it, and
// do nothing when this gives null.
WarehousePopupBehaviour* Popup() {
    auto* context = Corvane::Common::ContextBehavior<PresentationContext>::Context();
    return context != nullptr ? context->PopupManager().Get<WarehousePopupBehaviour>() : nullptr;
}

void SetState(::StateMachineComponent* machine, const std::string& state) {
    if (machine != nullptr) {
        machine->SetState(state);
    }
}

// Replaces whatever listened before, so binding again on a repeated Init leaves exactly one action
// on the button.
void Bind(Engine::UI::Button* button, std::function<void()> action) {
    if (button != nullptr) {
        button->OnClick().RemoveAllListeners();
        button->OnClick().AddListener(std::move(action));
    }
}

}  // namespace

// ---- tabs

WarehouseTabBehaviour* WarehouseTabBehaviour::Init(bool isLocomotive, const std::string& text,
                                                   std::function<void()> onClick, bool isEmptyWagonSlot) {
    SetState(TypeStateMachine, isLocomotive ? StateLocomotive : StateWagon);
    SetLabel(TabText, text);
    Bind(TabButton, std::move(onClick));
    if (WagonImage != nullptr) {
        glm::vec4 colour = WagonImage->Colour();
        // Only the alpha changes, so the image keeps its tint; the tab of a free slot is drawn
        // half transparent.
        colour.a = isEmptyWagonSlot ? 0.5f : 1.0f;
        WagonImage->SetColour(colour);
    }
    // A new tab starts inactive, and SelectTab lights the chosen one later. That is why a rebuild
    // of the tabs has to be followed by a selection.
    SetTabActivity(false);
    return this;
}

void WarehouseTabBehaviour::SetTabActivity(bool active) {
    _active = active;
    if (TabImage != nullptr) {
        TabImage->SetSprite(active ? ActiveTabSprite : InactiveTabSprite);
    }
}

// ---- cards

void InfoPanelBase::ShowIdentity(const ItemPtr& item, const std::string& name) {
    // The item must not be null here: it is dereferenced without a test, and both callers check it
    // first.
    auto* context = Corvane::Common::ContextBehavior<PresentationContext>::Context();
    if (context != nullptr) {
        if (VehicleThumbnail != nullptr) {
            VehicleThumbnail->SetSprite(VehiclePicture(*item));
        }
        if (RarityMark != nullptr) {
            RarityMark->SetSprite(context->AssetManager().GetRaritySprite(item->Rarity));
        }
    }
    if (VehicleNameText != nullptr) {
        // The label's own size is remembered once, before FitLabel can shrink it. Reading it again
        // on each call would take the shrunken size as the new full size, and names would get
        // smaller with every reuse of the card.
        if (_nameFontSize <= 0.0f) {
            _nameFontSize = VehicleNameText->FontSize();
        }
        // Without a minimum size the full size serves as the minimum, so a long name is cut at
        // once instead of shrinking.
        FitLabel(VehicleNameText, name, _nameFontSize, NameMinFontSize > 0.0f ? NameMinFontSize : _nameFontSize);
    }
    if (VehicleNameText != nullptr && Config != nullptr) {
        VehicleNameText->SetColour(ToVec(Config->GetRarityColor(item->Rarity)));
    }
}

void LocomotiveInfoPanelBehaviour::Init(const ItemPtr& locomotive, bool isEquipped) {
    _item = locomotive;
    SetState(EquippedStateMachine, isEquipped ? EquippedState : UnequippedState);
    // A null locomotive changes only the state, as everything below dereferences it.
    if (locomotive == nullptr) {
        return;
    }
    const std::string name = locomotive->LocoDef != nullptr ? locomotive->LocoDef->Name : "Locomotive";
    ShowIdentity(locomotive, name);
    if (TrashButon != nullptr) {
        // The handler captures the item itself rather than reading _item, so it acts on the item
        // it was bound for. Init binds it anew for each item.
        TrashButon->Init([locomotive] {
            if (auto* popup = Popup()) {
                popup->Scrap(locomotive);
            }
        });
    }
    Bind(EquipButton, [locomotive] {
        if (auto* popup = Popup()) {
            popup->SwapLocomotive(locomotive);
        }
    });
    // All lines are hidden first, because the card may have shown more stats for its previous
    // item.
    for (auto* stat : Stats) {
        SetShown(stat, false);
    }
    // Counts the lines used, so stats that are 0 leave no gap. With Power 4, Speed 0, Durability 7
    // and DurabilityLoss 0, the first line shows Power, the second Durability, and the rest stay
    // hidden. Stats should hold no null in between, since a null line is not stepped over.
    size_t next = 0;
    for (StatType type : {StatType::Power, StatType::Speed, StatType::Durability, StatType::DurabilityLoss}) {
        const int value = locomotive->GetStatValue(type);
        if (value != 0 && next < Stats.size() && Stats[next] != nullptr) {
            SetShown(Stats[next], true);
            Stats[next++]->Init(type, value);
        }
    }
    for (auto* bonus : Bonus) {
        SetShown(bonus, false);
    }
    // The cargo bonuses are packed in the same way, starting over at the first bonus line, but are
    // shown as percentages.
    next = 0;
    for (StatType type : {StatType::CargoWood, StatType::CargoCoal, StatType::CargoSteel, StatType::CargoOil,
                          StatType::CargoGoods}) {
        const int value = locomotive->GetStatValue(type);
        if (value != 0 && next < Bonus.size() && Bonus[next] != nullptr) {
            SetShown(Bonus[next], true);
            Bonus[next++]->InitStatPercents(type, value);
        }
    }
}

// A null wagon stands for a free slot: the card takes its empty state, the handlers do nothing
// when tapped, and both arrows are hidden.
void WagonInfoPanelBehaviour::Init(const ItemPtr& wagon, bool isEquipped) {
    _item = wagon;
    SetState(EquippedStateMachine, wagon == nullptr ? EmptyState : (isEquipped ? EquippedState : UnequippedState));
    if (TrashButon != nullptr) {
        TrashButon->Init([wagon] {
            if (auto* popup = Popup(); popup != nullptr && wagon != nullptr) {
                popup->Scrap(wagon);
            }
        });
    }
    Bind(EquipButton, [wagon] {
        if (auto* popup = Popup(); popup != nullptr && wagon != nullptr) {
            popup->SwapWagon(wagon);
        }
    });
    if (auto* model = GameModel()) {
        // The order must match the values of CargoType, because the position in this array is cast
        // to the cargo type below.
        const std::array<MaterialInfoListItemBehaviour*, 5> lines = {MaterialWood, MaterialCoal, MaterialSteel,
                                                                      MaterialOil, MaterialGoods};
        for (int i = 0; i < 5; ++i) {
            if (auto* line = lines[static_cast<size_t>(i)]) {
                line->InitPerMinute(static_cast<CargoType>(i),
                                    model->TrainModel().GetCargo(static_cast<StatType>(i + 5)), false);
            }
        }
    }
    if (wagon != nullptr) {
        const std::string name = wagon->WagonDef != nullptr ? wagon->WagonDef->Name : "Wagon";
        ShowIdentity(wagon, name);
        for (size_t k = 0; k < Stats.size(); ++k) {
            if (Stats[k] == nullptr) {
                continue;
            }
            // Line k belongs to stat k here, so a null line loses just its own stat. A wagon with
            // 2 stats on a card of 3 lines hides the third; stats beyond the last line are not
            // shown.
            const bool shown = k < wagon->Stats.size();
            SetShown(Stats[k], shown);
            if (shown) {
                Stats[k]->InitStatPerMinute(wagon->Stats[k]);
            }
        }
    }
    const ItemPtr& equipped = WarehousePopupBehaviour::EquippedItem;
    if (isEquipped || wagon == nullptr) {
        SetShown(ArrowBetter, false);
        SetShown(ArrowWorse, false);
    } else {
        // Any wagon is better than an empty slot. Against an equipped score of 40, a wagon of 55
        // gets the better arrow, one of 30 the worse arrow, and one of 40 neither.
        SetShown(ArrowBetter, equipped == nullptr || equipped->WagonScore() < wagon->WagonScore());
        SetShown(ArrowWorse, equipped != nullptr && wagon->WagonScore() < equipped->WagonScore());
    }
}

// ---- card list

void CardList::Create(Engine::Transform* container, Engine::Template cardTemplate) {
    // On failure the animator stays unset, and the other methods of the list then do nothing or
    // return an empty result.
    auto* rect = container != nullptr ? container->GetGameObject()->GetComponent<Engine::UI::RectTransform>() : nullptr;
    if (rect == nullptr || !cardTemplate) {
        Corvane::Common::Log::Error("A warehouse list has no container rectangle or no card template",
                                    "WarehousePopupBehaviour");
        return;
    }
    _container = container;
    _animator = std::make_unique<Animator>(*rect, std::move(cardTemplate), true, 0.0f);
}

void CardList::SetInstances(const std::vector<ItemPtr>& items) {
    if (_animator) {
        _animator->SetInstances(items, true);
    }
}

void CardList::RemoveAllInstances() {
    if (_animator) {
        _animator->RemoveAllInstances();
    }
}

void CardList::FitContainer() {
    // Runs every frame, so the content is measured again only when the number of entries has
    // changed. Exchanging one card for another keeps the count and skips the fit.
    if (!_animator || _animator->DataMap().Count() == _fittedCount) {
        return;
    }
    _fittedCount = _animator->DataMap().Count();
    FitContent(_container, true);
}

std::vector<ItemPtr> CardList::Items() const {
    std::vector<ItemPtr> items;
    if (!_animator || _container == nullptr) {
        return items;
    }
    // In the order the layout places them: the container's children.
    const auto& pairs = _animator->DataMap();
    for (int i = 0; i < _container->ChildCount(); ++i) {
        Engine::GameObject* child = _container->GetChild(i)->GetGameObject();
        auto* element = child->GetComponent<Engine::UI::RectTransform>();
        // The map ties layout elements to items; inactive children and those without an entry are
        // passed over.
        if (child->ActiveSelf() && element != nullptr && pairs.ContainsKey(element)) {
            items.push_back(pairs[element]);
        }
    }
    return items;
}

std::vector<InfoPanelBase*> CardList::Shown() const {
    std::vector<InfoPanelBase*> shown;
    Engine::UI::RectTransform* visuals = _animator ? _animator->VisualParent() : nullptr;
    if (visuals == nullptr) {
        return shown;
    }
    // The visible cards sit under their own parent, apart from the layout elements, so they are
    // found by comparing item pointers. Going through Items() on the outside gives the result the
    // order of the layout rather than that of the card objects.
    const std::vector<InfoPanelBase*> cards = visuals->GetGameObject()->GetComponentsInChildren<InfoPanelBase>(false);
    for (const ItemPtr& item : Items()) {
        for (InfoPanelBase* card : cards) {
            auto* follower =
                card->GetGameObject()->GetComponent<Utils::LayoutAnimator::LayoutAnimatorVisualElementBehaviour>();
            if (card->Shown() == item && follower != nullptr && !follower->IsOrphan()) {
                shown.push_back(card);
            }
        }
    }
    return shown;
}

// ---- popup

void WarehousePopupBehaviour::Awake() {
    GamePopupBehaviour::Awake();
    // The lists must exist before the first selection, because SetInstances on a list without an
    // animator has no effect.
    _locomotivesLayout.Create(LocomotiveListParent, LocomotiveInfoPanelTemplate);
    _wagonsLayout.Create(WagonListParent, WagonInfoPanelTemplate);
}

void WarehousePopupBehaviour::Update() {
    GamePopupBehaviour::Update();
    // Entries can change on any frame, so the fit is checked here rather than after each call that
    // fills a list.
    _locomotivesLayout.FitContainer();
    _wagonsLayout.FitContainer();
}

void WarehousePopupBehaviour::Init(int selectTab, std::function<void()> onClose) {
    if (selectTab != kKeepSelection) {
        // Stored before the other Init runs, as that one limits the selection to the tabs that
        // exist and selects it later.
        _currentSelection = selectTab;
    }
    Init(std::move(onClose));
}

void WarehousePopupBehaviour::Init(std::function<void()> onClose) {
    _onClose = std::move(onClose);
    Bind(LeftButton, [this] { OnLeftButtonClicked(); });
    Bind(RightButton, [this] { OnRightButtonClicked(); });
    // Power is no cargo, and OnFilter takes it as the sign to make all five cargo buttons
    // tappable.
    Bind(ClearFiltersButton, [this] { OnFilter(ClearFiltersButton, StatType::Power); });
    Bind(WoodFilterButton, [this] { OnFilter(WoodFilterButton, StatType::CargoWood); });
    Bind(CoalFilterButton, [this] { OnFilter(CoalFilterButton, StatType::CargoCoal); });
    Bind(SteelFilterButton, [this] { OnFilter(SteelFilterButton, StatType::CargoSteel); });
    Bind(OilFilterButton, [this] { OnFilter(OilFilterButton, StatType::CargoOil); });
    Bind(GoodsFilterButton, [this] { OnFilter(GoodsFilterButton, StatType::CargoGoods); });
    if (LocomotiveIncomeInfoPanel != nullptr) {
        LocomotiveIncomeInfoPanel->Init(false, {});
    }
    if (WagonIncomeInfoPanel != nullptr) {
        WagonIncomeInfoPanel->Init(true, [this](CargoType cargo, bool on) { OnFilterCallback(cargo, on); });
    }
    // Filters do not carry over from one Init to the next.
    _showWagonCargoFilter.fill(false);
    RebuildTabs();
    StartRoutine(SelectLater());
}

Engine::Routine WarehousePopupBehaviour::SelectLater() {
    co_await Engine::WaitSeconds{kSelectDelaySeconds};
    // The selection is read after the wait, so a tab tapped in the meantime is kept instead of
    // being replaced by the earlier choice.
    SelectTab(_currentSelection, true);
}

void WarehousePopupBehaviour::RebuildTabs() {
    if (TabsParent != nullptr) {
        // Goes backwards so that the remaining indices stay valid even if a child leaves its
        // parent at once. Deactivating as well keeps the old tabs out of the size that FitContent
        // takes from the active children.
        for (int i = TabsParent->ChildCount() - 1; i >= 0; --i) {
            Engine::GameObject* child = TabsParent->GetChild(i)->GetGameObject();
            child->SetActive(false);
            Engine::Object::Destroy(child);
        }
    }
    _wagonTabs.clear();
    _locomotiveTab = nullptr;
    auto* model = GameModel();
    if (model == nullptr || !TabTemplate || TabsParent == nullptr) {
        RefreshLeftRightButton();
        return;
    }
    const int w = static_cast<int>(model->TrainModel().Wagons().size());
    const int p = model->TrainModel().Power();
    // One more tab offers a free slot while the train has fewer wagons than its power. With 3
    // wagons and power 5 there are 4 tabs, "1/5" to "4/5", the last one faded; with 5 wagons there
    // are 5 and no free slot.
    const int n = w < p ? w + 1 : w;
    _wagonTabs.assign(static_cast<size_t>(n), nullptr);
    // Tabs are created from the highest slot down and the locomotive's comes last, so a higher
    // index lies further left. The left and right buttons and the scroll position depend on this
    // order.
    for (int i = n - 1; i >= 0; --i) {
        auto* tab = Engine::Object::Instantiate(TabTemplate, TabsParent)->GetComponent<WarehouseTabBehaviour>();
        // The slot stays null in _wagonTabs but still counts, so indices keep matching the wagons.
        if (tab == nullptr) {
            continue;
        }
        _wagonTabs[static_cast<size_t>(i)] =
            tab->Init(false, fmt::format("{}/{}", i + 1, p), [this, i] { SelectTab(i, false); }, i >= w);
    }
    if (auto* tab = Engine::Object::Instantiate(TabTemplate, TabsParent)->GetComponent<WarehouseTabBehaviour>()) {
        _locomotiveTab = tab->Init(true, "", [this] { SelectTab(-1, false); }, false);
    }
    // The train may have fewer slots than before. With no wagon tabs at all this gives -1, the
    // locomotive.
    if (_currentSelection >= n) {
        _currentSelection = n - 1;
    }
    FitContent(TabsParent, false);
    RefreshLeftRightButton();
}

void WarehousePopupBehaviour::SelectTab(int wagonIndex, bool scroll) {
    const int n = static_cast<int>(_wagonTabs.size());
    // Limits the index as RebuildTabs does; without wagon tabs, 0 becomes -1 and the locomotive is
    // selected.
    if (wagonIndex >= n) {
        wagonIndex = n - 1;
    }
    if (_locomotiveTab != nullptr) {
        _locomotiveTab->SetTabActivity(wagonIndex == -1);
    }
    for (int i = 0; i < n; ++i) {
        if (auto* tab = _wagonTabs[static_cast<size_t>(i)]) {
            tab->SetTabActivity(i == wagonIndex);
        }
    }
    // Must come before SwitchContent and RefreshLeftRightButton, which both read it.
    _currentSelection = wagonIndex;
    if (scroll && ScrollRectComponent != nullptr && n > 0) {
        // With 4 wagon tabs the locomotive gives 1 - 0/4 = 1, wagon 0 gives 0.75 and wagon 3 gives
        // 0, matching their order from right to left. The test for n > 0 also prevents a division
        // by zero.
        ScrollRectComponent->SetHorizontalNormalizedPosition(
            1.0f - static_cast<float>(wagonIndex + 1) / static_cast<float>(n));
    }
    SwitchContent();
    RefreshLeftRightButton();
}

void WarehousePopupBehaviour::RefreshLeftRightButton() {
    const int n = static_cast<int>(_wagonTabs.size());
    // Right leads down to the locomotive at -1, left up to the highest slot n - 1; at either end
    // the button leading further is hidden. Without wagon tabs both are hidden.
    SetShown(RightButton, _currentSelection != -1);
    SetShown(LeftButton, _currentSelection < n - 1);
}

void WarehousePopupBehaviour::OnLeftButtonClicked() {
    if (_currentSelection < static_cast<int>(_wagonTabs.size()) - 1) {
        SelectTab(_currentSelection + 1, true);
    }
}

void WarehousePopupBehaviour::OnRightButtonClicked() {
    if (_currentSelection >= 0) {
        SelectTab(_currentSelection - 1, true);
    }
}

void WarehousePopupBehaviour::SwitchContent() {
    if (_currentSelection == -1) {
        SwitchToLocomotive();
    } else {
        SwitchToWagon(_currentSelection);
    }
}

void WarehousePopupBehaviour::SwitchToLocomotive() {
    SetShown(EquippedWagon, false);
    SetShown(EquippedLocomotive, true);
    SetShown(Filters, false);
    auto* model = GameModel();
    if (model == nullptr) {
        return;
    }
    // Without a model this is not reached, and the previous equipped item and list remain.
    EquippedItem = model->TrainModel().Locomotive();
    if (EquippedLocomotive != nullptr) {
        EquippedLocomotive->Init(EquippedItem, true);
    }
    SetShown(WagonList, false);
    SetShown(LocomotiveList, true);
    _locomotivesLayout.SetInstances(model->WarehouseModel().Locomotives());
    ShowEmptyNote(LocomotiveListEmpty, model->WarehouseModel().Locomotives().empty());
}

void WarehousePopupBehaviour::ShowEmptyNote(Engine::GameObject* note, bool empty) {
    for (Engine::GameObject* each : {LocomotiveListEmpty, WagonListEmpty, WagonListFilteredEmpty}) {
        // At most one of the three notes is visible: showing one hides the others, and a list with
        // entries hides them all.
        SetShown(each, empty && each == note);
    }
}

void WarehousePopupBehaviour::SwitchToWagon(int index) {
    SetShown(EquippedWagon, true);
    SetShown(EquippedLocomotive, false);
    SetShown(Filters, false);
    auto* model = GameModel();
    if (model == nullptr) {
        return;
    }
    const auto& wagons = model->TrainModel().Wagons();
    // The index just past the last wagon is the free slot and gives null, which puts the equipped
    // card in its empty state. It is set before the list is filled because the wagon cards choose
    // their arrows by it.
    EquippedItem = index < static_cast<int>(wagons.size()) ? wagons[static_cast<size_t>(index)] : nullptr;
    if (EquippedWagon != nullptr) {
        EquippedWagon->Init(EquippedItem, true);
    }
    SetShown(WagonList, true);
    SetShown(LocomotiveList, false);
    const auto& stored = model->WarehouseModel().Wagons();
    // The array is indexed by the stat's value, not by the cargo type; with no entry on, the whole
    // store is shown.
    const bool anyFilter = std::any_of(_showWagonCargoFilter.begin(), _showWagonCargoFilter.end(),
                                       [](bool on) { return on; });
    if (!anyFilter) {
        _wagonsLayout.SetInstances(stored);
        ShowEmptyNote(WagonListEmpty, stored.empty());
        return;
    }
    std::vector<ItemPtr> filtered;
    for (const ItemPtr& wagon : stored) {
        // One matching stat is enough: with wood and oil switched on, a wagon carrying either is
        // listed. The bounds test keeps a stat value beyond the array from being used as an index.
        const bool matches = std::any_of(wagon->Stats.begin(), wagon->Stats.end(), [this](const auto& stat) {
            const auto slot = static_cast<size_t>(stat.Type);
            return slot < _showWagonCargoFilter.size() && _showWagonCargoFilter[slot];
        });
        if (matches) {
            filtered.push_back(wagon);
        }
    }
    _wagonsLayout.SetInstances(filtered);
    ShowEmptyNote(WagonListFilteredEmpty, filtered.empty());
}

void WarehousePopupBehaviour::OnFilterCallback(CargoType cargoType, bool isOn) {
    if (cargoType < CargoType::Wood || cargoType > CargoType::Goods) {
        throw std::out_of_range("cargoType");
    }
    // The range was checked above, so cargo type 2 lands on entry 7, the value of its cargo stat.
    _showWagonCargoFilter[static_cast<size_t>(cargoType) + 5] = isOn;
    SwitchContent();
}

void WarehousePopupBehaviour::OnFilter(Engine::UI::Button* pressed, StatType stat) {
    for (auto* button : {WoodFilterButton, CoalFilterButton, SteelFilterButton, OilFilterButton, GoodsFilterButton}) {
        if (button != nullptr) {
            button->SetInteractable(button != pressed || stat == StatType::Power);
        }
    }
    SwitchContent();
}

void WarehousePopupBehaviour::SwapLocomotive(const ItemPtr& locomotive) {
    auto* model = GameModel();
    if (model == nullptr) {
        return;
    }
    // Another locomotive can change the train's power, and with it the number of tabs and the
    // total written on them, so the tabs are rebuilt. Selecting again lights the current tab;
    // passing false leaves the scroll position alone.
    model->TrainModel().SetLocomotive(locomotive);
    RebuildTabs();
    SelectTab(_currentSelection, false);
    SwitchContent();
}

void WarehousePopupBehaviour::SwapWagon(const ItemPtr& wagon) {
    auto* model = GameModel();
    if (model == nullptr) {
        return;
    }
    // Expects a wagon slot to be selected. A filled slot is exchanged in place, and the tabs can
    // stay. On the free slot the train grows, so they are rebuilt: with 3 wagons, power 5 and
    // selection 3, adding one makes 5 tabs, and tab 3 is no longer the free one.
    if (_currentSelection < static_cast<int>(model->TrainModel().Wagons().size())) {
        model->TrainModel().SwapWagon(_currentSelection, wagon);
    } else {
        model->TrainModel().AddWagon(wagon);
        RebuildTabs();
        SelectTab(_currentSelection, false);
    }
    SwitchContent();
}

void WarehousePopupBehaviour::Scrap(const ItemPtr& item) {
    auto* model = GameModel();
    if (model == nullptr || item == nullptr) {
        return;
    }
    // An item without a locomotive definition is treated as a wagon. Only the warehouse store
    // changes, so the tabs are not rebuilt.
    if (item->LocoDef != nullptr) {
        model->WarehouseModel().RemoveLocomotive(item);
    } else {
        model->WarehouseModel().RemoveWagon(item);
    }
    SwitchContent();
}

void WarehousePopupBehaviour::OnClose() {
    if (_onClose) {
        // Taken out and cleared before the call, so the callback runs once even if it leads back
        // here, and a new one set during the call is not overwritten.
        auto onClose = std::move(_onClose);
        _onClose = nullptr;
        onClose();
    }
    _locomotivesLayout.RemoveAllInstances();
    _wagonsLayout.RemoveAllInstances();
}

}  // namespace Game::Presentation::UI::Popups::WarehousePopup
