/*
 * Checks how train and warehouse records become JSON documents in the preferences store and come
 * back from it. The tests save sample records into a SQLite file in a temporary folder, often
 * close and reopen that file, then load with a test clock, a seeded random source and definitions
 * read from a fixtures folder. Damaged documents must load as nothing, leave a copy under a key
 * made from the clock's ticks, and log one error. The later tests start a whole GameModelContext
 * over the stored documents, where values out of range and times too far ahead are corrected with
 * a warning. Captured log lines are part of what is compared, so the tests clear the log between
 * steps.
 */
#include "model/saved_game.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "definitions/definitions.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/prefs/player_prefs.h"
#include "model/game_model_context.h"
#include "model/game_model_services.h"
#include "model/logging_model_analytics.h"
#include "model/train_model.h"
#include "model/warehouse_model.h"
#include "support/captured_log.h"
#include "support/raw_db.h"

using namespace Game::Model;
using namespace Game::Model::SavedGame;
namespace fs = std::filesystem;
using Engine::DateTime;
using Engine::TimeSpan;

namespace {

using Json = nlohmann::ordered_json;

// The item gets no model definition here. Attaching one by AssetId is left to the load, which the
// round-trip tests check through LocoDef and WagonDef.
ItemPtr MakeItem(RarityType rarity, std::vector<StatData> stats, int assetId) {
    return std::make_shared<Item>(rarity, std::move(stats), assetId);
}

// Every field holds something that is not a default. The second wagon's stats are not in type order,
// and both lists of the warehouse are already sorted, so a load must reproduce them as they are.
TrainData SampleTrain() {
    // Builds new items on each call, so a test may change an item through its shared pointer
    // without touching another test's sample.
    TrainData train;
    train.Level = 2;
    // Stats are addressed by position elsewhere: Stats[0] is Power and Stats[3] is DurabilityLoss.
    // Reordering this list would make the tests that patch those places damage a different stat.
    train.Locomotive = MakeItem(RarityType::Epic,
                                {{StatType::Power, 5},
                                 {StatType::Speed, 14},
                                 {StatType::Durability, 180},
                                 {StatType::DurabilityLoss, 2},
                                 {StatType::CargoCoal, 25}},
                                46);
    train.Wagons = {MakeItem(RarityType::Rare, {{StatType::CargoWood, 22}}, 44),
                    MakeItem(RarityType::Legendary, {{StatType::CargoOil, 12}, {StatType::CargoWood, 3}}, 16),
                    MakeItem(RarityType::Common, {{StatType::CargoGoods, 10}}, 8)};
    train.Upgrades = {UpgradeData(StatType::Speed, nullptr), UpgradeData(StatType::Durability, nullptr),
                      UpgradeData(StatType::CargoBonus, nullptr)};
    // Upgrades[1] gets a price but no level, so a level left as constructed makes the round trip
    // beside the levels 3 and 10.
    train.Upgrades[0].UpgradeLevel = 3;
    train.Upgrades[0].NextUpgradePrice = {{CargoType::Wood, 232}, {CargoType::Oil, 251}};
    train.Upgrades[1].NextUpgradePrice = {{CargoType::Coal, 150}, {CargoType::Goods, 149}};
    train.Upgrades[2].UpgradeLevel = 10;
    train.Upgrades[2].NextUpgradePrice = {{CargoType::Steel, 99}, {CargoType::Gem, 5}};
    return train;
}

// The seven ticks lie below a millisecond, so a save that rounded the time to milliseconds would
// fail the comparisons.
const DateTime kLastSimulated = DateTime(2026, 3, 14, 15, 9, 26, 535).AddTicks(7);

// Sets the date-times but leaves the tick fields at 0. SaveWarehouse writes the right ticks by
// itself, while a test that calls WarehouseDataToJson directly has to call Serialize() first.
WarehouseData SampleWarehouse() {
    WarehouseData warehouse;
    // The sum 0.1 + 0.2 is not the double nearest to 0.3, and 1e-300 disappears in fixed-point
    // output, so a writer that shortens numbers is caught.
    warehouse.CargoAmounts = {0.1 + 0.2, 1e-300, 123456789.123456789, 500.0, 0.0, 150.0};
    warehouse.CurrentDurability = 172.0 / 3.0;
    warehouse.CurrentDistance = 1234.5678;
    warehouse.LastSimulatedSecond = kLastSimulated;
    warehouse.Locomotives = {MakeItem(RarityType::Rare, {{StatType::Power, 4}, {StatType::Speed, 12}}, 46),
                             MakeItem(RarityType::Common, {{StatType::Power, 2}}, 14)};
    warehouse.Wagons = {
        MakeItem(RarityType::Unique, {{StatType::CargoCoal, 30}, {StatType::CargoSteel, 5}}, 24),
        MakeItem(RarityType::Common, {{StatType::CargoSteel, 10}}, 14)};
    warehouse.NextLocomotivePrice = {{CargoType::Coal, 98}, {CargoType::Oil, 103}};
    warehouse.NextWagonPrice = {{CargoType::Wood, 51}};
    BoostData cargoCrew(BoostType::CargoCrew);
    // Started 10 minutes before the saved time and available again 90 minutes after its start, so
    // at the saved time the boost is running with 80 minutes to go before the next activation.
    cargoCrew.ActivationTime = kLastSimulated - TimeSpan(0, 10, 0);
    cargoCrew.NextActivationTime = cargoCrew.ActivationTime + TimeSpan(1, 30, 0);
    BoostData navigator(BoostType::Navigator);  // never started: both times at the minimum
    BoostData repairCrew(BoostType::RepairCrew);
    repairCrew.ActivationTime = DateTime(2026, 3, 13, 23, 59, 59, 999);
    repairCrew.NextActivationTime = repairCrew.ActivationTime + TimeSpan(1, 30, 0);
    warehouse.Boosts = {cargoCrew, navigator, repairCrew};
    warehouse.NextVideoRewardTime = kLastSimulated + TimeSpan(1, 30, 0);
    // False here and for SoundEnabled differs from the default of true, so a load that skipped
    // these members would be noticed.
    warehouse.ConfirmGemPayments = false;
    warehouse.MusicEnabled = true;
    warehouse.SoundEnabled = false;
    return warehouse;
}

// Comparing bit patterns is stricter than ==, which takes -0.0 and 0.0 for equal and so would miss
// a lost sign.
uint64_t Bits(double value) {
    return std::bit_cast<uint64_t>(value);
}

// The expected item must not be null, as it is dereferenced without a check. A failed ASSERT
// leaves just this helper, and the calling test runs on. The attached definition is not compared,
// so tests that care about it check it themselves.
void ExpectSameItem(const ItemPtr& expected, const ItemPtr& actual) {
    ASSERT_TRUE(actual);
    EXPECT_EQ(expected->Rarity, actual->Rarity);
    EXPECT_EQ(expected->Stats, actual->Stats);
    EXPECT_EQ(expected->AssetId, actual->AssetId);
}

// The size check comes first because the loop indexes both lists by the expected size. Order
// counts: element i is compared with element i, and the trace names the index that failed.
void ExpectSameItems(const std::vector<ItemPtr>& expected, const std::vector<ItemPtr>& actual) {
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectSameItem(expected[i], actual[i]);
    }
}

// The document's text after `change` was applied to its parsed form.
std::string Patched(const std::string& text, const std::function<void(Json&)>& change) {
    // Parsing throws on text that is not JSON, so a cut-off document has to be made from the
    // string itself. The ordered JSON type keeps the members in their original order when the text
    // is written again.
    Json document = Json::parse(text);
    change(document);
    return document.dump();
}

// Adds a member no record has to every object of the document, however deep.
void AddUnknownMembers(Json& value) {
    // Works in place, walking down through objects and arrays; numbers, texts, booleans and nulls
    // are left alone.
    if (value.is_object()) {
        for (auto& [name, member] : value.items()) {
            AddUnknownMembers(member);
        }
        // Added after the loop on purpose. Added before it, the new member would be visited too
        // and, being an object itself, would get a FutureField of its own, and so on without end.
        value["FutureField"] = Json{{"Nested", Json::array({1, "two", nullptr})}};
    } else if (value.is_array()) {
        for (Json& element : value) {
            AddUnknownMembers(element);
        }
    }
}

