// One row of "main": the train's base stats, upgrade steps and distance at one level.
#pragma once

#include <span>

#include "definitions/field_binding.h"

namespace Game::Model {

struct MainDefinition {
    int Level = 0;
    int Power = 0;       // wagons the train pulls before the locomotive's own Power is added
    int Speed = 0;       // miles per hour
    int Durability = 0;  // maximum durability
    int Cargo = 0;       // cargo per minute, for each of the five materials
    int UpgradeSpeed = 0;
    int UpgradeSpeedPrice = 0;
    int UpgradeSpeedCount = 0;
    int UpgradeDurability = 0;
    int UpgradeDurabilityPrice = 0;
    int UpgradeDurabilityCount = 0;
    int UpgradeCargo = 0;
    int UpgradeCargoPrice = 0;
    int UpgradeCargoCount = 0;
    int Distance = 0;        // to cover before the power-up to the next level
    int DurabilityLoss = 0;  // per minute of running

    static std::span<const FieldBinding<MainDefinition>> Fields();
};

}  // namespace Game::Model
