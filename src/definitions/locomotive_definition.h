// One row of "locomotives": the ranges a new locomotive's stats are drawn from at one level.
#pragma once

#include <span>

#include "definitions/field_binding.h"

namespace Game::Model {

struct LocomotiveDefinition {
    int Level = 0;
    int PowerMin = 0;
    int PowerMax = 0;
    int DurabilityMin = 0;
    int DurabilityMax = 0;
    int CargoBonusMin = 0;  // percent
    int CargoBonusMax = 0;  // percent
    int SpeedMin = 0;
    int SpeedMax = 0;
    int DurabilityLossMin = 0;
    int DurabilityLossMax = 0;

    static std::span<const FieldBinding<LocomotiveDefinition>> Fields();
};

}  // namespace Game::Model