// The document with `member` replaced by arrays nested `depth` deep (written as text: the JSON library
// would need as deep a recursion to write it).
std::string Deep(const std::string& text, const std::string& member, int depth) {
    // The quotes belong to the marker, so replacing it removes the whole JSON string and leaves
    // bare brackets. The sample text must not contain the marker elsewhere, because the first
    // match is the one replaced.
    const std::string marker = "\"__deep__\"";
    const std::string patched = Patched(text, [&](Json& d) { d[member] = "__deep__"; });
    // A depth of 3 gives [[[]]]. The arrays sit inside the document's own object, so a depth of 65
    // makes 66 levels in all. The depth must not be negative, since the cast would turn it into a
    // huge length.
    std::string nested = std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
    std::string result = patched;
    result.replace(result.find(marker), marker.size(), nested);
    return result;
}

// Matches part of a line, in whatever position the line was logged. Tests that care about order or
// number of lines compare the whole list instead.
bool Contains(const std::vector<std::string>& lines, std::string_view part) {
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Gives each test a store file of its own, and a clock that moves when a test moves it. With no
// real time passing, the key of a kept document can be computed in advance.
class SavedGameTest : public ::testing::Test {
protected:
    // The clock starts about two months after kLastSimulated, so the sample warehouse is a save
    // from the past.
    SavedGameTest()
        : _definitions(Definitions::FolderSource(DOZELINE_TEST_DATA_DIR "/model/fixtures/saves")),
          _clock(DateTime(2026, 5, 17, 8, 30, 0)) {}

    // Process id, counter and random number together keep the folders apart, both for tests in one
    // process and for test processes running side by side.
    void SetUp() override {
        static int counter = 0;
        _dir = fs::temp_directory_path() /
               ("dozeline-saves-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                std::to_string(std::random_device{}()));
        fs::create_directories(_dir);
        _prefs = OpenPrefs();
        // Drops whatever was logged while the definitions were loaded and the store was opened, so
        // a test sees the lines of its own steps.
        _log.Clear();
    }

    // The store is closed before its folder is deleted. The error_code overload keeps a failed
    // deletion from throwing and so from failing a test that has passed.
    void TearDown() override {
        _prefs.reset();
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }

    // Opens the same path on each call within a test, so a second call sees what an earlier store
    // wrote with Save().
    std::unique_ptr<Engine::PlayerPrefs> OpenPrefs() {
        return std::make_unique<Engine::PlayerPrefs>(_dir / "prefs.sqlite", &_clock);
    }

    // Writes the store to its file and opens it again, as the next start of the game would.
    void Restart() {
        // A failed Save() ends this helper but not the calling test, and the old store then stays
        // open.
        ASSERT_TRUE(_prefs->Save());
        // Closed before the next one is opened. Assigning the result of OpenPrefs() directly would
        // build the new store while the old one still held the file.
        _prefs.reset();
        _prefs = OpenPrefs();
    }

    // Members are built in this order and destroyed in reverse: the log capture exists before the
    // definitions load, and the clock outlives the store that was given its address.
    CapturedLog _log;
    Definitions _definitions;
    Engine::TestClock _clock;
    // The seed is fixed so that a load that draws from this source gives the same result on each
    // run.
    Engine::Random _random{20260517};
    fs::path _dir;
    std::unique_ptr<Engine::PlayerPrefs> _prefs;
};

// ---- Round trips ----

TEST_F(SavedGameTest, TrainRoundTripReproducesEveryField) {
    // Compares twice: field by field after the restart, then by saving the loaded record again and
    // expecting the same text. The second comparison also catches a load that reorders or alters
    // something the field checks pass over.
    const TrainData saved = SampleTrain();
    SaveTrain(*_prefs, saved);
    const std::string text = _prefs->GetString(PREFS_TRAIN_MODEL_KEY);
    Restart();

    const std::optional<TrainData> loaded = LoadTrain(*_prefs, _definitions, _clock, _random);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(2, loaded->Level);
    ExpectSameItem(saved.Locomotive, loaded->Locomotive);
    ExpectSameItems(saved.Wagons, loaded->Wagons);
    ASSERT_EQ(3u, loaded->Upgrades.size());
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(saved.Upgrades[i].Type, loaded->Upgrades[i].Type);
        EXPECT_EQ(saved.Upgrades[i].UpgradeLevel, loaded->Upgrades[i].UpgradeLevel);
        EXPECT_EQ(saved.Upgrades[i].NextUpgradePrice, loaded->Upgrades[i].NextUpgradePrice);
    }
    // The models are attached again.
    EXPECT_EQ(_definitions.GetLocomotiveAssetDefinition(46), loaded->Locomotive->LocoDef);
    // Model 16 belongs to the wagon whose stats are not in type order, so attaching a model must
    // neither depend on that order nor change it.
    EXPECT_EQ(_definitions.GetWagonAssetDefinition(16), loaded->Wagons[1]->WagonDef);

    SaveTrain(*_prefs, *loaded);
    EXPECT_EQ(text, _prefs->GetString(PREFS_TRAIN_MODEL_KEY));
}

TEST_F(SavedGameTest, WarehouseRoundTripReproducesEveryField) {
    // The sample lists are already in the order a load sorts them into. Otherwise the
    // element-by-element comparison, and the text comparison at the end, would fail without
    // anything being lost.
    WarehouseData saved = SampleWarehouse();
    SaveWarehouse(*_prefs, saved);
    const std::string text = _prefs->GetString(PREFS_WAREHOUSE_MODEL_KEY);
    Restart();

    std::optional<WarehouseData> loaded = LoadWarehouse(*_prefs, _definitions, _clock, _random);
    ASSERT_TRUE(loaded);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(Bits(saved.CargoAmounts[i]), Bits(loaded->CargoAmounts[i])) << "CargoAmounts[" << i << "]";
    }
    EXPECT_EQ(Bits(saved.CurrentDurability), Bits(loaded->CurrentDurability));
    EXPECT_EQ(Bits(saved.CurrentDistance), Bits(loaded->CurrentDistance));
    // The saved time comes back to the tick, including the seven below a millisecond. Its kind is
    // checked on its own in the next line, because the ticks do not show it.
    EXPECT_EQ(kLastSimulated, loaded->LastSimulatedSecond);
    EXPECT_EQ(Engine::DateTimeKind::Utc, loaded->LastSimulatedSecond.Kind());
    ExpectSameItems(saved.Locomotives, loaded->Locomotives);
    ExpectSameItems(saved.Wagons, loaded->Wagons);
    EXPECT_EQ(saved.NextLocomotivePrice, loaded->NextLocomotivePrice);
    EXPECT_EQ(saved.NextWagonPrice, loaded->NextWagonPrice);
    ASSERT_EQ(3u, loaded->Boosts.size());
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(saved.Boosts[i].Type, loaded->Boosts[i].Type);
        EXPECT_EQ(saved.Boosts[i].ActivationTime, loaded->Boosts[i].ActivationTime);
        EXPECT_EQ(saved.Boosts[i].NextActivationTime, loaded->Boosts[i].NextActivationTime);
    }
    // The start and end of the boost must still surround the saved time after the load: it began
    // 10 minutes earlier.
    EXPECT_TRUE(loaded->Boosts[0].IsActive(loaded->LastSimulatedSecond));
    EXPECT_EQ(saved.NextVideoRewardTime, loaded->NextVideoRewardTime);
    EXPECT_FALSE(loaded->ConfirmGemPayments);
    EXPECT_TRUE(loaded->MusicEnabled);
    EXPECT_FALSE(loaded->SoundEnabled);
    EXPECT_EQ(_definitions.GetWagonAssetDefinition(24), loaded->Wagons[0]->WagonDef);

    SaveWarehouse(*_prefs, *loaded);
    EXPECT_EQ(text, _prefs->GetString(PREFS_WAREHOUSE_MODEL_KEY));
}

