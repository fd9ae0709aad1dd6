// The per-type answers, kept in a small table keyed by the type's identity.
#include "engine/ui/component_kinds.h"

#include <array>
#include <cstddef>
#include <typeinfo>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Engine::UI {

namespace {

uint8_t Classify(const Component& component) {
    uint8_t kinds = 0;
    const Component* c = &component;
    if (dynamic_cast<const Graphic*>(c) != nullptr) {
        kinds |= ComponentKind::kGraphic;
    }
    if (dynamic_cast<const Image*>(c) != nullptr) {
        kinds |= ComponentKind::kImage;
    }
    if (dynamic_cast<const Text*>(c) != nullptr) {
        kinds |= ComponentKind::kText;
    }
    if (dynamic_cast<const RectMask2D*>(c) != nullptr) {
        kinds |= ComponentKind::kMask;
    }
    if (dynamic_cast<const CanvasGroup*>(c) != nullptr) {
        kinds |= ComponentKind::kGroup;
    }
    if (dynamic_cast<const LayoutGroup*>(c) != nullptr) {
        kinds |= ComponentKind::kLayoutGroup;
    }
    if (dynamic_cast<const RectTransform*>(c) != nullptr) {
        kinds |= ComponentKind::kRect;
    }
    return kinds;
}

// Open addressing on the type_info's address. A type whose type_info exists twice (one copy a shared
// library) just takes two entries. Per thread, so that nothing is shared; a full table answers by
// dynamic_cast, as slowly as before but still right.
struct KindTable {
    static constexpr std::size_t kSize = 256;
    std::array<const std::type_info*, kSize> types{};
    std::array<uint8_t, kSize> kinds{};
};

}  // namespace

uint8_t KindsOf(const Component& component) {
    thread_local KindTable table;
    const std::type_info* type = &typeid(component);
    std::size_t at = (reinterpret_cast<std::uintptr_t>(type) >> 4) % KindTable::kSize;
    for (std::size_t probe = 0; probe < KindTable::kSize; ++probe) {
        if (table.types[at] == type) {
            return table.kinds[at];
        }
        if (table.types[at] == nullptr) {
            table.types[at] = type;
            table.kinds[at] = Classify(component);
            return table.kinds[at];
        }
        at = (at + 1) % KindTable::kSize;
    }
    return Classify(component);
}

template <typename T>
const T* As(const Component* component) {
    // Every interface type derives from Component once and without virtual bases, so the static
    // cast lands where dynamic_cast would.
    return component != nullptr && (KindsOf(*component) & Detail::KindFor<T>()) != 0
               ? static_cast<const T*>(component)
               : nullptr;
}

template const Graphic* As<Graphic>(const Component*);
template const Image* As<Image>(const Component*);
template const Text* As<Text>(const Component*);
template const RectMask2D* As<RectMask2D>(const Component*);
template const CanvasGroup* As<CanvasGroup>(const Component*);
template const LayoutGroup* As<LayoutGroup>(const Component*);
template const RectTransform* As<RectTransform>(const Component*);

RectTransform* RectOf(const GameObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (RectTransform* rect = As<RectTransform>(object.GetComponentAt(i))) {
            return rect;
        }
    }
    return nullptr;
}

}  // namespace Engine::UI
