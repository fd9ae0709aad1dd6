// A scrolling list whose entries glide to their places, fade in when they first appear and fade out
// when they leave, and that draws only the entries in view, reusing their instances as it scrolls.
//
// Each data item gets a virtual element: an empty rectangle under the layout container, placed by the
// container's layout group like any child. Drawn entries (visual elements, instances of the template)
// live under "VisualParent", a sibling of the container that takes no part in the layout, and follow
// the virtual element they show. Only virtual elements in view (widened by the cull tolerance) have a
// visual element; one that scrolls out is hidden once its handler is done animating, and hidden or
// orphaned instances are reused before new ones are made. The animator never destroys an instance.
//
// Every change is deferred: AddInstance, SetInstances, RemoveInstance and RemoveAllInstances only
// queue, and the queue runs at the end of the next Update, in request order (changes queued while it
// runs run in the same pass). So the virtual elements a change makes in one frame are laid out before
// the next frame's Update gives them visual elements.
//
// The animator is a plain object owned by a screen component. It registers its Update (and, when it
// waits for animations, its animation check) with the interaction component it finds above the
// container, under its own key, and withdraws them when it is destroyed.
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/object_handle.h"
#include "engine/scene/template.h"
#include "engine/ui/rect_transform.h"
#include "framework/log.h"
#include "ui/layout_animator/data_handle.h"
#include "ui/layout_animator/i_layout_element_handler.h"
#include "ui/layout_animator/i_layout_element_initiator.h"
#include "ui/layout_animator/layout_animator_hierarchy.h"
#include "ui/layout_animator/layout_animator_interaction_behaviour.h"
#include "ui/layout_animator/layout_animator_visual_element_behaviour.h"
#include "ui/layout_animator/map.h"
#include "ui/layout_animator/rect_visibility_tester.h"

namespace Utils::LayoutAnimator {

template <typename TComponent, typename TData>
requires LayoutElementComponent<TComponent, TData> && DataHandle<TData>
class LayoutAnimatorPooled {
public:
    static constexpr std::string_view kLogTag = "LayoutAnimatorPooled";

    using VirtualElement = Engine::UI::RectTransform*;
    using DataFormatter = std::function<std::string(const TData&)>;

    // One drawn entry: the template instance and the components the list drives on it.
    class VisualInstance {
    public:
        VisualInstance(TComponent& mainComponent, ILayoutElementHandler& stateHandler,
                       LayoutAnimatorVisualElementBehaviour& elementBehaviour,
                       LayoutAnimatorInteractionBehaviour* interactionBehaviour)
            : MainComponent(&mainComponent),
              StateHandler(&stateHandler),
              ElementBehaviour(&elementBehaviour),
              InteractionBehaviour(interactionBehaviour) {}

        // All on the instance object, which the list keeps and never destroys.
        TComponent* MainComponent;
        ILayoutElementHandler* StateHandler;
        LayoutAnimatorVisualElementBehaviour* ElementBehaviour;
        Engine::ObjectHandle<LayoutAnimatorInteractionBehaviour> InteractionBehaviour;

        // Shows data for virtualElement: follows it, fills the controls, starts at its place, active.
        void Init(VirtualElement virtualElement, const TData& data) {
            ElementBehaviour->Init(virtualElement, InteractionBehaviour.Get());
            _lastData = data;
            MainComponent->Init(data);
            LayoutAnimatorHierarchy::SetWorldPosition(
                *MainComponent->GetTransform(),
                LayoutAnimatorHierarchy::WorldPosition(*virtualElement->GetTransform()));
            SetActive(true);
        }

        // Fills the controls again from the data last shown, when there is some and it is shown.
        void Refresh() {
            if (_lastData != nullptr && IsActive()) {
                MainComponent->Init(_lastData);
            }
        }

        void SetActive(bool active) { MainComponent->GetGameObject()->SetActive(active); }
        // The instance object's own flag.
        bool IsActive() const { return MainComponent->GetGameObject()->ActiveSelf(); }
        const TData& LastData() const { return _lastData; }

    private:
        TData _lastData{};
    };