TEST_F(SavedGameTest, DoublesReadBackBitForBit) {
    // The edges of the double format: the smallest denormal, the largest and lowest finite values,
    // negative zero, and fractions with no exact binary form. Too few written digits would change
    // the last bits of several of them.
    const double values[] = {0.1 + 0.2,
                             1e-300,
                             123456789.123456789,
                             1.0 / 3.0,
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::lowest(),
                             9007199254740993.0,  // 2^53 + 1 rounds to 2^53: a large integral double
                             -0.0,
                             -2.5e-7};
    for (const double value : values) {
        SCOPED_TRACE(value);
        WarehouseData warehouse;
        // Set as ticks because the JSON functions read the tick fields, not the date-times. A
        // saved time of 0 counts as damage when a warehouse is loaded, so the record is given a
        // real one.
        warehouse.LastSimulatedSecondTicks = kLastSimulated.Ticks();
        warehouse.CargoAmounts.fill(value);
        warehouse.CurrentDurability = value;
        warehouse.CurrentDistance = value;
        // Goes from record to text and back without the store, so a failure here points at the way
        // numbers are written or read.
        const WarehouseData read = WarehouseDataFromJson(WarehouseDataToJson(warehouse));
        for (const double amount : read.CargoAmounts) {
            EXPECT_EQ(Bits(value), Bits(amount));
        }
        EXPECT_EQ(Bits(value), Bits(read.CurrentDurability));
        EXPECT_EQ(Bits(value), Bits(read.CurrentDistance));
    }
}

// JSON has no NaN or infinity; a document holding null there would never load again.
TEST_F(SavedGameTest, NonFiniteNumbersAreSavedAsZeroAndLogged) {
    // The three bad values cover NaN and both infinities, and lie in a plain member, another plain
    // member and one array element.
    WarehouseData warehouse = SampleWarehouse();
    warehouse.CurrentDurability = std::numeric_limits<double>::quiet_NaN();
    warehouse.CurrentDistance = -std::numeric_limits<double>::infinity();
    warehouse.CargoAmounts[2] = std::numeric_limits<double>::infinity();
    SaveWarehouse(*_prefs, warehouse);

    std::optional<WarehouseData> loaded = LoadWarehouse(*_prefs, _definitions, _clock, _random);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(0.0, loaded->CurrentDurability);
    EXPECT_EQ(0.0, loaded->CurrentDistance);
    EXPECT_EQ(0.0, loaded->CargoAmounts[2]);
    // The neighbour of the replaced amount keeps its value, so one bad element does not clear the
    // whole stock.
    EXPECT_EQ(500.0, loaded->CargoAmounts[3]);
    const std::vector<std::string> errors = _log.Errors();
    // One error for each replaced value and none from the load after it: zeros are ordinary
    // numbers to the reader.
    ASSERT_EQ(3u, errors.size());
    EXPECT_TRUE(Contains(errors, "CurrentDurability"));
    EXPECT_TRUE(Contains(errors, "CurrentDistance"));
    EXPECT_TRUE(Contains(errors, "CargoAmounts[2]"));
}

TEST_F(SavedGameTest, SaveWarehouseWritesTheTicksOfTheDateTimes) {
    WarehouseData warehouse = SampleWarehouse();  // tick fields still 0: only the date-times are set
    SaveWarehouse(*_prefs, warehouse);
    // Reads the stored text directly instead of loading it, so a load that made up for a missing
    // time could not hide a save that wrote 0.
    const Json document = Json::parse(_prefs->GetString(PREFS_WAREHOUSE_MODEL_KEY));
    EXPECT_EQ(kLastSimulated.Ticks(), document["LastSimulatedSecondTicks"].get<int64_t>());
    EXPECT_EQ(warehouse.NextVideoRewardTime.Ticks(), document["NextVideoRewardTimeTicks"].get<int64_t>());
    EXPECT_EQ(warehouse.Boosts[2].NextActivationTime.Ticks(),
              document["Boosts"][2]["NextActivationTimeTicks"].get<int64_t>());
    EXPECT_EQ(std::vector<std::string>{"WarehouseData saved!"}, _log.Debugs());
}

// ---- The documents' form ----

TEST_F(SavedGameTest, TrainDocumentHasTheMembersInOrder) {
    // Level is left unset and appears as 1, the level of a new record.
    TrainData train;
    train.Locomotive = MakeItem(RarityType::Common, {{StatType::Power, 1}}, 14);
    train.Wagons = {MakeItem(RarityType::Rare, {{StatType::CargoWood, 10}}, 44)};
    train.Upgrades = {UpgradeData(StatType::Speed, nullptr)};
    train.Upgrades[0].UpgradeLevel = 4;
    train.Upgrades[0].NextUpgradePrice = {{CargoType::Wood, 200}, {CargoType::Coal, 201}};

    // The exact text is the saved format. Enums are written as numbers: Rare is 1, CargoWood is 5,
    // Speed is 1, and Wood and Coal are 0 and 1 in a price. Renumbering an enum would break this
    // test, and documents already stored would be read with other meanings.
    EXPECT_EQ(
        R"({"Level":1,"Locomotive":{"Rarity":0,"Stats":[{"Type":0,"Value":1}],"AssetId":14},)"
        R"("Wagons":[{"Rarity":1,"Stats":[{"Type":5,"Value":10}],"AssetId":44}],)"
        R"("Upgrades":[{"Type":1,"UpgradeLevel":4,"NextUpgradePrice":[{"Id":0,"Amount":200},{"Id":1,"Amount":201}]}]})",
        TrainDataToJson(train));
}

TEST_F(SavedGameTest, WarehouseDocumentHasTheMembersInOrder) {
    WarehouseData warehouse;
    // Whole amounts must be written as 500.0 rather than 500, beside 500.25, which needs its
    // fraction.
    warehouse.CargoAmounts = {500, 500, 500, 500, 500.25, 150};
    warehouse.CurrentDurability = 100;
    warehouse.CurrentDistance = 0.5;
    // This number is above 2^53, where doubles here lie 128 apart. It comes out digit for digit
    // only if ticks are written as 64-bit integers and never pass through a double.
    warehouse.LastSimulatedSecondTicks = 639012345678901234;
    warehouse.Locomotives = {MakeItem(RarityType::Common, {{StatType::Power, 1}}, 21)};
    warehouse.Wagons = {MakeItem(RarityType::Epic, {{StatType::CargoCoal, 10}}, 24)};
    // NextWagonPrice stays empty, and the expected text has it as [] rather than leaving the
    // member out. The unset video reward time likewise appears as 0.
    warehouse.NextLocomotivePrice = {{CargoType::Steel, 100}};
    BoostData boost(BoostType::Navigator);
    boost.ActivationTimeTicks = 639012345000000000;
    boost.NextActivationTimeTicks = 639012399000000000;
    warehouse.Boosts = {boost};
    warehouse.MusicEnabled = false;

    EXPECT_EQ(R"({"CargoAmounts":[500.0,500.0,500.0,500.0,500.25,150.0],"CurrentDurability":100.0,)"
              R"("CurrentDistance":0.5,"LastSimulatedSecondTicks":639012345678901234,)"
              R"("Locomotives":[{"Rarity":0,"Stats":[{"Type":0,"Value":1}],"AssetId":21}],)"
              R"("Wagons":[{"Rarity":3,"Stats":[{"Type":6,"Value":10}],"AssetId":24}],)"
              R"("NextLocomotivePrice":[{"Id":2,"Amount":100}],"NextWagonPrice":[],)"
              R"("Boosts":[{"Type":2,"ActivationTimeTicks":639012345000000000,)"
              R"("NextActivationTimeTicks":639012399000000000}],"NextVideoRewardTimeTicks":0,)"
              R"("ConfirmGemPayments":true,"MusicEnabled":false,"SoundEnabled":true})",
              WarehouseDataToJson(warehouse));
}

