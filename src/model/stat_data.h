// One stat of a locomotive or wagon.
#pragma once

#include "definitions/enums.h"

namespace Game::Model {

struct StatData {
    StatType Type = StatType::Power;
    int Value = 0;

    StatData() = default;
    StatData(StatType type, int value) : Type(type), Value(value) {}

    bool operator==(const StatData&) const = default;
};

}  // namespace Game::Model