    // virtualLayoutParent: the layout container, whose parent rectangle is the viewport (else
    // std::invalid_argument). objectTemplate builds an entry whose root carries a TComponent.
    // cullTolerance widens the viewport on every side, in the container's local units.
    LayoutAnimatorPooled(Engine::UI::RectTransform& virtualLayoutParent, Engine::Template objectTemplate,
                         bool stopAtAnimations, float cullTolerance)
        : _viewport(&LayoutAnimatorHierarchy::ViewportOf(virtualLayoutParent)),
          _virtualLayoutParent(&virtualLayoutParent),
          _template(std::move(objectTemplate)),
          _stopAtAnimations(stopAtAnimations),
          _cullTolerance(cullTolerance) {
        if (!_template) {
            throw std::invalid_argument("LayoutAnimatorPooled: the entry template is empty");
        }
        LayoutAnimatorInteractionBehaviour& interaction =
            LayoutAnimatorHierarchy::FindOrAddInteraction(virtualLayoutParent);
        _interactionBehaviour = &interaction;
        interaction.SetUpdateAction(this, [this] { Update(); });
        if (_stopAtAnimations) {
            interaction.SetAnimationCheckFunction(this, [this] { return IsAnyAnimationActive(); });
        }
        _visualParent = LayoutAnimatorHierarchy::CreateVisualParent(*_viewport.Get());
    }

    ~LayoutAnimatorPooled() {
        if (LayoutAnimatorInteractionBehaviour* interaction = _interactionBehaviour.Get()) {
            interaction->Unregister(this);
        }
    }

    // The interaction component calls back into this object.
    LayoutAnimatorPooled(const LayoutAnimatorPooled&) = delete;
    LayoutAnimatorPooled& operator=(const LayoutAnimatorPooled&) = delete;

    // Queues an add with a fade-in. An item already in the list moves to its end instead.
    void AddInstance(TData dataAsReference) {
        _commandQueue.push_back(Command{CommandKind::Add, std::move(dataAsReference), true, {}});
    }
    // Queues a replacement of the whole list by items, in their order: items not in it leave with
    // their fade-out, items already in it keep their entry and move into place.
    void SetInstances(const std::vector<TData>& items, bool playFadeInAnimation) {
        _commandQueue.push_back(Command{CommandKind::Replace, TData{}, playFadeInAnimation, items});
    }
    void RemoveInstance(TData dataAsReference) {
        _commandQueue.push_back(Command{CommandKind::Remove, std::move(dataAsReference), false, {}});
    }
    // Queues the removal of everything, cutting every fade short.
    void RemoveAllInstances() {
        _commandQueue.push_back(Command{CommandKind::RemoveAll, TData{}, false, {}});
    }

    // Nothing queued, no item in the list and no entry drawn (fading ones count as drawn).
    bool IsEmpty() const {
        return _commandQueue.empty() && _transformDataMap.Count() == 0 &&
               std::none_of(_visualInstances.begin(), _visualInstances.end(),
                            [](const std::unique_ptr<VisualInstance>& visual) { return visual->IsActive(); });
    }

    bool IsAnyAnimationActive() const {
        return std::any_of(_visualInstances.begin(), _visualInstances.end(),
                           [](const std::unique_ptr<VisualInstance>& visual) {
                               return visual->StateHandler->IsAnimating();
                           });
    }

    // The per-frame step, called by the interaction component. Steady frames do not allocate.
    void Update() {
        Engine::UI::RectTransform* layoutParent = _virtualLayoutParent.Get();
        Engine::UI::RectTransform* viewport = _viewport.Get();
        if (layoutParent == nullptr || viewport == nullptr || !_visualParent.IsAlive()) {
            return;  // the list's objects went with their scene
        }
        CleanUpOrphans();
        UpdateVisualisations(*viewport, *layoutParent);
        if (_dataRefreshRequired) {
            RefreshShown();
            _dataRefreshRequired = false;
        }
        RunQueuedChanges();
    }

    const Utils::IReadOnlyMap<VirtualElement, TData>& DataMap() const { return _transformDataMap; }

