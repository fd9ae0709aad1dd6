/*
 * Turns enumerators into their names by using the integer value as an index into a constant array.
 * The four ToString overloads differ in the array and the enum name they pass to one shared
 * template, which does the bounds check.
 */
#include "definitions/enums.h"

#include <array>
#include <stdexcept>
#include <string>

namespace Game::Model {
namespace {

template <typename Enum, std::size_t N>
std::string_view NameOf(Enum value, const std::array<std::string_view, N>& names, const char* enumName) {
    const auto index = static_cast<int32_t>(value);
    // N is deduced from the array, so the limit follows its length: CargoType 5 gives "Gem", while
    // 6 throws "CargoType has no value 6".
    if (index < 0 || static_cast<std::size_t>(index) >= N) {
        throw std::out_of_range(std::string(enumName) + " has no value " + std::to_string(index));
    }
    return names[static_cast<std::size_t>(index)];
}

// Position stands for the enumerator's value, so these lists must keep the order of enums.h.
constexpr std::array<std::string_view, 10> kStatNames{
    "Power",     "Speed",     "Durability", "DurabilityLoss", "CargoBonus",
    "CargoWood", "CargoCoal", "CargoSteel", "CargoOil",       "CargoGoods"};
constexpr std::array<std::string_view, 6> kCargoNames{"Wood", "Coal", "Steel", "Oil", "Goods", "Gem"};
constexpr std::array<std::string_view, 5> kRarityNames{"Common", "Rare", "Unique", "Epic", "Legendary"};
constexpr std::array<std::string_view, 3> kBoostNames{"CargoCrew", "RepairCrew", "Navigator"};

}  // namespace

std::string_view ToString(StatType value) {
    return NameOf(value, kStatNames, "StatType");
}
std::string_view ToString(CargoType value) {
    return NameOf(value, kCargoNames, "CargoType");
}
std::string_view ToString(RarityType value) {
    return NameOf(value, kRarityNames, "RarityType");
}
std::string_view ToString(BoostType value) {
    return NameOf(value, kBoostNames, "BoostType");
}

}  // namespace Game::Model
