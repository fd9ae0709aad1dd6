// The game's enumerations. Saved games store them by their integer values, so the numbers never change.
#pragma once

#include <cstdint>
#include <string_view>

namespace Game::Model {

enum class StatType : int32_t {
    Power = 0,           // wagons a locomotive adds to the pulling capacity; for the train, total capacity
    Speed = 1,           // miles per hour
    Durability = 2,      // maximum durability
    DurabilityLoss = 3,  // durability lost per minute (lower is better)
    CargoBonus = 4,      // the train's cargo track; never a stat of an item
    CargoWood = 5,       // cargo stats: per minute on a wagon, percent bonus on a locomotive
    CargoCoal = 6,
    CargoSteel = 7,
    CargoOil = 8,
    CargoGoods = 9,
};

// Also the index into the warehouse's material amounts; a material c has the cargo stat c + 5.
enum class CargoType : int32_t {
    Wood = 0,
    Coal = 1,
    Steel = 2,
    Oil = 3,
    Goods = 4,
    Gem = 5,  // premium currency: bought or rewarded, never earned by running
};

// Higher is rarer; every rarity-chance list has one weight per value, in this order.
enum class RarityType : int32_t {
    Common = 0,
    Rare = 1,
    Unique = 2,
    Epic = 3,
    Legendary = 4,
};

enum class BoostType : int32_t {
    CargoCrew = 0,   // doubles material income
    RepairCrew = 1,  // repairs the train on activation and stops durability loss
    Navigator = 2,   // doubles distance per second
};

// The enumerator names ("Goods"), as log messages show them. A value outside the enumeration is a
// programming error and throws std::out_of_range.
std::string_view ToString(StatType value);
std::string_view ToString(CargoType value);
std::string_view ToString(RarityType value);
std::string_view ToString(BoostType value);

}  // namespace Game::Model
