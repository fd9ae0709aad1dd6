// An amount of one material: the unit of every price and every removal of materials.
#pragma once

#include "definitions/enums.h"

namespace Game::Model {

struct ArticleVO {
    CargoType Id = CargoType::Wood;
    int Amount = 0;

    ArticleVO() = default;
    ArticleVO(CargoType id, int amount) : Id(id), Amount(amount) {}

    bool operator==(const ArticleVO&) const = default;
};

}  // namespace Game::Model
