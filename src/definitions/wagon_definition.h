// One row of "wagons": the cargo per minute a new wagon carries for each cargo stat, at one level.
#pragma once

#include <span>

#include "definitions/field_binding.h"

namespace Game::Model {

struct WagonDefinition {
    int Level = 0;
    int WagonCargoMin = 0;
    int WagonCargoMax = 0;

    static std::span<const FieldBinding<WagonDefinition>> Fields();
};

}  // namespace Game::Model
