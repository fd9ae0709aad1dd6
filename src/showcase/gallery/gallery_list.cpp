/*
 * Holds a fixed set of wagons and shows those that pass a filter as rows driven by a pooled layout
 * animator. The constructor only makes the data; Init builds the animator over the container and
 * applies the first filter, so it has to run before SetFilter can show anything. Each SetFilter
 * selects from the full set again, hands the selection to the animator and resizes the container
 * to match. The rows come from EntryTemplate, and GalleryWagonEntry fills them from a wagon.
 */
#include "showcase/gallery/gallery_list.h"

#include "definitions/sprite_ids.h"
#include "engine/anim/animator.h"
#include "engine/anim/standard_ui_animations.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "showcase/gallery/gallery_wagon_entry.h"
#include "showcase/gallery/gallery_widgets.h"
#include "ui/layout_animator/layout_animator_pooled.h"

namespace Game::UI::Gallery {

namespace SpriteIds = Game::Model::SpriteIds;
namespace {

using Engine::UI::RectTransform;
using Engine::UI::TextAnchor;

constexpr glm::vec2 kEntrySize{460.0f, 76.0f};
// The row height of 76 plus 8. SetFilter multiplies it by the number of rows to size the content,
// so a change to kEntrySize.y has to be carried over here.
constexpr float kEntryStep = 84.0f;

// Describes how a row is built: the root carries the animation, background and entry components,
// and the child objects carry the badge, the two texts and the cargo icon. The builder captures
// the atlas as a bare pointer and stores it in the entry, so the atlas must outlive both the
// template and the rows.
Engine::Template EntryTemplate(const Engine::SpriteAtlas* atlas) {
    return Engine::Template("GalleryWagonEntry", [atlas](Engine::Transform* parent) {
        GalleryWidgets ui{atlas};
        RectTransform* root = GalleryWidgets::Rect("GalleryWagonEntry", parent, {0.0f, 0.0f}, kEntrySize);
        Engine::GameObject* object = root->GetGameObject();
        object->AddComponent<Engine::UI::CanvasGroup>();
        object->AddComponent<Engine::Animator>()->SetController(
            Engine::StandardUiAnimations::ListItemController());
        ui.AddImage(root, "ui_panel", {1.0f, 0.99f, 0.95f, 1.0f});
        auto* entry = object->AddComponent<GalleryWagonEntry>();
        entry->Atlas = atlas;
        RectTransform* badge =
            GalleryWidgets::Rect("Badge", root->GetTransform(), {-190.0f, 0.0f}, {56.0f, 56.0f});
        // The first rarity's sprite is only a starting value, like the empty texts and the first
        // cargo icon below; GalleryWagonEntry::Init replaces them with the wagon's own.
        entry->Badge = ui.AddImage(badge, std::string(SpriteIds::kRarity[0]));
        RectTransform* name =
            GalleryWidgets::Rect("Name", root->GetTransform(), {-20.0f, 12.0f}, {260.0f, 36.0f});
        entry->Name = GalleryWidgets::AddText(name, "", 28.0f, Palette::kInk, TextAnchor::MiddleLeft);
        RectTransform* rarity =
            GalleryWidgets::Rect("Rarity", root->GetTransform(), {-20.0f, -18.0f}, {260.0f, 28.0f});
        entry->RarityName =
            GalleryWidgets::AddText(rarity, "", 22.0f, Palette::kInkSoft, TextAnchor::MiddleLeft);
        RectTransform* cargo =
            GalleryWidgets::Rect("Cargo", root->GetTransform(), {185.0f, 0.0f}, {60.0f, 60.0f});
        entry->CargoIcon = ui.AddImage(cargo, std::string(SpriteIds::kCargo[0]));
        return object;
    });
}

}  // namespace

struct GalleryList::Impl {
    using Animator =
        Utils::LayoutAnimator::LayoutAnimatorPooled<GalleryWagonEntry, std::shared_ptr<GalleryWagon>>;
    // Null until Init, which is how SetFilter tells whether there is a list to update.
    std::unique_ptr<Animator> animator;
    RectTransform* container = nullptr;
    // The current selection in the order of _wagons, refilled in place by each SetFilter. It
    // shares the wagons instead of copying them, so a wagon keeps its identity from one filter to
    // the next.
    std::vector<std::shared_ptr<GalleryWagon>> shown;
};

GalleryList::GalleryList() : _impl(std::make_unique<Impl>()) {
    const std::pair<const char*, std::string_view> wagons[] = {
        {"Timber flat", SpriteIds::kCargo[0]},
        {"Coal hopper", SpriteIds::kCargo[1]},
        {"Steel gondola", SpriteIds::kCargo[2]},
        {"Oil tanker", SpriteIds::kCargo[3]},
        {"Goods van", SpriteIds::kCargo[4]},
        {"Log carrier", SpriteIds::kCargo[0]},
        {"Ore wagon", SpriteIds::kCargo[1]},
        {"Coil car", SpriteIds::kCargo[2]},
        {"Tank car", SpriteIds::kCargo[3]},
        {"Box car", SpriteIds::kCargo[4]},
        {"Pulpwood rack", SpriteIds::kCargo[0]},
        {"Coke hopper", SpriteIds::kCargo[1]},
    };
    // Matched to wagons by position, so both arrays need the same length: index 7, the coil car,
    // gets rarity 4. A wagon added above needs its rarity added at the same place here.
    const int rarities[] = {0, 1, 0, 2, 3, 0, 1, 4, 0, 2, 1, 0};
    int index = 0;
    for (const auto& [name, cargo] : wagons) {
        _wagons.push_back(std::make_shared<GalleryWagon>(GalleryWagon{name, rarities[index++], std::string(cargo)}));
    }
}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
GalleryList::~GalleryList() = default;

std::string_view GalleryList::FilterName(Filter filter) {
    switch (filter) {
        case Filter::RareAndUp:
            return "Rare and up";
        case Filter::WoodAndCoal:
            return "Wood and coal";
        case Filter::All:
            break;
    }
    return "All";
}

// Filter::All leaves the switch and passes every wagon. Of the twelve built above, RareAndUp keeps
// seven (rarity 1 or more) and WoodAndCoal six (the first two cargo sprites).
bool GalleryList::Passes(const GalleryWagon& wagon, Filter filter) {
    switch (filter) {
        case Filter::RareAndUp:
            return wagon.Rarity >= 1;
        case Filter::WoodAndCoal:
            return wagon.Cargo == SpriteIds::kCargo[0] || wagon.Cargo == SpriteIds::kCargo[1];
        case Filter::All:
            break;
    }
    return true;
}

void GalleryList::Init(RectTransform* layoutContainer, const Engine::SpriteAtlas* atlas) {
    _impl->container = layoutContainer;
    _impl->animator = std::make_unique<Impl::Animator>(*layoutContainer, EntryTemplate(atlas), false, 0.0f);
    // Comes last because SetFilter returns at once without an animator, and it also gives the
    // container its first height.
    SetFilter(Filter::All);
}

int GalleryList::SetFilter(Filter filter) {
    if (!_impl->animator) {
        return 0;
    }
    _impl->shown.clear();
    for (const auto& wagon : _wagons) {
        if (Passes(*wagon, filter)) {
            _impl->shown.push_back(wagon);
        }
    }
    _impl->animator->SetInstances(_impl->shown, true);
    // The content grows with the rows so the scroll view can reach the last one.
    const glm::vec2 size = _impl->container->SizeDelta();
    // Only the height changes; the width stays as the container had it. Seven rows give 7 * 84 + 8
    // = 596, and an empty selection leaves 8.
    _impl->container->SetSizeDelta({size.x, static_cast<float>(_impl->shown.size()) * kEntryStep + 8.0f});
    return static_cast<int>(_impl->shown.size());
}

}  // namespace Game::UI::Gallery