    LayoutAnimatorInteractionBehaviour* InteractionBehaviour() const { return _interactionBehaviour.Get(); }
    Engine::UI::RectTransform* Viewport() const { return _viewport.Get(); }
    Engine::UI::RectTransform* VirtualLayoutParent() const { return _virtualLayoutParent.Get(); }
    Engine::UI::RectTransform* VisualParent() const { return _visualParent.Get(); }
    const Engine::Template& Template() const { return _template; }
    bool StopAtAnimations() const { return _stopAtAnimations; }
    float CullTolerance() const { return _cullTolerance; }

    // How data items appear in log lines; by default the address they point at.
    void SetDataFormatter(DataFormatter formatter) { _dataFormatter = std::move(formatter); }

private:
    enum class CommandKind { Add, Remove, Replace, RemoveAll };

    // A queued change carries its own data.
    struct Command {
        CommandKind kind;
        TData data;
        bool playFadeInAnimation;
        std::vector<TData> items;
    };

    // 1. Orphans that have finished fading out are hidden, and hidden ones leave the orphan set.
    void CleanUpOrphans() {
        for (VisualInstance* orphan : _orphanVisualisations) {
            if (orphan->StateHandler->IsReusable()) {
                orphan->SetActive(false);
            }
        }
        std::erase_if(_orphanVisualisations,
                      [](const VisualInstance* orphan) { return !orphan->IsActive(); });
    }

    // 2-3. One visibility test per entry. Entries that left the view give up their instances before
    // entries that came into view take one, so a scroll reuses instead of growing the pool.
    void UpdateVisualisations(const Engine::UI::RectTransform& viewport,
                              const Engine::UI::RectTransform& layoutParent) {
        Utils::RectVisibilityTester tester(viewport, layoutParent, _cullTolerance);
        _visibility.clear();
        for (const auto& [virtualElement, data] : _transformDataMap) {
            const bool visible = tester.IsVisible(*virtualElement);
            _visibility.push_back(visible ? 1 : 0);
            if (!visible) {
                HideIfLeft(virtualElement);
            }
        }
        std::size_t index = 0;
        for (const auto& [virtualElement, data] : _transformDataMap) {
            const bool visible = _visibility[index++] != 0;
            // Looked at once: an element off screen at its first update never fades in later.
            const bool fadeIn = TakeNewlyCreated(virtualElement);
            if (visible && !_activeVisualisations.contains(virtualElement)) {
                AssignVisualisation(virtualElement, data, fadeIn);
            }
        }
    }

    void HideIfLeft(VirtualElement virtualElement) {
        auto shown = _activeVisualisations.find(virtualElement);
        if (shown == _activeVisualisations.end()) {
            return;
        }
        VisualInstance* visual = shown->second;
        if (!visual->StateHandler->IsReusable()) {
            return;  // still animating: stays shown until a later update
        }
        visual->SetActive(false);
        _activeVisualisations.erase(shown);
        if (!visual->ElementBehaviour->CompareVirtualTransform(virtualElement)) {
            Corvane::Common::Log::Error(fmt::format("Virtual transform mismatch. Key: {}; Value: {}",
                                                    virtualElement->GetGameObject()->Name(),
                                                    visual->ElementBehaviour->GetGameObject()->Name()));
        }
    }

    bool TakeNewlyCreated(VirtualElement virtualElement) {
        auto found = std::find(_newlyCreated.begin(), _newlyCreated.end(), virtualElement);
        if (found == _newlyCreated.end()) {
            return false;
        }
        _newlyCreated.erase(found);
        return true;
    }

    void AssignVisualisation(VirtualElement virtualElement, const TData& data, bool fadeIn) {
        VisualInstance& visual = FreeVisualInstance();
        // A reused orphan is shown again: cleaning up orphans must not hide it later.
        std::erase(_orphanVisualisations, &visual);
        _activeVisualisations.emplace(virtualElement, &visual);
        visual.Init(virtualElement, data);
        if (fadeIn) {
            visual.StateHandler->OnAddedToLayoutGroup();
        }
    }

    // The first hidden instance, or the first orphan done with its fade-out, else a new one.
    VisualInstance& FreeVisualInstance() {
        for (const std::unique_ptr<VisualInstance>& visual : _visualInstances) {
            if (!visual->IsActive() ||
                (visual->ElementBehaviour->IsOrphan() && visual->StateHandler->IsReusable())) {
                return *visual;
            }
        }
        return CreateVisualInstance();
    }