// The members a game cannot do without (the train's level and locomotive; the warehouse's stock,
// durability, distance and saved time) make a document damaged when absent; the others keep the defaults
// of a new record.
TEST_F(SavedGameTest, AbsentOptionalMembersKeepTheDefaultsOfANewRecord) {
    // The smallest train used here: a level, and a locomotive with a Power stat that has no value.
    // The stat must be there even so, because a locomotive without one is rejected as damaged.
    const TrainData train = TrainDataFromJson(R"({"Level":2,"Locomotive":{"Stats":[{"Type":0}]}})");
    EXPECT_EQ(2, train.Level);
    ASSERT_TRUE(train.Locomotive);
    EXPECT_TRUE(train.Wagons.empty());
    EXPECT_TRUE(train.Upgrades.empty());

    // Holds the four members a warehouse must have, plus one bare wagon to show the defaults
    // inside an item.
    _prefs->SetString(PREFS_WAREHOUSE_MODEL_KEY,
                      R"({"CargoAmounts":[1,2,3,4,5,6],"CurrentDurability":50,"CurrentDistance":12.5,)"
                      R"("LastSimulatedSecondTicks":639000000000000000,"Wagons":[{"Stats":[{"Type":7}]}]})");
    const std::optional<WarehouseData> warehouse = LoadWarehouse(*_prefs, _definitions, _clock, _random);
    ASSERT_TRUE(warehouse);
    EXPECT_EQ((std::array<double, 6>{1, 2, 3, 4, 5, 6}), warehouse->CargoAmounts);
    EXPECT_EQ(50.0, warehouse->CurrentDurability);
    EXPECT_EQ(12.5, warehouse->CurrentDistance);
    EXPECT_EQ(DateTime(639000000000000000), warehouse->LastSimulatedSecond);
    EXPECT_TRUE(warehouse->Locomotives.empty());
    EXPECT_TRUE(warehouse->Boosts.empty());
    EXPECT_TRUE(warehouse->NextLocomotivePrice.empty());
    // An absent video reward time reads as the earliest possible date-time, which is the same as
    // never having been used.
    EXPECT_EQ(DateTime::MinValue(), warehouse->NextVideoRewardTime);
    EXPECT_TRUE(warehouse->ConfirmGemPayments);
    EXPECT_TRUE(warehouse->MusicEnabled);
    EXPECT_TRUE(warehouse->SoundEnabled);
    // An item without Rarity and AssetId, a stat without Value: Common, value 0, and a model that fits.
    ASSERT_EQ(1u, warehouse->Wagons.size());
    EXPECT_EQ(RarityType::Common, warehouse->Wagons[0]->Rarity);
    EXPECT_EQ((std::vector<StatData>{{StatType::CargoSteel, 0}}), warehouse->Wagons[0]->Stats);
    ASSERT_TRUE(warehouse->Wagons[0]->WagonDef);
    // Stat type 7 is CargoSteel and cargo type 2 is Steel, so the wagon got a model of the
    // material it carries although the document named none.
    EXPECT_EQ(2, warehouse->Wagons[0]->WagonDef->Material);
}

TEST_F(SavedGameTest, UnknownMembersAreIgnoredAtEveryLevel) {
    WarehouseData warehouse = SampleWarehouse();
    // Copies the date-times into the tick fields, which are what WarehouseDataToJson writes.
    // Without it the text compared below would hold zeros for the times.
    warehouse.Serialize();
    const std::string trainText = TrainDataToJson(SampleTrain());
    const std::string warehouseText = WarehouseDataToJson(warehouse);

    // The result is compared with the text from before the patch: the extra members must not
    // disturb reading, and they are dropped rather than carried into the next save.
    EXPECT_EQ(trainText, TrainDataToJson(TrainDataFromJson(Patched(trainText, AddUnknownMembers))));
    EXPECT_EQ(warehouseText,
              WarehouseDataToJson(WarehouseDataFromJson(Patched(warehouseText, AddUnknownMembers))));
}

// ---- Loading ----

TEST_F(SavedGameTest, LoadingATrainLogsEachStep) {
    SaveTrain(*_prefs, SampleTrain());
    EXPECT_EQ(std::vector<std::string>{"TrainData saved!"}, _log.Debugs());
    // Removes the line of the save, so the list below holds the steps of the load alone.
    _log.Clear();

    ASSERT_TRUE(LoadTrain(*_prefs, _definitions, _clock, _random));
    // The whole list is compared, so an added, missing or reordered debug line fails the test.
    EXPECT_EQ((std::vector<std::string>{"Trying to load TrainData!", "Parsing TrainData!",
                                        "Fixing references in TrainData!", "TrainData restored!"}),
              _log.Debugs());
    EXPECT_TRUE(_log.Errors().empty());
}

TEST_F(SavedGameTest, NoDocumentOrAnEmptyOneIsANewGame) {
    // The order of the two passes matters: the keys are absent just until the second pass stores
    // empty texts under them.
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "empty text" : "no key");
        _log.Clear();
        if (stored) {
            _prefs->SetString(PREFS_TRAIN_MODEL_KEY, "");
            _prefs->SetString(PREFS_WAREHOUSE_MODEL_KEY, "");
        }
        EXPECT_FALSE(LoadTrain(*_prefs, _definitions, _clock, _random));
        EXPECT_FALSE(LoadWarehouse(*_prefs, _definitions, _clock, _random));
        // Both loads have run by now, yet just the train's two lines are expected: a missing
        // warehouse adds no debug line.
        EXPECT_EQ((std::vector<std::string>{"Trying to load TrainData!", "No TrainData!"}), _log.Debugs());
        EXPECT_TRUE(_log.Errors().empty());
        // The clock has not moved, so BrokenKey gives the name a copy would have been stored
        // under. A new game is not damage, and nothing may be kept aside.
        EXPECT_FALSE(_prefs->HasKey(BrokenKey(PREFS_TRAIN_MODEL_KEY, _clock)));
        EXPECT_FALSE(_prefs->HasKey(BrokenKey(PREFS_WAREHOUSE_MODEL_KEY, _clock)));
    }
}

TEST_F(SavedGameTest, EmptyBoostsAndAZeroVideoTimeReadAsNeverStarted) {
    WarehouseData warehouse = SampleWarehouse();
    warehouse.Serialize();
    // Serialized first, then patched, so the saved time stays real while the boosts and the video
    // time are emptied.
    const std::string text = Patched(WarehouseDataToJson(warehouse), [](Json& document) {
        document["Boosts"] = Json::array();
        document["NextVideoRewardTimeTicks"] = 0;
    });
    _prefs->SetString(PREFS_WAREHOUSE_MODEL_KEY, text);

    const std::optional<WarehouseData> loaded = LoadWarehouse(*_prefs, _definitions, _clock, _random);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->Boosts.empty());
    EXPECT_EQ(kLastSimulated, loaded->LastSimulatedSecond);
    EXPECT_EQ(DateTime::MinValue(), loaded->NextVideoRewardTime);
    // Zero ticks still give a UTC time, so it is of the same kind as the other times in the
    // record.
    EXPECT_EQ(Engine::DateTimeKind::Utc, loaded->NextVideoRewardTime.Kind());
}

