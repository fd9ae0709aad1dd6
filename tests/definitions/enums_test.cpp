/*
 * Checks that values of four enums turn into text spelled like their enumerators, and that numbers
 * outside an enum, such as 6 for CargoType or -1 for StatType, throw std::out_of_range.
 */
#include "definitions/enums.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Game::Model;

TEST(Enums, NamesAreTheEnumeratorNamesAndUnknownValuesThrow) {
    EXPECT_EQ(ToString(CargoType::Goods), "Goods");
    EXPECT_EQ(ToString(CargoType::Gem), "Gem");
    EXPECT_EQ(ToString(StatType::DurabilityLoss), "DurabilityLoss");
    EXPECT_EQ(ToString(StatType::CargoGoods), "CargoGoods");
    EXPECT_EQ(ToString(RarityType::Legendary), "Legendary");
    EXPECT_EQ(ToString(BoostType::Navigator), "Navigator");
    EXPECT_THROW(ToString(static_cast<CargoType>(6)), std::out_of_range);
    EXPECT_THROW(ToString(static_cast<StatType>(-1)), std::out_of_range);
}
