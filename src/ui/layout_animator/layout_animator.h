// The simple animated list: one drawn entry per data item, made on its first add and kept for good,
// with no culling and no queue. Each entry follows an empty layout rectangle under the layout
// container, as in LayoutAnimatorPooled, but needs no interaction component: it never waits for
// animations and never sticks to a drag.
//
// Changes take effect at once. Adding shows the item's pair (making it on the first add) at the end
// of the list; removing hides the pair's layout rectangle and lets the entry play its leaving
// animation where it stands. Nothing is ever destroyed.
#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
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
#include "ui/layout_animator/layout_animator_visual_element_behaviour.h"

namespace Utils::LayoutAnimator {

template <typename TComponent, typename TData>
requires LayoutElementComponent<TComponent, TData> && DataHandle<TData>
class LayoutAnimator {
public:
    static constexpr std::string_view kLogTag = "LayoutAnimator";

    using DataFormatter = std::function<std::string(const TData&)>;

    // The layout rectangle, the entry drawn for it and the entry's handler; all kept by the scene.
    struct TransformVisualPair {
        Engine::UI::RectTransform* VirtualElement = nullptr;
        TComponent* Visual = nullptr;
        ILayoutElementHandler* StateHandler = nullptr;
    };

    // virtualLayoutParent: the layout container, whose parent rectangle holds the drawn entries (else
    // std::invalid_argument). objectTemplate builds an entry whose root carries a TComponent.
    LayoutAnimator(Engine::UI::RectTransform& virtualLayoutParent, Engine::Template objectTemplate)
        : _virtualLayoutParent(&virtualLayoutParent), _template(std::move(objectTemplate)) {
        if (!_template) {
            throw std::invalid_argument("LayoutAnimator: the entry template is empty");
        }
        _visualParent = LayoutAnimatorHierarchy::CreateVisualParent(
            LayoutAnimatorHierarchy::ViewportOf(virtualLayoutParent));
    }

    LayoutAnimator(const LayoutAnimator&) = delete;
    LayoutAnimator& operator=(const LayoutAnimator&) = delete;

    // The entry showing data, shown again at the end of the list when it was known; null (and an
    // error in the log) for a null item.
    TComponent* AddInstance(const TData& data) {
        if (data == nullptr) {
            Corvane::Common::Log::Error("Reference data is null", kLogTag);
            return nullptr;
        }
        if (auto known = _index.find(data); known != _index.end()) {
            TransformVisualPair& pair = _instances[known->second].second;
            Activate(pair);
            return pair.Visual;
        }
        TransformVisualPair pair = CreatePair(data);
        _index.emplace(data, _instances.size());
        _instances.emplace_back(data, pair);
        Activate(pair);
        return pair.Visual;
    }

    // Hides the item's pair; a null item is ignored, an unknown one logged.
    void RemoveInstance(const TData& data) {
        if (data == nullptr) {
            return;
        }
        auto known = _index.find(data);
        if (known == _index.end()) {
            Corvane::Common::Log::Error(
                fmt::format("Instance does not exists with the given data={}", DataText(data)), kLogTag);
            return;
        }
        Deactivate(_instances[known->second].second);
    }

    void RemoveAllInstances() {
        for (auto& [data, pair] : _instances) {
            Deactivate(pair);
        }
    }

    // The pair made for data, or null when the item was never added.
    const TransformVisualPair* Find(const TData& data) const {
        auto known = _index.find(data);
        return known == _index.end() ? nullptr : &_instances[known->second].second;
    }

    Engine::UI::RectTransform* VirtualLayoutParent() const { return _virtualLayoutParent.Get(); }
    Engine::UI::RectTransform* VisualParent() const { return _visualParent.Get(); }
    const Engine::Template& Template() const { return _template; }

    // How data items appear in log lines; by default the address they point at.
    void SetDataFormatter(DataFormatter formatter) { _dataFormatter = std::move(formatter); }

private:
    TransformVisualPair CreatePair(const TData& data) {
        Engine::GameObject* object = Engine::Object::Instantiate(_template, _visualParent->GetTransform());
        LayoutAnimatorHierarchy::SetLocalPosition(*object->GetTransform(), glm::vec3(0.0f));
        object->GetTransform()->SetLocalScale(glm::vec3(1.0f));
        TComponent* visual = object->GetComponent<TComponent>();
        if (visual == nullptr) {
            Engine::Object::Destroy(object);
            throw std::invalid_argument("LayoutAnimator: template '" + _template.Name() +
                                        "' has no component of the entry type on its root");
        }
        visual->Init(data);
        const auto* rect = object->GetComponent<Engine::UI::RectTransform>();
        Engine::UI::RectTransform* virtualElement = LayoutAnimatorHierarchy::CreateVirtualElement(
            *_virtualLayoutParent.Get(), "Virtual " + _template.Name(),
            rect != nullptr ? rect->Size() : glm::vec2(0.0f),
            rect != nullptr ? rect->Pivot() : glm::vec2(0.5f));
        LayoutAnimatorHierarchy::ResolveElementBehaviour(*object).Init(virtualElement, nullptr);
        return TransformVisualPair{virtualElement, visual, &LayoutAnimatorHierarchy::ResolveHandler(*visual)};
    }

    static void Activate(TransformVisualPair& pair) {
        pair.VirtualElement->GetGameObject()->SetActive(true);
        pair.VirtualElement->GetTransform()->SetAsLastSibling();
        pair.StateHandler->OnAddedToLayoutGroup();
    }

    static void Deactivate(TransformVisualPair& pair) {
        pair.VirtualElement->GetGameObject()->SetActive(false);
        pair.StateHandler->OnRemovedFromLayoutGroup();
    }

    std::string DataText(const TData& data) const {
        return _dataFormatter ? _dataFormatter(data) : DataHandleText(data);
    }

    Engine::ObjectHandle<Engine::UI::RectTransform> _virtualLayoutParent;
    Engine::ObjectHandle<Engine::UI::RectTransform> _visualParent;
    Engine::Template _template;
    // Pairs in the order their items were first added (walks stay in one order from run to run),
    // with an index by item.
    std::vector<std::pair<TData, TransformVisualPair>> _instances;
    std::unordered_map<TData, std::size_t> _index;
    DataFormatter _dataFormatter;
};

}  // namespace Utils::LayoutAnimator
