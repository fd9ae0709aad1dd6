/*
 * Fills one list row from its wagon, through the widget pointers and the atlas that the row's
 * template builder has set; a null one is skipped.
 */
#include "showcase/gallery/gallery_wagon_entry.h"

#include <algorithm>
#include <array>
#include <string>

#include "definitions/sprite_ids.h"
#include "engine/sprite/sprite_atlas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "showcase/gallery/gallery_list.h"

namespace Game::UI::Gallery {
namespace {

// Indexed by the clamped rarity, so its size has to agree with the upper bound of 4 in Init.
constexpr std::array<const char*, 5> kRarityNames{
    "Common", "<color=#1E8449>Rare</color>", "<color=#2E86C1>Unique</color>", "<color=#8E44AD>Epic</color>",
    "<color=#D68910>Legendary</color>"};

}  // namespace

void GalleryWagonEntry::Init(const std::shared_ptr<GalleryWagon>& wagon) {
    if (!wagon) {
        return;
    }
    // Keeps the name table and the sprite id lookup in range: a rarity of 7 shows as Legendary, -1
    // as Common.
    const std::size_t rarity = static_cast<std::size_t>(std::clamp(wagon->Rarity, 0, 4));
    if (Name != nullptr) {
        Name->SetText(wagon->Name);
    }
    if (RarityName != nullptr) {
        RarityName->SetText(kRarityNames[rarity]);
    }
    // Without an atlas the images keep their sprites while the texts above still change.
    if (Atlas != nullptr) {
        if (Badge != nullptr) {
            Badge->SetSprite(Atlas->GetSprite(Game::Model::SpriteIds::kRarity[rarity]));
        }
        if (CargoIcon != nullptr) {
            CargoIcon->SetSprite(Atlas->GetSprite(wagon->Cargo));
        }
    }
}

}  // namespace Game::UI::Gallery