TEST_F(SavedGameTest, LoadingSortsTheSpareStock) {
    // The stock is stored out of order on purpose. Models 14 and 21 both have power 2 and differ
    // in rarity, which settles their order.
    _prefs->SetString(PREFS_WAREHOUSE_MODEL_KEY, R"({"CargoAmounts":[0,0,0,0,0,0],"CurrentDurability":0,"CurrentDistance":0,"LastSimulatedSecondTicks":1,
        "Locomotives":[{"Rarity":0,"Stats":[{"Type":0,"Value":2}],"AssetId":14},
                       {"Rarity":4,"Stats":[{"Type":0,"Value":5}],"AssetId":46},
                       {"Rarity":1,"Stats":[{"Type":0,"Value":2}],"AssetId":21}],
        "Wagons":[{"Rarity":0,"Stats":[{"Type":5,"Value":10}],"AssetId":44},
                  {"Rarity":0,"Stats":[{"Type":6,"Value":20},{"Type":7,"Value":5}],"AssetId":30}]})");
    const std::optional<WarehouseData> loaded = LoadWarehouse(*_prefs, _definitions, _clock, _random);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(3u, loaded->Locomotives.size());
    // Power 5 comes first. Of the two with power 2, the one with rarity 1 (model 21) comes before
    // the one with rarity 0 (model 14).
    EXPECT_EQ(46, loaded->Locomotives[0]->AssetId);
    EXPECT_EQ(21, loaded->Locomotives[1]->AssetId);
    EXPECT_EQ(14, loaded->Locomotives[2]->AssetId);
    ASSERT_EQ(2u, loaded->Wagons.size());
    // Both wagons have rarity 0; the one carrying 20 + 5 moves ahead of the one carrying 10.
    EXPECT_EQ(30, loaded->Wagons[0]->AssetId);
}

// ---- Models that left the catalogue ----

TEST_F(SavedGameTest, MissingModelsAreReplacedByFittingOnes) {
    TrainData train = SampleTrain();
    train.Locomotive->AssetId = 999;  // Power 5: only model 46 pulls that
    train.Wagons[1]->AssetId = 998;   // first stat oil (then wood): the oil model 16
    // Saving does not look the ids up: 999 and 998 are written as they are, and the replacement
    // happens on load.
    SaveTrain(*_prefs, train);

    const std::optional<TrainData> loaded = LoadTrain(*_prefs, _definitions, _clock, _random);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(46, loaded->Locomotive->AssetId);
    EXPECT_EQ(_definitions.GetLocomotiveAssetDefinition(46), loaded->Locomotive->LocoDef);
    // The wagon whose model still exists keeps it; only lost ids are replaced.
    EXPECT_EQ(44, loaded->Wagons[0]->AssetId);
    EXPECT_EQ(16, loaded->Wagons[1]->AssetId);
    EXPECT_EQ(_definitions.GetWagonAssetDefinition(16), loaded->Wagons[1]->WagonDef);
    EXPECT_TRUE(Contains(_log.Warnings(), "Locomotive model 999 not found, using model 46!"));
    EXPECT_TRUE(Contains(_log.Warnings(), "Wagon model 998 not found, using model 16!"));
    // Stats and rarities stay as saved.
    EXPECT_EQ(train.Wagons[1]->Stats, loaded->Wagons[1]->Stats);
    EXPECT_EQ(RarityType::Legendary, loaded->Wagons[1]->Rarity);

    // The new ids are what the next save writes.
    SaveTrain(*_prefs, *loaded);
    const Json document = Json::parse(_prefs->GetString(PREFS_TRAIN_MODEL_KEY));
    EXPECT_EQ(46, document["Locomotive"]["AssetId"].get<int>());
    EXPECT_EQ(16, document["Wagons"][1]["AssetId"].get<int>());
}

TEST_F(SavedGameTest, MissingSpareModelsAreReplacedByFittingOnes) {
    // Power 2 fits models 14 and 21; coal fits 30 and 24.
    _prefs->SetString(PREFS_WAREHOUSE_MODEL_KEY, R"({"CargoAmounts":[0,0,0,0,0,0],"CurrentDurability":0,"CurrentDistance":0,"LastSimulatedSecondTicks":1,
        "Locomotives":[{"Rarity":0,"Stats":[{"Type":1,"Value":9},{"Type":0,"Value":2}],"AssetId":5}],
        "Wagons":[{"Rarity":0,"Stats":[{"Type":6,"Value":20}],"AssetId":5}]})");
    // The locomotive lists Speed before Power, so its power of 2 has to be found by stat type and
    // not by position.
    const std::optional<WarehouseData> loaded = LoadWarehouse(*_prefs, _definitions, _clock, _random);
    ASSERT_TRUE(loaded);
    const Item& locomotive = *loaded->Locomotives[0];
    ASSERT_TRUE(locomotive.LocoDef);
    // The item's id and the attached definition must change together, or the next save would write
    // the lost id again.
    EXPECT_EQ(locomotive.LocoDef->Id, locomotive.AssetId);
    // Two models fit, so the test accepts either and does not depend on what the random source
    // yields.
    EXPECT_TRUE(locomotive.AssetId == 14 || locomotive.AssetId == 21) << locomotive.AssetId;
    const Item& wagon = *loaded->Wagons[0];
    ASSERT_TRUE(wagon.WagonDef);
    EXPECT_EQ(wagon.WagonDef->Id, wagon.AssetId);
    // The wagon carries stat type 6, CargoCoal, and cargo type 1 is Coal, so the replacement
    // matches its load.
    EXPECT_EQ(1, wagon.WagonDef->Material);
}

// ---- Unreadable documents ----

struct BrokenCase {
    // Printed through SCOPED_TRACE to tell which case failed, as all of them run in one test.
    const char* Name;
    // Also decides which of the two load functions the test calls.
    const char* Key;
    std::string Text;
    const char* Reason;  // part of the logged error
};

