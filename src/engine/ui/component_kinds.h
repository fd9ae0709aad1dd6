// What the interface's per-frame walks ask of a component: is it a graphic, an image, a label, a mask,
// an interaction group, a layout group or a rectangle. The answer depends on the component's dynamic
// type alone, so it is worked out once a type (by dynamic_cast) and looked up by the type's identity
// after that: a dynamic_cast that fails compares type names through the whole class hierarchy, and
// layout, drawing and ray casts ask it of every component of every interface object, every frame.
#pragma once

#include <cstdint>

#include "engine/scene/component.h"

namespace Engine::UI {

class CanvasGroup;
class Graphic;
class Image;
class LayoutGroup;
class RectMask2D;
class RectTransform;
class Text;

namespace ComponentKind {
enum : uint8_t {
    kGraphic = 1 << 0,
    kImage = 1 << 1,
    kText = 1 << 2,
    kMask = 1 << 3,
    kGroup = 1 << 4,
    kLayoutGroup = 1 << 5,
    kRect = 1 << 6,
};
}  // namespace ComponentKind

// The ComponentKind bits that fit component.
uint8_t KindsOf(const Component& component);

// The same as dynamic_cast to the interface type, without its cost.
template <typename T>
T* As(Component* component);
template <typename T>
const T* As(const Component* component);

// The first RectTransform among object's components, as GameObject::GetComponent finds it.
RectTransform* RectOf(const GameObject& object);

namespace Detail {
template <typename T>
constexpr uint8_t KindFor();
template <>
constexpr uint8_t KindFor<Graphic>() { return ComponentKind::kGraphic; }
template <>
constexpr uint8_t KindFor<Image>() { return ComponentKind::kImage; }
template <>
constexpr uint8_t KindFor<Text>() { return ComponentKind::kText; }
template <>
constexpr uint8_t KindFor<RectMask2D>() { return ComponentKind::kMask; }
template <>
constexpr uint8_t KindFor<CanvasGroup>() { return ComponentKind::kGroup; }
template <>
constexpr uint8_t KindFor<LayoutGroup>() { return ComponentKind::kLayoutGroup; }
template <>
constexpr uint8_t KindFor<RectTransform>() { return ComponentKind::kRect; }
}  // namespace Detail

// Defined where the types are complete (component_kinds.cpp instantiates them for every kind).
template <typename T>
T* As(Component* component) {
    return const_cast<T*>(As<T>(static_cast<const Component*>(component)));
}

}  // namespace Engine::UI
