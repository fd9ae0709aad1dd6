/*
 * Pairs the column names of a locomotive stat row with their integer members, the Level key first
 * and then a Min and Max column for five stats.
 */
#include "definitions/locomotive_definition.h"

#include <array>

namespace Game::Model {

std::span<const FieldBinding<LocomotiveDefinition>> LocomotiveDefinition::Fields() {
    using R = LocomotiveDefinition;
    // Static storage keeps the array alive after the return, since the span handed out only points
    // into it.
    static constexpr std::array kFields{
        IntBinding("Level", &R::Level),
        IntBinding("PowerMin", &R::PowerMin),
        IntBinding("PowerMax", &R::PowerMax),
        IntBinding("DurabilityMin", &R::DurabilityMin),
        IntBinding("DurabilityMax", &R::DurabilityMax),
        IntBinding("CargoBonusMin", &R::CargoBonusMin),
        IntBinding("CargoBonusMax", &R::CargoBonusMax),
        IntBinding("SpeedMin", &R::SpeedMin),
        IntBinding("SpeedMax", &R::SpeedMax),
        IntBinding("DurabilityLossMin", &R::DurabilityLossMin),
        IntBinding("DurabilityLossMax", &R::DurabilityLossMax),
    };
    return kFields;
}

}  // namespace Game::Model
