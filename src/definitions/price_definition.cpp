/*
 * Pairs the Level and Price columns with their integer members, one list serving both price
 * tables.
 */
#include "definitions/price_definition.h"

#include <array>

namespace Game::Model {

std::span<const FieldBinding<PriceDefinition>> PriceDefinition::Fields() {
    using R = PriceDefinition;
    static constexpr std::array kFields{
        IntBinding("Level", &R::Level),
        IntBinding("Price", &R::Price),
    };
    return kFields;
}

}  // namespace Game::Model
