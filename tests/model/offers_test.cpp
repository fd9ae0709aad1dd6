/*
 * Exercises what the warehouse sells: the four item offers, their prices, and the gem packs.
 * Offers 0 and 1 yield wagons, 2 and 3 locomotives; 0 and 2 have rolled prices that change after a
 * purchase, 1 and 3 fixed prices in gems. Tests that need a certain stock or train level write it
 * straight into the model's data after the game has started. A purchase is checked for its whole
 * effect, and a refused one for leaving stock, items and prices as they were.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>

#include "model/model_fixture.h"
#include "model/train_model.h"
#include "model/warehouse_model.h"

using namespace Game::Model;
using Engine::DateTime;
using Engine::TimeSpan;

namespace {

class OffersTest : public ModelFixture {
protected:
    // Clearing the log after the start lets the error checks see only what the test itself causes.
    void SetUp() override {
        StartGame();
        log.Clear();
    }

    // Fills every cargo amount, gems included, without going through the warehouse's own methods.
    void SetStock(double amount) { Warehouse().WarehouseData().CargoAmounts.fill(amount); }
    // Exactly `articles` in stock, nothing else.
    void SetStockTo(const std::vector<ArticleVO>& articles) {
        SetStock(0.0);
        for (const ArticleVO& article : articles) {
            // Adds instead of assigning, so a price that named the same cargo twice would still be
            // covered in full.
            Warehouse().WarehouseData().CargoAmounts[static_cast<std::size_t>(article.Id)] += article.Amount;
        }
    }
};

bool IsWagonOffer(int id) {
    return id == 0 || id == 1;
}

}  // namespace

TEST_F(OffersTest, PackPricesByOffer) {
    EXPECT_EQ(Warehouse().GetPackPrice(0), Warehouse().NextWagonPrice());
    EXPECT_EQ(Warehouse().GetPackPrice(1), (std::vector<ArticleVO>{{CargoType::Gem, 50}}));
    EXPECT_EQ(Warehouse().GetPackPrice(2), Warehouse().NextLocomotivePrice());
    EXPECT_EQ(Warehouse().GetPackPrice(3), (std::vector<ArticleVO>{{CargoType::Gem, 100}}));
    EXPECT_TRUE(log.Errors().empty());

    // These ids lie just outside either end of 0..3. The price lookup and the purchase each log
    // the error, hence two lines per id below.
    for (int id : {4, -1}) {
        EXPECT_EQ(Warehouse().GetPackPrice(id), std::nullopt);
        EXPECT_EQ(Warehouse().BuyPack(id), nullptr);
    }
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Wrong id! id=4", "Wrong id! id=4", "Wrong id! id=-1",
                                                      "Wrong id! id=-1"}));
}

TEST_F(OffersTest, BuyingAnOfferChargesItAndRerollsOnlyItsOwnPrice) {
    for (int id = 0; id < 4; ++id) {
        SCOPED_TRACE(id);
        // Refilled for each offer, so that the expected amounts can start from 1e6 again.
        SetStock(1e6);
        const std::vector<ArticleVO> price = *Warehouse().GetPackPrice(id);
        // Copies, not references: the purchase may roll these prices anew, and the comparison at
        // the end needs the old ones.
        const std::vector<ArticleVO> wagonPrice = Warehouse().NextWagonPrice();
        const std::vector<ArticleVO> locoPrice = Warehouse().NextLocomotivePrice();
        const std::size_t spareWagons = Warehouse().Wagons().size();
        const std::size_t spareLocos = Warehouse().Locomotives().size();

        const ItemPtr item = Warehouse().BuyPack(id);

        ASSERT_NE(item, nullptr);
        const std::vector<ItemPtr>& into =
            IsWagonOffer(id) ? Warehouse().Wagons() : Warehouse().Locomotives();
        EXPECT_EQ(std::count(into.begin(), into.end(), item), 1);
        EXPECT_EQ(Warehouse().Wagons().size(), spareWagons + (IsWagonOffer(id) ? 1 : 0));
        EXPECT_EQ(Warehouse().Locomotives().size(), spareLocos + (IsWagonOffer(id) ? 0 : 1));
        EXPECT_EQ(IsWagonOffer(id) ? item->WagonDef != nullptr : item->LocoDef != nullptr, true);
        std::array<double, 6> expected{};
        expected.fill(1e6);
        for (const ArticleVO& article : price) {
            expected[static_cast<std::size_t>(article.Id)] -= article.Amount;
        }
        EXPECT_EQ(Warehouse().CargoAmounts(), expected);
        // A new roll could by chance repeat the old price and fail this check; the fixed seed
        // keeps the outcome the same from run to run.
        EXPECT_EQ(Warehouse().NextWagonPrice() != wagonPrice, id == 0);
        EXPECT_EQ(Warehouse().NextLocomotivePrice() != locoPrice, id == 2);
    }
}

TEST_F(OffersTest, PremiumOffersNeverYieldCommonOrRare) {
    // The 300 rounds cost 300 * (50 + 100) = 45000 gems, so the stock can't run out and the
    // results below can be dereferenced unchecked.
    SetStock(1e9);
    std::array<int, 5> wagonRarities{};
    std::array<int, 5> locoRarities{};
    for (int roll = 0; roll < 300; ++roll) {
        ++wagonRarities[static_cast<std::size_t>(Warehouse().BuyPack(1)->Rarity)];
        ++locoRarities[static_cast<std::size_t>(Warehouse().BuyPack(3)->Rarity)];
    }
    for (const std::array<int, 5>& rarities : {wagonRarities, locoRarities}) {
        EXPECT_EQ(rarities[0], 0);
        EXPECT_EQ(rarities[1], 0);
        EXPECT_GT(rarities[2], 0);
        EXPECT_GT(rarities[3], 0);
        EXPECT_GT(rarities[4], 0);
    }
}

TEST_F(OffersTest, ExactlyThePriceBuysAndLeavesNothing) {
    const std::vector<ArticleVO> price = Warehouse().NextWagonPrice();
    SetStockTo(price);
    EXPECT_NE(Warehouse().BuyPack(0), nullptr);
    // The empty initializer means six zeros, so a remainder in any cargo fails the check.
    EXPECT_EQ(Warehouse().CargoAmounts(), (std::array<double, 6>{}));
}

TEST_F(OffersTest, AnUncoveredPriceBuysNothing) {
    std::vector<ArticleVO> price = Warehouse().NextLocomotivePrice();
    // One unit short in a single article has to block the whole purchase, without a charge for the
    // articles that are covered.
    price.back().Amount -= 1;
    SetStockTo(price);
    const WarehouseData before = Warehouse().WarehouseData();

    EXPECT_EQ(Warehouse().BuyPack(2), nullptr);
    // This offer asks for 100 gems, although the stock was set up for the other locomotive price.
    EXPECT_EQ(Warehouse().BuyPack(3), nullptr);

    EXPECT_EQ(Warehouse().CargoAmounts(), before.CargoAmounts);
    EXPECT_EQ(Warehouse().Locomotives(), before.Locomotives);
    EXPECT_EQ(Warehouse().NextLocomotivePrice(), before.NextLocomotivePrice);
}

TEST_F(OffersTest, AnOfferThatCannotBeRolledChargesNothing) {
    // No generator ranges exist beyond level 3 of the tables.
    Train().TrainData().Level = 4;
    SetStock(1e6);
    const std::vector<ArticleVO> wagonPrice = Warehouse().NextWagonPrice();

    // The stock covers the price, so what stops this purchase is the missing item. Nothing may
    // have been charged by the time that shows.
    EXPECT_EQ(Warehouse().BuyPack(0), nullptr);

    EXPECT_EQ(Warehouse().GetCargoAmount(CargoType::Wood), 1e6);
    EXPECT_EQ(Warehouse().GetCargoAmount(CargoType::Goods), 1e6);
    EXPECT_EQ(Warehouse().Wagons().size(), 2u);
    EXPECT_EQ(Warehouse().NextWagonPrice(), wagonPrice);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Can't buy pack! No item generated for id=0!"});
}

TEST_F(OffersTest, OfferPricesFollowTheTrainLevel) {
    Train().TrainData().Level = 3;
    for (int roll = 0; roll < 200; ++roll) {
        // Setting the level does not touch the prices rolled at the start, so they have to be
        // rolled again before each look.
        Warehouse().GeneratePackPrices();
        ASSERT_EQ(Warehouse().NextWagonPrice().size(), 2u);
        ASSERT_EQ(Warehouse().NextLocomotivePrice().size(), 2u);
        for (const ArticleVO& article : Warehouse().NextWagonPrice()) {
            EXPECT_GE(article.Amount, 950);
            EXPECT_LE(article.Amount, 1049);
        }
        for (const ArticleVO& article : Warehouse().NextLocomotivePrice()) {
            EXPECT_GE(article.Amount, 1900);
            EXPECT_LE(article.Amount, 2099);
            EXPECT_NE(article.Id, CargoType::Gem);
        }
    }
}

TEST_F(OffersTest, GemPacksCreditTheirGemsAndTheVideoRewardWaits) {
    // A known time makes the end of the wait below a fixed date.
    clock.Set(DateTime(2026, 3, 2, 10, 0, 0));
    struct Case {
        int id;
        double gems;
    };
    const std::array<Case, 3> bought{{{1, 500}, {2, 1200}, {3, 3000}}};
    double gems = Warehouse().GetCargoAmount(CargoType::Gem);
    for (const Case& c : bought) {
        Warehouse().AddGemPack(c.id);
        gems += c.gems;
        EXPECT_EQ(Warehouse().GetCargoAmount(CargoType::Gem), gems) << c.id;
    }
    // Packs 1 to 3 leave the reward time alone; it still has the value that stands for no wait.
    EXPECT_EQ(Warehouse().NextVideoRewardTime(), DateTime::MinValue());

    Warehouse().AddGemPack(0);
    EXPECT_EQ(Warehouse().GetCargoAmount(CargoType::Gem), gems + 50);
    // Pack 0 starts a wait of 90 minutes from the clock's time: 10:00 becomes 11:30.
    EXPECT_EQ(Warehouse().NextVideoRewardTime(), DateTime(2026, 3, 2, 11, 30, 0));

    // An unknown id logs an error and credits nothing, so the 50 gems from pack 0 remain the last
    // change.
    Warehouse().AddGemPack(4);
    EXPECT_EQ(Warehouse().GetCargoAmount(CargoType::Gem), gems + 50);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Wrong id! id=4"});
}