std::vector<BrokenCase> BrokenCases() {
    WarehouseData warehouse = SampleWarehouse();
    // Without the tick fields filled in, the saved time would be 0. That is damage of its own and
    // could be reported in place of the damage a case means to show.
    warehouse.Serialize();
    const std::string train = TrainDataToJson(SampleTrain());
    const std::string store = WarehouseDataToJson(warehouse);
    // Both helpers start from a valid document and change what the lambda names, so the reason in
    // the log can be traced to that change.
    const auto trainWith = [&](const std::function<void(Json&)>& change) { return Patched(train, change); };
    const auto storeWith = [&](const std::function<void(Json&)>& change) { return Patched(store, change); };
    const char* T = PREFS_TRAIN_MODEL_KEY;
    const char* W = PREFS_WAREHOUSE_MODEL_KEY;
    // Several values are picked to get past a careless check. The level 4294967298 is 2^32 + 2:
    // cut to 32 bits it would read as 2, a valid level, so the range has to be checked before
    // narrowing. Level 9 is a proper number, but the definitions have no such level. Largest ticks
    // plus one is a valid integer and yet no date-time. The nested and megabyte cases check that
    // the size of the damage neither stops the reader nor floods the log.
    return {
        {"train not JSON", T, train.substr(0, train.size() / 2), "parse error"},
        {"train not an object", T, "[1,2,3]", "TrainData: expected an object"},
        {"level is text", T, trainWith([](Json& d) { d["Level"] = "two"; }), "TrainData.Level"},
        {"level not whole", T, trainWith([](Json& d) { d["Level"] = 1.5; }), "TrainData.Level"},
        {"level beyond int", T, trainWith([](Json& d) { d["Level"] = 4294967298LL; }), "TrainData.Level"},
        {"level not in main", T, trainWith([](Json& d) { d["Level"] = 9; }), "no level 9"},
        {"rarity out of range", T, trainWith([](Json& d) { d["Locomotive"]["Rarity"] = 5; }),
         "TrainData.Locomotive.Rarity"},
        {"stat type out of range", T, trainWith([](Json& d) { d["Wagons"][2]["Stats"][0]["Type"] = 10; }),
         "TrainData.Wagons[2].Stats[0].Type"},
        {"price material out of range", T,
         trainWith([](Json& d) { d["Upgrades"][1]["NextUpgradePrice"][0]["Id"] = -1; }),
         "TrainData.Upgrades[1].NextUpgradePrice[0].Id"},
        {"stats not an array", T, trainWith([](Json& d) { d["Wagons"][0]["Stats"] = Json::object(); }),
         "TrainData.Wagons[0].Stats"},
        {"locomotive without power", T, trainWith([](Json& d) { d["Locomotive"]["Stats"].erase(0); }),
         "no Power stat"},
        {"null locomotive", T, trainWith([](Json& d) { d["Locomotive"] = nullptr; }),
         "locomotive is missing"},
        {"no locomotive", T, R"({"Level":1})", "TrainData.Locomotive: missing"},
        {"no level", T, trainWith([](Json& d) { d.erase("Level"); }), "TrainData.Level: missing"},
        {"wagons nested 50,000 deep", T, Deep(train, "Wagons", 50000), "TrainData: nested deeper than 64"},
        {"the level nested 65 deep", T, Deep(train, "Level", 65), "TrainData: nested deeper than 64"},
        {"a megabyte of text as the level", T,
         trainWith([](Json& d) { d["Level"] = std::string(1 << 20, 'L'); }), "TrainData.Level"},
        {"null wagon", T, trainWith([](Json& d) { d["Wagons"][1] = nullptr; }), "TrainData.Wagons[1]"},
        {"wagon without stats", T, trainWith([](Json& d) { d["Wagons"][0]["Stats"] = Json::array(); }),
         "has no stats"},
        {"lost wagon model, no material", T, trainWith([](Json& d) {
             // Both changes are needed. With the wood stat left in place, a fitting model could
             // replace the lost one; with type 1, Speed, as the stat, there is no material to
             // choose by.
             d["Wagons"][0]["AssetId"] = 999;
             d["Wagons"][0]["Stats"][0]["Type"] = 1;
         }),
         "carries no material"},
        {"warehouse not JSON", W, "WAREHOUSE", "parse error"},
        {"warehouse without members", W, "{}", "WarehouseData.CargoAmounts: missing"},
        {"no saved time", W, storeWith([](Json& d) { d.erase("LastSimulatedSecondTicks"); }),
         "WarehouseData.LastSimulatedSecondTicks: missing"},
        {"saved time 0", W, storeWith([](Json& d) { d["LastSimulatedSecondTicks"] = 0; }),
         "WarehouseData.LastSimulatedSecondTicks: a saved run has a start time"},
        {"no durability", W, storeWith([](Json& d) { d.erase("CurrentDurability"); }),
         "WarehouseData.CurrentDurability: missing"},
        {"no distance", W, storeWith([](Json& d) { d.erase("CurrentDistance"); }),
         "WarehouseData.CurrentDistance: missing"},
        {"no stock", W, storeWith([](Json& d) { d.erase("CargoAmounts"); }),
         "WarehouseData.CargoAmounts: missing"},
        {"boosts nested 50,000 deep", W, Deep(store, "Boosts", 50000), "WarehouseData: nested deeper than 64"},
        {"five amounts", W, storeWith([](Json& d) { d["CargoAmounts"].erase(5); }),
         "WarehouseData.CargoAmounts"},
        {"amount is text", W, storeWith([](Json& d) { d["CargoAmounts"][3] = "500"; }),
         "WarehouseData.CargoAmounts[3]"},
        {"amount too large for a double", W, R"({"CurrentDistance":1e400})", "number overflow"},
        {"option is a number", W, storeWith([](Json& d) { d["MusicEnabled"] = 1; }),
         "WarehouseData.MusicEnabled"},
        {"negative ticks", W, storeWith([](Json& d) { d["LastSimulatedSecondTicks"] = -1; }),
         "LastSimulatedSecondTicks: -1 is outside the date-time range"},
        {"ticks past year 9999", W,
         storeWith([](Json& d) { d["NextVideoRewardTimeTicks"] = DateTime::MaxTicks + 1; }),
         "NextVideoRewardTimeTicks"},
        {"ticks beyond 64 bits", W,
         storeWith([](Json& d) { d["LastSimulatedSecondTicks"] = std::numeric_limits<uint64_t>::max(); }),
         "WarehouseData.LastSimulatedSecondTicks: number out of range"},
        {"ticks not whole", W, storeWith([](Json& d) { d["LastSimulatedSecondTicks"] = 0.5; }),
         "WarehouseData.LastSimulatedSecondTicks"},
        {"boost ticks out of range", W,
         storeWith([](Json& d) { d["Boosts"][1]["ActivationTimeTicks"] = -5; }), "WarehouseData.Boosts[1]"},
        {"boost type out of range", W, storeWith([](Json& d) { d["Boosts"][0]["Type"] = 3; }),
         "WarehouseData.Boosts[0].Type"},
        {"spare locomotive without power", W,
         storeWith([](Json& d) { d["Locomotives"][1]["Stats"][0]["Type"] = 1; }), "no Power stat"},
        {"spare wagon without stats", W, storeWith([](Json& d) { d["Wagons"][1].erase("Stats"); }),
         "has no stats"},
        {"spare list not an array", W, storeWith([](Json& d) { d["Wagons"] = 3; }), "WarehouseData.Wagons"},
    };
}

TEST_F(SavedGameTest, UnreadableDocumentIsKeptAsideAndStartsANewGame) {
    for (const BrokenCase& broken : BrokenCases()) {
        SCOPED_TRACE(broken.Name);
        // The string_view makes this a comparison of the texts; comparing two char pointers would
        // compare addresses.
        const bool isTrain = std::string_view(broken.Key) == PREFS_TRAIN_MODEL_KEY;
        const std::string document = isTrain ? "TrainData" : "WarehouseData";
        _log.Clear();
        _clock.AdvanceSeconds(1);  // every case gets a key of its own
        _prefs->SetString(broken.Key, broken.Text);

        // The two loads return different optional types, so each is reduced to whether it holds a
        // value.
        const bool loaded = isTrain ? LoadTrain(*_prefs, _definitions, _clock, _random).has_value()
                                    : LoadWarehouse(*_prefs, _definitions, _clock, _random).has_value();

        EXPECT_FALSE(loaded);
        // Spelled out instead of calling BrokenKey, so the form of the key is tested too: the
        // document's key, ".broken." and the clock's ticks.
        const std::string brokenKey =
            std::string(broken.Key) + ".broken." + std::to_string(_clock.UtcNow().Ticks());
        // The copy must equal the damaged text exactly, even where it is a megabyte long or not
        // JSON at all.
        EXPECT_EQ(broken.Text, _prefs->GetString(brokenKey));
        const std::vector<std::string> errors = _log.Errors();
        ASSERT_EQ(1u, errors.size());
        // Finding the text at position 0 means the message starts with it; the reason may follow
        // anywhere after that.
        EXPECT_EQ(0u, errors[0].find("Can't deserialize " + document + "! ")) << errors[0];
        EXPECT_NE(std::string::npos, errors[0].find(broken.Reason)) << errors[0].substr(0, 200);
        // However big the damage, the message shows an excerpt of it.
        EXPECT_LT(errors[0].size(), 300u) << errors[0].substr(0, 300);
        EXPECT_TRUE(
            Contains(_log.Warnings(), "The unreadable " + document + " was kept under " + brokenKey + "!"));
        EXPECT_FALSE(Contains(_log.Debugs(), document + " restored!"));
    }
}

