// What a list entry's main component does with its data item: fill its controls from it. The list
// calls it when an entry is first shown for an item and again whenever it is reused or refreshed, so
// it must work on an instance that showed other data before.
#pragma once

#include <type_traits>

#include "engine/scene/component.h"

namespace Utils::LayoutAnimator {

template <typename T>
class ILayoutElementInitiator {
public:
    virtual ~ILayoutElementInitiator() = default;
    virtual void Init(const T& initialArgument) = 0;
};

// An entry template's main component: an engine component that can be initialised with TData.
template <typename TComponent, typename TData>
concept LayoutElementComponent = std::is_base_of_v<Engine::Component, TComponent> &&
    std::is_base_of_v<ILayoutElementInitiator<TData>, TComponent>;

}  // namespace Utils::LayoutAnimator