    VisualInstance& CreateVisualInstance() {
        Engine::GameObject* object = Engine::Object::Instantiate(_template, _visualParent->GetTransform());
        LayoutAnimatorHierarchy::SetLocalPosition(*object->GetTransform(), glm::vec3(0.0f));
        object->GetTransform()->SetLocalScale(glm::vec3(1.0f));
        TComponent* main = object->GetComponent<TComponent>();
        if (main == nullptr) {
            Engine::Object::Destroy(object);
            throw std::invalid_argument("LayoutAnimatorPooled: template '" + _template.Name() +
                                        "' has no component of the entry type on its root");
        }
        ILayoutElementHandler& handler = LayoutAnimatorHierarchy::ResolveHandler(*main);
        LayoutAnimatorVisualElementBehaviour& follower =
            LayoutAnimatorHierarchy::ResolveElementBehaviour(*object);
        _visualInstances.push_back(
            std::make_unique<VisualInstance>(*main, handler, follower, _interactionBehaviour.Get()));
        return *_visualInstances.back();
    }

    // 4. Every shown entry fills its controls again, in list order.
    void RefreshShown() {
        for (const auto& [virtualElement, data] : _transformDataMap) {
            if (auto shown = _activeVisualisations.find(virtualElement);
                shown != _activeVisualisations.end()) {
                shown->second->Refresh();
            }
        }
    }

    // 5. The queue keeps its storage from frame to frame. A change is moved out before it runs, so a
    // change that queues another cannot pull its own data from under itself.
    void RunQueuedChanges() {
        std::size_t next = 0;
        try {
            while (next < _commandQueue.size()) {
                Command command = std::move(_commandQueue[next]);
                ++next;
                Run(command);
            }
        } catch (...) {
            // The failed change is dropped with those before it; the rest wait for the next frame.
            _commandQueue.erase(_commandQueue.begin(),
                                _commandQueue.begin() + static_cast<std::ptrdiff_t>(next));
            throw;
        }
        _commandQueue.clear();
    }

    void Run(Command& command) {
        switch (command.kind) {
            case CommandKind::Add:
                AddInstance_Internal(command.data, command.playFadeInAnimation);
                return;
            case CommandKind::Remove:
                RemoveInstance_Internal(command.data);
                return;
            case CommandKind::Replace:
                SetInstances_Internal(command.items, command.playFadeInAnimation);
                return;
            case CommandKind::RemoveAll:
                RemoveAllInstances_Internal();
                return;
        }
    }

    void AddInstance_Internal(const TData& data, bool playFadeInAnimation) {
        if (data == nullptr) {
            Corvane::Common::Log::Error("Reference data is null", kLogTag);
            return;
        }
        if (_transformDataMap.ContainsKey(data)) {
            _transformDataMap[data]->GetTransform()->SetAsLastSibling();
            return;
        }
        EnsureTemplateShape();
        VirtualElement virtualElement = LayoutAnimatorHierarchy::CreateVirtualElement(
            *_virtualLayoutParent.Get(), "Virtual " + _template.Name(), *_templateSize, _templatePivot);
        _transformDataMap.Add(virtualElement, data);
        if (playFadeInAnimation) {
            _newlyCreated.push_back(virtualElement);
        }
    }

    void RemoveInstance_Internal(const TData& data) {
        if (data == nullptr) {
            return;
        }
        if (!_transformDataMap.ContainsKey(data)) {
            Corvane::Common::Log::Error(
                fmt::format("Instance does not exists with the given data={}", DataText(data)), kLogTag);
            return;
        }
        VirtualElement virtualElement = _transformDataMap[data];
        _transformDataMap.Remove(data);
        if (auto shown = _activeVisualisations.find(virtualElement); shown != _activeVisualisations.end()) {
            VisualInstance* visual = shown->second;
            _activeVisualisations.erase(shown);
            // It keeps playing its fade-out where it stands, then goes back to the pool.
            if (std::find(_orphanVisualisations.begin(), _orphanVisualisations.end(), visual) ==
                _orphanVisualisations.end()) {
                _orphanVisualisations.push_back(visual);
            }
            visual->StateHandler->OnRemovedFromLayoutGroup();
        }
        std::erase(_newlyCreated, virtualElement);
        DestroyVirtualElement(virtualElement);
    }

