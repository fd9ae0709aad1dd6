/*
 * Pairs the Level column and the two ends of the cargo range with the integer members of a wagon
 * row.
 */
#include "definitions/wagon_definition.h"

#include <array>

namespace Game::Model {

std::span<const FieldBinding<WagonDefinition>> WagonDefinition::Fields() {
    using R = WagonDefinition;
    static constexpr std::array kFields{
        IntBinding("Level", &R::Level),
        IntBinding("WagonCargoMin", &R::WagonCargoMin),
        IntBinding("WagonCargoMax", &R::WagonCargoMax),
    };
    return kFields;
}

}  // namespace Game::Model