// The copy outlives the new game's first save, and the other document is not affected.
TEST_F(SavedGameTest, KeptDocumentSurvivesTheNextSave) {
    // Valid JSON with a valid level, but the locomotive has no stats and hence no power, so the
    // load rejects it.
    const std::string brokenText = R"({"Level":2,"Locomotive":{"Stats":[]}})";
    _prefs->SetString(PREFS_TRAIN_MODEL_KEY, brokenText);
    WarehouseData warehouse = SampleWarehouse();
    SaveWarehouse(*_prefs, warehouse);
    // Puts both documents through the file before they are read, as between two runs of the game.
    Restart();

    EXPECT_FALSE(LoadTrain(*_prefs, _definitions, _clock, _random));
    std::optional<WarehouseData> loaded = LoadWarehouse(*_prefs, _definitions, _clock, _random);
    ASSERT_TRUE(loaded);
    // The clock stands still in this test, so this is the key the load above used and it stays
    // valid for the checks after the next restart.
    const std::string brokenKey = BrokenKey(PREFS_TRAIN_MODEL_KEY, _clock);
    EXPECT_EQ("TRAIN_MODEL.broken." + std::to_string(DateTime(2026, 5, 17, 8, 30, 0).Ticks()), brokenKey);

    // The new game is saved over the unreadable document.
    TrainData newTrain;
    // A locomotive is required, since saving a train without one throws, and it needs a Power stat
    // for the last load to succeed.
    newTrain.Locomotive = MakeItem(RarityType::Common, {{StatType::Power, 1}}, 14);
    SaveTrain(*_prefs, newTrain);
    SaveWarehouse(*_prefs, *loaded);
    // After this restart the copy can come from nowhere but the file, so it must have been saved
    // along with the new game.
    Restart();

    EXPECT_EQ(brokenText, _prefs->GetString(brokenKey));
    EXPECT_EQ(TrainDataToJson(newTrain), _prefs->GetString(PREFS_TRAIN_MODEL_KEY));
    ASSERT_TRUE(LoadTrain(*_prefs, _definitions, _clock, _random));
    // The warehouse loaded normally, so damage to the train must not have set a copy of it aside.
    EXPECT_FALSE(_prefs->HasKey(BrokenKey(PREFS_WAREHOUSE_MODEL_KEY, _clock)));
}

// A train without a locomotive is a programming error: nothing is written over the last good save.
TEST_F(SavedGameTest, SavingATrainWithoutLocomotiveThrowsAndKeepsTheLastSave) {
    SaveTrain(*_prefs, SampleTrain());
    const std::string lastGood = _prefs->GetString(PREFS_TRAIN_MODEL_KEY);
    TrainData noLocomotive = SampleTrain();
    // The null wagon is tried as well, since a missing item inside a list has to stop the save
    // just like a missing locomotive.
    noLocomotive.Locomotive.reset();
    TrainData nullWagon = SampleTrain();
    nullWagon.Wagons[1].reset();

    EXPECT_THROW(SaveTrain(*_prefs, noLocomotive), std::invalid_argument);
    EXPECT_THROW(SaveTrain(*_prefs, nullWagon), std::invalid_argument);
    // The stored text is unchanged after both attempts, so a save must fail before it touches the
    // key.
    EXPECT_EQ(lastGood, _prefs->GetString(PREFS_TRAIN_MODEL_KEY));
}