    void SetInstances_Internal(const std::vector<TData>& items, bool playFadeInAnimation) {
        std::unordered_set<TData> kept(items.begin(), items.end());
        // Gathered first: removing changes the map being walked.
        std::vector<TData> leaving;
        for (const auto& [virtualElement, data] : _transformDataMap) {
            if (!kept.contains(data)) {
                leaving.push_back(data);
            }
        }
        for (const TData& data : leaving) {
            RemoveInstance_Internal(data);
        }
        for (const TData& data : items) {
            AddInstance_Internal(data, playFadeInAnimation);
        }
        _dataRefreshRequired = true;
    }

    void RemoveAllInstances_Internal() {
        for (const auto& [virtualElement, data] : _transformDataMap) {
            if (auto shown = _activeVisualisations.find(virtualElement);
                shown != _activeVisualisations.end()) {
                shown->second->StateHandler->OnRemovedFromLayoutGroup();
            }
        }
        for (const std::unique_ptr<VisualInstance>& visual : _visualInstances) {
            visual->SetActive(false);
        }
        for (const auto& [virtualElement, data] : _transformDataMap) {
            DestroyVirtualElement(virtualElement);
        }
        _activeVisualisations.clear();
        _transformDataMap.Clear();
        _newlyCreated.clear();
        // Every instance is hidden now, so none is still fading out as an orphan.
        _orphanVisualisations.clear();
    }

    // Hidden at once, so the layout closes the gap even if it runs before the end of the frame.
    static void DestroyVirtualElement(VirtualElement virtualElement) {
        virtualElement->GetGameObject()->SetActive(false);
        Engine::Object::Destroy(virtualElement->GetGameObject());
    }

    // Virtual elements take the size and pivot of the template's rectangle. A template is a
    // factory, so they are read from its first instance, which then waits hidden in the pool.
    void EnsureTemplateShape() {
        if (_templateSize.has_value()) {
            return;
        }
        VisualInstance& first = CreateVisualInstance();
        first.SetActive(false);
        const Engine::GameObject* object = first.MainComponent->GetGameObject();
        const auto* rect = object->GetComponent<Engine::UI::RectTransform>();
        _templateSize = rect != nullptr ? rect->Size() : glm::vec2(0.0f);
        _templatePivot = rect != nullptr ? rect->Pivot() : glm::vec2(0.5f);
    }

    std::string DataText(const TData& data) const {
        return _dataFormatter ? _dataFormatter(data) : DataHandleText(data);
    }

    Engine::ObjectHandle<LayoutAnimatorInteractionBehaviour> _interactionBehaviour;
    Engine::ObjectHandle<Engine::UI::RectTransform> _viewport;
    Engine::ObjectHandle<Engine::UI::RectTransform> _virtualLayoutParent;
    Engine::ObjectHandle<Engine::UI::RectTransform> _visualParent;
    Engine::Template _template;
    std::optional<glm::vec2> _templateSize;
    glm::vec2 _templatePivot{0.5f};

    // Every instance ever made, in creation order; owned here, never shrinks.
    std::vector<std::unique_ptr<VisualInstance>> _visualInstances;
    std::unordered_map<VirtualElement, VisualInstance*> _activeVisualisations;
    Utils::Map<VirtualElement, TData> _transformDataMap;
    // Few at a time and emptied by the next update: a vector searched in place.
    std::vector<VirtualElement> _newlyCreated;
    std::vector<VisualInstance*> _orphanVisualisations;
    bool _stopAtAnimations;
    std::vector<Command> _commandQueue;
    float _cullTolerance;
    bool _dataRefreshRequired = false;
    // One flag per entry of the map, reused by every update.
    std::vector<char> _visibility;
    DataFormatter _dataFormatter;
};

}  // namespace Utils::LayoutAnimator
