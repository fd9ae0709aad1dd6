// The names the game's sprites are known by. The main atlas draws one sprite under each, the asset
// manager and the notifications look them up by these, and their tests read them from here, so a name
// is written once. Tables are indexed by the enumerations' values.
#pragma once

#include <array>
#include <string_view>

namespace Game::Model::SpriteIds {

// By CargoType: the five materials and the gem.
inline constexpr std::array<std::string_view, 6> kCargo{
    "KR7-Materials_wood", "KR7-Materials_coal_ore", "KR7-Materials_steel", "KR7-Materials_crude_oil",
    "goods",              "gem_1",
};

// By RarityType.
inline constexpr std::array<std::string_view, 5> kRarity{
    "rarity_common", "rarity_rare", "rarity_unique", "rarity_epic", "rarity_legendary",
};

// By StatType from Power to CargoBonus; a cargo stat (CargoWood and on) shows its material's sprite.
inline constexpr std::array<std::string_view, 5> kStat{"power", "speed", "durability", "wear", "cargo"};

// What an id missing from the atlas is replaced by.
inline constexpr std::string_view kMissing = "missing";

inline constexpr std::string_view kNotificationSmall = "notification_small_icon";
inline constexpr std::string_view kNotificationLarge = "notification_large_icon";

}  // namespace Game::Model::SpriteIds