// A document's key holding a number, or a row the store cannot read at all, is damage like an unreadable
// text: it is kept aside before the new game's save replaces it.
TEST_F(SavedGameTest, ADocumentStoredAsAnotherKindIsKeptAside) {
    // Each case carries its own way to fill the key, the text expected in the copy, and the kind
    // named in the error.
    struct Case {
        const char* what;
        std::function<void()> store;
        std::string kept;
        const char* kind;
    };
    // Values that are not text are kept in text form: 42 becomes "42" and 2.5 becomes "2.5". The
    // float is one with an exact binary form, so no rounding digits appear.
    const Case cases[] = {
        {"an int", [&] { _prefs->SetInt(PREFS_TRAIN_MODEL_KEY, 42); }, "42", "int"},
        {"a float", [&] { _prefs->SetFloat(PREFS_TRAIN_MODEL_KEY, 2.5f); }, "2.5", "float"},
        {"a blob",
         [&] {
             // The store is saved and closed before the row is replaced from outside, and opened
             // again afterwards. A store left open might not notice the change or could write over
             // it. The RawDb is a temporary, so it is gone before OpenPrefs() runs.
             ASSERT_TRUE(_prefs->Save());
             _prefs.reset();
             RawDb(_dir / "prefs.sqlite")
                 .Exec("INSERT OR REPLACE INTO prefs (key, kind, value) VALUES ('TRAIN_MODEL', 'string', "
                       "x'7B224C6576656C223A327D')");
             _prefs = OpenPrefs();
         },
         R"({"Level":2})", "string holding a blob"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Moves the clock so that this case's copy gets its own key and does not replace the copy
        // of the case before.
        _clock.AdvanceSeconds(1);
        c.store();
        // Cleared after storing, because the blob case reopens the store and lines logged then are
        // not part of the load.
        _log.Clear();

        EXPECT_FALSE(LoadTrain(*_prefs, _definitions, _clock, _random));

        const std::string brokenKey = BrokenKey(PREFS_TRAIN_MODEL_KEY, _clock);
        EXPECT_EQ(c.kept, _prefs->GetString(brokenKey));
        ASSERT_EQ(1u, _log.Errors().size());
        EXPECT_NE(std::string::npos, _log.Errors()[0].find(std::string("stored as ") + c.kind))
            << _log.Errors()[0];
        // The new game's save replaces the row; the copy outlives it.
        TrainData newTrain;
        newTrain.Locomotive = MakeItem(RarityType::Common, {{StatType::Power, 1}}, 14);
        SaveTrain(*_prefs, newTrain);
        // From here on the store holds a good train again, both for the load below and as the
        // starting point of the next case.
        Restart();
        EXPECT_EQ(c.kept, _prefs->GetString(brokenKey));
        EXPECT_TRUE(LoadTrain(*_prefs, _definitions, _clock, _random));
    }
}

// ---- Values out of range, and saves from the future ----

// Starts the game over the store as the application does, with the two documents given.
class SavedGameInPlay : public SavedGameTest {
protected:
    // The context is given pointers to the fixture's clock, store, analytics and random source. A
    // game started here must be gone before the store is replaced, so Restart() must not be called
    // while one is in use. The log is cleared just before the start, so what the tests read was
    // logged while the game came up or later.
    std::unique_ptr<GameModelContext> Start(const std::string& train, const std::string& warehouse) {
        _prefs->SetString(PREFS_TRAIN_MODEL_KEY, train);
        _prefs->SetString(PREFS_WAREHOUSE_MODEL_KEY, warehouse);
        _log.Clear();
        return std::make_unique<GameModelContext>(
            GameModelServices{&_clock, _prefs.get(), &_analytics, &_random},
            Definitions::FolderSource(DOZELINE_TEST_DATA_DIR "/model/fixtures/saves"));
    }

    LoggingModelAnalytics _analytics;
};

TEST_F(SavedGameInPlay, ImpossibleValuesAreBroughtIntoRangeWithOneWarningPerDocument) {
    WarehouseData sample = SampleWarehouse();
    sample.Serialize();
    const std::string train = TrainDataToJson(SampleTrain());
    const std::string store = WarehouseDataToJson(sample);
    // The sample train at level 2 pulls 6 + 5 wagons and has 120 + 180 durability (the level's and the
    // locomotive's); it wears 8 a minute.
    const double maxDurability = 300.0;
    // The limit for stock and distance: up to here a double can hold each whole number, so amounts
    // can still be counted exactly.
    const double largest = 9007199254740992.0;  // 2^53
    using Check = std::function<void(GameModelContext&)>;
    struct Case {
        const char* what;
        std::string train, warehouse;
        // This text ends the expected warning word for word, so it must list the fields in the
        // order the game reports them.
        const char* trainFields;      // named in the train's warning; empty: no warning
        const char* warehouseFields;  // the same for the warehouse
        Check check;
    };
    const auto warehouseWith = [&](const std::function<void(Json&)>& change) { return Patched(store, change); };
    const auto trainWith = [&](const std::function<void(Json&)>& change) { return Patched(train, change); };
    // Returns a reference, so a check reads the warehouse record the game itself is using.
    const auto& W = [](GameModelContext& game) -> WarehouseData& { return game.WarehouseModel().WarehouseData(); };
    // The durability of -0.05 is less than one second's wear (8 a minute is about 0.13 a second)
    // and stays as saved, while -1000 is brought to 0 and 1e6 to the maximum of 300. Stock and
    // distance are held between 0 and 2^53. A negative power is raised to 0, but a negative
    // DurabilityLoss is a valid bonus, so the lower limit depends on the stat type.
    const Case cases[] = {
        {"valid values", train, warehouseWith([](Json& d) { d["CurrentDurability"] = -0.05; }), "", "",
         [&](GameModelContext& g) { EXPECT_EQ(-0.05, W(g).CurrentDurability); }},
        {"huge stock", train, warehouseWith([](Json& d) { d["CargoAmounts"][0] = 1e308; }), "", "CargoAmounts[0]",
         [&](GameModelContext& g) {
             EXPECT_EQ(largest, W(g).CargoAmounts[0]);
             EXPECT_EQ(1e-300, W(g).CargoAmounts[1]);  // the valid amounts stay as they are
         }},
        {"negative stock", train, warehouseWith([](Json& d) { d["CargoAmounts"][5] = -1e9; }), "", "CargoAmounts[5]",
         [&](GameModelContext& g) { EXPECT_EQ(0.0, W(g).CargoAmounts[5]); }},
        {"durability far below 0", train, warehouseWith([](Json& d) { d["CurrentDurability"] = -1000; }), "",
         "CurrentDurability", [&](GameModelContext& g) { EXPECT_EQ(0.0, W(g).CurrentDurability); }},
        {"durability above the maximum", train, warehouseWith([](Json& d) { d["CurrentDurability"] = 1e6; }), "",
         "CurrentDurability", [&](GameModelContext& g) { EXPECT_EQ(maxDurability, W(g).CurrentDurability); }},
        {"negative distance", train, warehouseWith([](Json& d) { d["CurrentDistance"] = -1e6; }), "",
         "CurrentDistance", [&](GameModelContext& g) { EXPECT_EQ(0.0, W(g).CurrentDistance); }},
        {"huge distance and stock", train,
         warehouseWith([](Json& d) {
             // The distance is changed before the stock, yet the warning names the stock first:
             // the fields follow a fixed order and share one line.
             d["CurrentDistance"] = 1e308;
             d["CargoAmounts"][2] = -1;
         }),
         "", "CargoAmounts[2], CurrentDistance", [&](GameModelContext& g) { EXPECT_EQ(largest, W(g).CurrentDistance); }},
        {"negative locomotive power", trainWith([](Json& d) { d["Locomotive"]["Stats"][0]["Value"] = -50; }), store,
         "Locomotive.Stats[0]", "", [&](GameModelContext& g) {
             EXPECT_EQ(0, g.TrainModel().TrainData().Locomotive->GetStatValue(StatType::Power));
             EXPECT_EQ(3u, g.TrainModel().TrainData().Wagons.size());  // 6 + 0 still pull all three
         }},
        {"negative spare stats", train, warehouseWith([](Json& d) { d["Wagons"][1]["Stats"][0]["Value"] = -3; }),
         "", "Wagons[1].Stats[0]", [&](GameModelContext&) {}},
        {"a bonus to wear is valid", trainWith([](Json& d) { d["Locomotive"]["Stats"][3]["Value"] = -1; }), store,
         "", "", [&](GameModelContext& g) {
             EXPECT_EQ(-1, g.TrainModel().TrainData().Locomotive->GetStatValue(StatType::DurabilityLoss));
         }},
        {"5,000 wagons in service",
         trainWith([](Json& d) {
             // Has to be a copy, because the next line empties the list it is taken from.
             const Json wagon = d["Wagons"][0];
             d["Wagons"] = Json::array();
             for (int i = 0; i < 5000; ++i) {
                 d["Wagons"].push_back(wagon);
             }
         }),
         store, "Wagons (5000 in service, 11 fit; the rest went to the warehouse)", "",
         [&](GameModelContext& g) {
             // Level 2 pulls 6 wagons and the locomotive's power of 5 adds 5, so 11 stay. The
             // other 5000 - 11 = 4989 join the 2 spare wagons of the sample.
             EXPECT_EQ(11u, g.TrainModel().TrainData().Wagons.size());
             EXPECT_EQ(2u + 4989u, g.WarehouseModel().Wagons().size());  // none is lost
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<GameModelContext> game = Start(c.train, c.warehouse);
        // Out-of-range values are corrected and reported as warnings; an error would mean the
        // document had been rejected.
        EXPECT_TRUE(_log.Errors().empty());
        std::vector<std::string> expected;
        // An empty text stands for no warning from that document, so nothing is added to the
        // expected list.
        if (*c.trainFields != '\0') {
            expected.push_back(std::string("TrainData held values no game can reach; brought into range: ") +
                               c.trainFields);
        }
        if (*c.warehouseFields != '\0') {
            expected.push_back(std::string("WarehouseData held values no game can reach; brought into range: ") +
                               c.warehouseFields);
        }
        // Compares the complete list: the train's warning comes before the warehouse's, and a case
        // of valid values must log none.
        EXPECT_EQ(expected, _log.Warnings());
        c.check(*game);
        // Values that were not out of range are as saved.
        EXPECT_EQ(kLastSimulated, game->WarehouseModel().LastSimulatedSecond());
        EXPECT_EQ(2, game->TrainModel().Level());
    }
}

TEST_F(SavedGameInPlay, ASaveFromMoreThanADayAheadGoesOnFromNow) {
    const DateTime now = _clock.UtcNow();
    // The limit under test is one day: 23 hours ahead is kept as saved, a year ahead is not.
    struct Case {
        const char* what;
        DateTime saved;
        DateTime expected;
        bool warned;
    };
    // The TimeSpan with four numbers starts with days, the one with three with hours, so the first
    // case is 365 days ahead.
    const Case cases[] = {
        {"a year ahead", now + TimeSpan(365, 0, 0, 0), now, true},
        {"the end of the calendar", DateTime::MaxValue(), now, true},
        {"23 hours ahead: waited for", now + TimeSpan(23, 0, 0), now + TimeSpan(23, 0, 0), false},
        {"an hour ago", now - TimeSpan(1, 0, 0), now - TimeSpan(1, 0, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WarehouseData warehouse = SampleWarehouse();
        warehouse.LastSimulatedSecond = c.saved;
        warehouse.NextVideoRewardTime = c.saved + TimeSpan(1, 0, 0);
        // The boost is placed around the saved time as in the sample, so one saved far ahead would
        // also end far ahead if it were left alone.
        warehouse.Boosts[0].ActivationTime = c.saved - TimeSpan(0, 10, 0);
        warehouse.Boosts[0].NextActivationTime = c.saved + TimeSpan(1, 20, 0);
        // Copies the changed date-times into the tick fields; otherwise the document would be
        // written with a saved time of 0 and rejected.
        warehouse.Serialize();
        std::unique_ptr<GameModelContext> game = Start(TrainDataToJson(SampleTrain()), WarehouseDataToJson(warehouse));
        WarehouseModel& model = game->WarehouseModel();

        // An hour-old save keeps its time as well, so starting the game does not simulate the hour
        // that has passed. That is left to Simulate().
        EXPECT_EQ(c.expected, model.LastSimulatedSecond());
        EXPECT_EQ(c.warned ? 1u : 0u, _log.Warnings().size());
        // Everything the player holds is kept.
        EXPECT_EQ(warehouse.CargoAmounts, model.CargoAmounts());
        EXPECT_EQ(warehouse.CurrentDurability, model.CurrentDurability());
        EXPECT_EQ(warehouse.CurrentDistance, model.CurrentDistance());
        EXPECT_EQ(warehouse.Wagons.size(), model.Wagons().size());
        if (c.warned) {
            // The boost and the video reward from that future are available again.
            EXPECT_FALSE(model.IsBoostActive(BoostType::CargoCrew, now));
            // A time no later than now means the reward can be taken at once.
            EXPECT_LE(model.NextVideoRewardTime(), now);
            // And the run goes on: a minute later, a minute has been run.
            _clock.AdvanceSeconds(60);
            // With the saved time moved to now, one more minute on the clock must advance the run
            // by exactly that minute. Had the future time been kept, the run would have had to
            // wait for it.
            model.Simulate();
            EXPECT_EQ(now + TimeSpan(0, 1, 0), model.LastSimulatedSecond());
            // Sets the clock back, because the saved times of the later cases were computed from
            // the same now.
            _clock.Set(now);
        }
    }
}

}  // namespace
