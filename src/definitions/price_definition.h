// One row of "locomotive_prices" or "wagon_prices": the base price of new rolling stock at one level.
#pragma once

#include <span>

#include "definitions/field_binding.h"

namespace Game::Model {

struct PriceDefinition {
    int Level = 0;
    int Price = 0;  // the amount the next crate's or container's price is scattered from

    static std::span<const FieldBinding<PriceDefinition>> Fields();
};

}  // namespace Game::Model
