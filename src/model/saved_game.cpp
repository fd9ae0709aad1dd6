/*
 * Turns the train and warehouse records into JSON text in the preference store and back. Loading
 * goes from the stored text through a depth-limited parse and typed reads to restoring model
 * references; a standard exception on the way makes the loader copy the text under a separate key,
 * log the error and return nothing. Readers pass a chain of Where objects down, so a failure names
 * the exact member. Saving builds the whole text before it touches the store. BringTrainIntoRange
 * is a separate step that LoadTrain does not call.
 */
#include "model/saved_game.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "definitions/definitions.h"
#include "engine/core/clock.h"
#include "engine/prefs/player_prefs.h"
#include "framework/log.h"

namespace Game::Model::SavedGame {
namespace {

using Corvane::Common::Log;
// Ordered, so that members are written in the order the documents define.
using Json = nlohmann::ordered_json;

// ---- Writing ----
// Values are moved into their parents: a DOM copied out of initializer lists costs twice the time.

Json ArrayFor(std::size_t count) {
    Json array = Json::array();
    array.get_ref<Json::array_t&>().reserve(count);
    return array;
}

Json StatsJson(const std::vector<StatData>& stats) {
    Json array = ArrayFor(stats.size());
    for (const StatData& stat : stats) {
        Json object = Json::object();
        object["Type"] = static_cast<int>(stat.Type);
        object["Value"] = stat.Value;
        array.push_back(std::move(object));
    }
    return array;
}

// A null pointer cannot be written as an item, so saving stops here; the list name tells which
// list held the gap. LocoDef and WagonDef are left out, because they are pointers that are found
// again from AssetId on loading.
Json ItemJson(const ItemPtr& item, std::string_view list) {
    if (!item) {
        throw std::invalid_argument(fmt::format("Can't save a missing item in {}", list));
    }
    Json object = Json::object();
    object["Rarity"] = static_cast<int>(item->Rarity);
    object["Stats"] = StatsJson(item->Stats);
    object["AssetId"] = item->AssetId;
    return object;
}

Json ItemsJson(const std::vector<ItemPtr>& items, std::string_view list) {
    Json array = ArrayFor(items.size());
    for (const ItemPtr& item : items) {
        array.push_back(ItemJson(item, list));
    }
    return array;
}

Json PriceJson(const std::vector<ArticleVO>& price) {
    Json array = ArrayFor(price.size());
    for (const ArticleVO& article : price) {
        Json object = Json::object();
        object["Id"] = static_cast<int>(article.Id);
        object["Amount"] = article.Amount;
        array.push_back(std::move(object));
    }
    return array;
}

// JSON has no NaN or infinity (the writer would put null, which no reader accepts as a number): such a
// value is saved as 0 rather than making the whole document unreadable.
double Saveable(double value, std::string_view member, int index = -1) {
    if (std::isfinite(value)) {
        return value;
    }
    const std::string name = index < 0 ? std::string(member) : fmt::format("{}[{}]", member, index);
    Log::Error(fmt::format("Can't save {} = {} in WarehouseData! Saved 0 instead.", name, value));
    return 0.0;
}

// ---- Reading ----

// Where a value sits in the document, for the error message; its text is built only on failure.
struct Where {
    // Points to a Where on the caller's stack, so a chain is usable only during the call it was
    // passed to and must not be stored.
    const Where* Parent = nullptr;
    std::string_view Member;
    std::ptrdiff_t Index = -1;

    // Walks up to the root first and then appends its own part, which gives text such as
    // TrainData.Wagons[2].Stats[0].Type. An element of an array has an index and no member name,
    // so no dot is put before its bracket.
    std::string Text() const {
        std::string text = Parent != nullptr ? Parent->Text() : std::string();
        if (!Member.empty()) {
            if (!text.empty()) {
                text += '.';
            }
            text += Member;
        }
        if (Index >= 0) {
            text += fmt::format("[{}]", Index);
        }
        return text;
    }
};

// What a message shows of a value: its kind and size for arrays and objects, the first characters of a
// text, a scalar as it is. Never formats more than that, however big or deep the value is.
std::string Excerpt(const Json& value) {
    constexpr std::size_t kShownLength = 40;
    if (value.is_array()) {
        return fmt::format("an array of {} elements", value.size());
    }
    if (value.is_object()) {
        return fmt::format("an object of {} members", value.size());
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        const bool cut = text.size() > kShownLength;
        // Parentheses matter here: braces could make a one-element array instead of a string.
        // Dumping through Json adds the quotes and escapes control characters, so the excerpt
        // stays on one line.
        const Json shown(cut ? text.substr(0, kShownLength) : text);
        // A cut may split a character: the writer then shows a replacement character, not a failure.
        return shown.dump(-1, ' ', false, Json::error_handler_t::replace) + (cut ? "..." : "");
    }
    return value.dump();
}

// Marked noreturn, so callers such as WholeNumber need no return after it. The exception is caught
// in LoadTrain and LoadWarehouse, which then keep the text aside.
[[noreturn]] void Fail(const Where& where, std::string_view problem, const Json& value) {
    throw std::invalid_argument(fmt::format("{}: {}, got {}", where.Text(), problem, Excerpt(value)));
}

[[noreturn]] void FailMissing(const Where& where, const char* name) {
    throw std::invalid_argument(fmt::format("{}.{}: missing", where.Text(), name));
}

// Deeper than any saved game goes (an item's stats sit at depth 4): such a text is damage, refused while
// it is read, before anything walks it recursively.
constexpr int kMaxDepth = 64;

Json ParseDocument(std::string_view text, std::string_view document) {
    // The callback runs during the parse, so the depth check stops the work early. Returning true
    // keeps the value; false would make the library drop it from the result. Text that is not
    // valid JSON makes the library throw its own exception, which also derives from
    // std::exception.
    return Json::parse(text, [document](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxDepth) {
            throw std::invalid_argument(
                fmt::format("{}: nested deeper than {} levels", document, kMaxDepth));
        }
        return true;
    });
}

const Json& AsObject(const Json& value, const Where& where) {
    if (!value.is_object()) {
        Fail(where, "expected an object", value);
    }
    return value;
}

// Null when the member is absent: it then keeps the new record's default.
const Json* Find(const Json& object, const char* name) {
    // A member that is present but null is found, not treated as absent, so the Read functions
    // then refuse it.
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

// A JSON number that is a whole number within min..max (2.0 counts; 2.5 does not).
int64_t WholeNumber(const Json& value, const Where& where, int64_t min, int64_t max) {
    int64_t number = 0;
    // Unsigned is tested first because the library also reports unsigned numbers as integers.
    // Comparing with max before the cast keeps a value such as 2^63 from turning negative; max
    // itself must not be below 0, which holds for the ranges passed in this code.
    if (value.is_number_unsigned()) {
        const uint64_t unsignedNumber = value.get<uint64_t>();
        if (unsignedNumber > static_cast<uint64_t>(max)) {
            Fail(where, "number out of range", value);
        }
        number = static_cast<int64_t>(unsignedNumber);
    } else if (value.is_number_integer()) {
        number = value.get<int64_t>();
    } else if (value.is_number_float()) {
        // 2.0 equals its truncation and passes, while 2.5 truncates to 2 and fails. The bounds
        // also matter for whole values like 1e30, whose conversion to int64_t would be undefined.
        const double real = value.get<double>();
        // -2^63 <= real < 2^63: the conversion below is defined.
        if (real != std::trunc(real) || !(real >= -0x1p63 && real < 0x1p63)) {
            Fail(where, "expected a whole number", value);
        }
        number = static_cast<int64_t>(real);
    } else {
        Fail(where, "expected a number", value);
    }
    if (number < min || number > max) {
        Fail(where, "number out of range", value);
    }
    return number;
}

// A member the document cannot do without: absent, it is damage rather than a default.
const Json& Required(const Json& object, const char* name, const Where& parent) {
    // Checks presence only. The value's type is left to the reader that follows, so a missing
    // member and a wrong one give different messages.
    const Json* value = Find(object, name);
    if (value == nullptr) {
        FailMissing(parent, name);
    }
    return *value;
}

// Leaves the target untouched when the member is absent, so the default of the fresh record stays.
// The number is checked against the limits of int while still 64 bits wide, so the cast cannot
// lose anything: 3000000000 is refused, not wrapped.
void Read(const Json& object, const char* name, int& into, const Where& parent) {
    if (const Json* value = Find(object, name)) {
        into = static_cast<int>(WholeNumber(*value, Where{&parent, name}, std::numeric_limits<int>::min(),
                                            std::numeric_limits<int>::max()));
    }
}

void Read(const Json& object, const char* name, int64_t& into, const Where& parent) {
    if (const Json* value = Find(object, name)) {
        into = WholeNumber(*value, Where{&parent, name}, std::numeric_limits<int64_t>::min(),
                           std::numeric_limits<int64_t>::max());
    }
}

double Real(const Json& value, const Where& where) {
    if (!value.is_number()) {
        Fail(where, "expected a number", value);
    }
    const double real = value.get<double>();
    if (!std::isfinite(real)) {
        Fail(where, "expected a finite number", value);
    }
    return real;
}

void Read(const Json& object, const char* name, double& into, const Where& parent) {
    if (const Json* value = Find(object, name)) {
        into = Real(*value, Where{&parent, name});
    }
}

void Read(const Json& object, const char* name, bool& into, const Where& parent) {
    if (const Json* value = Find(object, name)) {
        if (!value->is_boolean()) {
            Fail(Where{&parent, name}, "expected true or false", *value);
        }
        into = value->get<bool>();
    }
}

// Enumerations are saved by value; `last` is the highest value the enumeration has.
template <typename Enum>
void ReadEnum(const Json& object, const char* name, Enum& into, Enum last, const Where& parent) {
    // Accepts each number from 0 to last without checking for gaps between the enumerators. A
    // value added after last is refused until the callers pass the new highest one.
    if (const Json* value = Find(object, name)) {
        into = static_cast<Enum>(WholeNumber(*value, Where{&parent, name}, 0, static_cast<int64_t>(last)));
    }
}

// Calls element(value, where) for every element of the array member, if there is one.
template <typename Element>
void ReadArray(const Json& object, const char* name, const Where& parent, Element&& element) {
    const Json* array = Find(object, name);
    if (array == nullptr) {
        return;
    }
    // This object and the one made for each element live only during the loop, so the callback may
    // use its place for messages but not keep it. The index counts from 0, matching the position
    // shown in errors.
    const Where where{&parent, name};
    if (!array->is_array()) {
        Fail(where, "expected an array", *array);
    }
    std::ptrdiff_t index = 0;
    for (const Json& value : *array) {
        element(value, Where{&where, {}, index++});
    }
}

StatData ReadStat(const Json& value, const Where& where) {
    const Json& object = AsObject(value, where);
    StatData stat;
    ReadEnum(object, "Type", stat.Type, StatType::CargoGoods, where);
    Read(object, "Value", stat.Value, where);
    return stat;
}

// Builds the item from stored fields only. LocoDef and WagonDef stay null until the restore
// functions resolve AssetId, and the stats keep the order they have in the document.
ItemPtr ReadItem(const Json& value, const Where& where) {
    const Json& object = AsObject(value, where);
    auto item = std::make_shared<Item>();
    ReadEnum(object, "Rarity", item->Rarity, RarityType::Legendary, where);
    ReadArray(object, "Stats", where,
              [&](const Json& stat, const Where& at) { item->Stats.push_back(ReadStat(stat, at)); });
    Read(object, "AssetId", item->AssetId, where);
    return item;
}

void ReadItems(const Json& object, const char* name, std::vector<ItemPtr>& into, const Where& parent) {
    ReadArray(object, name, parent,
              [&](const Json& item, const Where& at) { into.push_back(ReadItem(item, at)); });
}

void ReadPrice(const Json& object, const char* name, std::vector<ArticleVO>& into, const Where& parent) {
    ReadArray(object, name, parent, [&](const Json& value, const Where& at) {
        const Json& articleObject = AsObject(value, at);
        ArticleVO article;
        ReadEnum(articleObject, "Id", article.Id, CargoType::Gem, at);
        Read(articleObject, "Amount", article.Amount, at);
        into.push_back(article);
    });
}

UpgradeData ReadUpgrade(const Json& value, const Where& where) {
    const Json& object = AsObject(value, where);
    UpgradeData upgrade;
    ReadEnum(object, "Type", upgrade.Type, StatType::CargoGoods, where);
    Read(object, "UpgradeLevel", upgrade.UpgradeLevel, where);
    ReadPrice(object, "NextUpgradePrice", upgrade.NextUpgradePrice, where);
    return upgrade;
}

BoostData ReadBoost(const Json& value, const Where& where) {
    const Json& object = AsObject(value, where);
    BoostData boost;
    ReadEnum(object, "Type", boost.Type, BoostType::Navigator, where);
    Read(object, "ActivationTimeTicks", boost.ActivationTimeTicks, where);
    Read(object, "NextActivationTimeTicks", boost.NextActivationTimeTicks, where);
    return boost;
}

// Stricter than ReadArray: an absent array or any other count than 6 is refused, so no amount
// silently keeps a default. If a later element fails, the earlier ones are already written, but
// the exception discards the record they are in.
void ReadCargoAmounts(const Json& object, std::array<double, 6>& into, const Where& parent) {
    const Json* array = &Required(object, "CargoAmounts", parent);
    const Where where{&parent, "CargoAmounts"};
    if (!array->is_array() || array->size() != into.size()) {
        Fail(where, "expected an array of 6 numbers", *array);
    }
    for (std::size_t i = 0; i < into.size(); ++i) {
        into[i] = Real((*array)[i], Where{&where, {}, static_cast<std::ptrdiff_t>(i)});
    }
}

// Returns null for an absent stat, where Item::GetStatValue gives 0; RestoreLocomotiveReference
// needs that difference to refuse a locomotive without Power.
const StatData* FindStat(const Item& item, StatType type) {
    for (const StatData& stat : item.Stats) {
        if (stat.Type == type) {
            return &stat;
        }
    }
    return nullptr;
}

// Copies an unreadable document aside before the new game's save replaces it; returns the key used.
std::string KeepBrokenDocument(Engine::PlayerPrefs& prefs, std::string_view key, std::string_view text,
                               const Engine::IClock& clock) {
    std::string brokenKey = BrokenKey(key, clock);
    prefs.SetString(brokenKey, text);
    return brokenKey;
}

// The stored text of a document; empty when there is none.
std::string StoredText(const Engine::PlayerPrefs& prefs, const char* key) {
    // An absent key and a stored empty text look the same to the loaders: both mean there is
    // nothing to load.
    return prefs.HasKey(key) ? prefs.GetString(key) : std::string();
}

// A document's key that holds something other than a text (a number, a row the store cannot read) is
// damage too: its value is kept aside like an unreadable text before the new game's save replaces it.
// True when that was the case.
bool KeptValueOfAnotherKind(Engine::PlayerPrefs& prefs, const char* key, std::string_view document,
                            const Engine::IClock& clock) {
    // False covers both an absent key and an ordinary string, and the loader then goes on to
    // StoredText. True means the copy is made and logged, so the loader only has to return
    // nothing.
    const std::optional<Engine::PlayerPrefs::StoredValue> stored = prefs.Describe(key);
    if (!stored || stored->Kind == "string") {
        return false;
    }
    const std::string brokenKey = KeepBrokenDocument(prefs, key, stored->Text, clock);
    Log::Error(fmt::format("Can't deserialize {}! {} is stored as {}, not as a text", document, key,
                           stored->Kind));
    Log::Warning(fmt::format("The unreadable {} was kept under {}!", document, brokenKey));
    return true;
}

}  // namespace

// The tick count gives copies from different moments different keys, so an earlier copy is not
// overwritten: key K at 500 ticks becomes K.broken.500.
std::string BrokenKey(std::string_view key, const Engine::IClock& clock) {
    return fmt::format("{}.broken.{}", key, clock.UtcNow().Ticks());
}

// ---- Repair ----

void RestoreLocomotiveReference(const ItemPtr& locomotive, const Definitions& definitions,
                                Engine::Random& random) {
    if (!locomotive) {
        throw std::invalid_argument("A locomotive is missing");
    }
    // Power is required even when the model is found: it picks a replacement model and counts
    // towards how many wagons fit in BringTrainIntoRange.
    const StatData* power = FindStat(*locomotive, StatType::Power);
    if (power == nullptr) {
        throw std::invalid_argument(
            fmt::format("Locomotive with model {} has no Power stat", locomotive->AssetId));
    }
    locomotive->WagonDef = nullptr;
    locomotive->LocoDef = definitions.GetLocomotiveAssetDefinition(locomotive->AssetId);
    if (locomotive->LocoDef != nullptr) {
        return;
    }
    // The model was taken out of the catalogue: any model drawn for this power will do.
    const LocomotiveAssetDefinition* replacement =
        definitions.GetRandomLocomotiveAssetDefinition(power->Value, random);
    if (replacement == nullptr) {
        // No locomotive models at all: the tables are at fault, not the save. Keep the id for a fixed table.
        Log::Error(fmt::format("No locomotive model for missing model {}!", locomotive->AssetId));
        return;
    }
    Log::Warning(
        fmt::format("Locomotive model {} not found, using model {}!", locomotive->AssetId, replacement->Id));
    // AssetId changes together with LocoDef, so the next save stores the replacement and the draw
    // is not repeated on each load.
    locomotive->LocoDef = replacement;
    locomotive->AssetId = replacement->Id;
}

// Follows the same steps as the locomotive, but the material for a replacement comes from the
// stats. That check runs only when the saved model is gone, so a wagon whose model is found passes
// with a first stat of any type.
void RestoreWagonReference(const ItemPtr& wagon, const Definitions& definitions, Engine::Random& random) {
    if (!wagon) {
        throw std::invalid_argument("A wagon is missing");
    }
    if (wagon->Stats.empty()) {
        throw std::invalid_argument(fmt::format("Wagon with model {} has no stats", wagon->AssetId));
    }
    wagon->LocoDef = nullptr;
    wagon->WagonDef = definitions.GetWagonAssetDefinition(wagon->AssetId);
    if (wagon->WagonDef != nullptr) {
        return;
    }
    // A model that shows what the wagon carries first.
    const StatType firstStat = wagon->Stats.front().Type;
    // GenerateWagon sorts the stats by type after choosing the model, so the first stat here has
    // the lowest type and need not be the one that chose the original model. Types outside the
    // cargo stats have no material to convert.
    if (firstStat < StatType::CargoWood || firstStat > StatType::CargoGoods) {
        throw std::invalid_argument(
            fmt::format("Wagon with missing model {} carries no material (first stat {})", wagon->AssetId,
                        static_cast<int>(firstStat)));
    }
    const auto material =
        static_cast<CargoType>(static_cast<int>(firstStat) - static_cast<int>(StatType::CargoWood));
    const WagonAssetDefinition* replacement = definitions.GetRandomWagonAssetDefinition(material, random);
    if (replacement == nullptr) {
        Log::Error(fmt::format("No wagon model for missing model {}!", wagon->AssetId));
        return;
    }
    Log::Warning(fmt::format("Wagon model {} not found, using model {}!", wagon->AssetId, replacement->Id));
    wagon->WagonDef = replacement;
    wagon->AssetId = replacement->Id;
}

// One locomotive or wagon that cannot be restored throws out of here and refuses the whole train;
// references resolved before it are lost with the record in LoadTrain.
void RestoreReferencesInTrainData(TrainData& train, const Definitions& definitions, Engine::Random& random) {
    RestoreLocomotiveReference(train.Locomotive, definitions, random);
    for (const ItemPtr& wagon : train.Wagons) {
        RestoreWagonReference(wagon, definitions, random);
    }
}

// ---- Ranges ----

namespace {

// Far beyond what play can reach, and still a whole number that a double holds exactly.
constexpr double kMaxAmount = 0x1p53;

// True when the value had to be brought into [min, max].
bool IntoRange(double& value, double min, double max) {
    // NaN fails both comparisons and so reaches the repair below, where it becomes min instead of
    // going through std::clamp, which needs values that can be ordered. Infinity is clamped to the
    // nearer end. The caller must pass a min that does not exceed max.
    if (value >= min && value <= max) {
        return false;
    }
    value = std::isnan(value) ? min : std::clamp(value, min, max);
    return true;
}

// Every stat but DurabilityLoss counts something that cannot be below 0; a negative DurabilityLoss is a
// locomotive's bonus and is kept.
void StatsIntoRange(Item& item, const std::string& name, std::vector<std::string>& changed) {
    for (std::size_t i = 0; i < item.Stats.size(); ++i) {
        StatData& stat = item.Stats[i];
        if (stat.Type != StatType::DurabilityLoss && stat.Value < 0) {
            stat.Value = 0;
            changed.push_back(fmt::format("{}.Stats[{}]", name, i));
        }
    }
}

void ItemsIntoRange(const std::vector<ItemPtr>& items, std::string_view list, std::vector<std::string>& changed) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i]) {
            StatsIntoRange(*items[i], fmt::format("{}[{}]", list, i), changed);
        }
    }
}

void WarnOutOfRange(std::string_view document, const std::vector<std::string>& changed) {
    if (!changed.empty()) {
        Log::Warning(fmt::format("{} held values no game can reach; brought into range: {}", document,
                                 fmt::join(changed, ", ")));
    }
}

}  // namespace

// Returns the wagons that did not fit, already removed from the train, so the caller must store
// them or they are lost. The list is empty when everything fits, and also when the level's record
// or the locomotive is missing, since then no capacity can be worked out.
std::vector<ItemPtr> BringTrainIntoRange(TrainData& train, const Definitions& definitions) {
    std::vector<std::string> changed;
    if (train.Locomotive) {
        StatsIntoRange(*train.Locomotive, "Locomotive", changed);
    }
    ItemsIntoRange(train.Wagons, "Wagons", changed);
    std::vector<ItemPtr> unfitted;
    const MainDefinition* level = definitions.GetMainDefinition(train.Level);
    if (level != nullptr && train.Locomotive) {
        const StatData* power = FindStat(*train.Locomotive, StatType::Power);
        // Stats were repaired above, so a negative power already counts as 0 here. With level
        // power 2 and locomotive power 5, seven wagons fit; of nine, those at index 7 and 8 are
        // handed back. The floor of 0 keeps the cast to size_t from turning a negative sum into a
        // huge capacity.
        const int capacity = std::max(0, level->Power + (power != nullptr ? power->Value : 0));
        if (train.Wagons.size() > static_cast<std::size_t>(capacity)) {
            changed.push_back(fmt::format("Wagons ({} in service, {} fit; the rest went to the warehouse)",
                                          train.Wagons.size(), capacity));
            // Moving leaves null pointers in the tail, which resize then cuts off; with the two
            // steps swapped, the wagons would be gone before they could be handed back.
            unfitted.assign(std::make_move_iterator(train.Wagons.begin() + capacity),
                            std::make_move_iterator(train.Wagons.end()));
            train.Wagons.resize(static_cast<std::size_t>(capacity));
        }
    }
    WarnOutOfRange("TrainData", changed);
    return unfitted;
}

void BringWarehouseIntoRange(WarehouseData& warehouse, double maxDurability, double lossPerSecond) {
    std::vector<std::string> changed;
    for (std::size_t i = 0; i < warehouse.CargoAmounts.size(); ++i) {
        if (IntoRange(warehouse.CargoAmounts[i], 0.0, kMaxAmount)) {
            changed.push_back(fmt::format("CargoAmounts[{}]", i));
        }
    }
    if (IntoRange(warehouse.CurrentDistance, 0.0, kMaxAmount)) {
        changed.push_back("CurrentDistance");
    }
    // The last second before a breakdown may take durability a little below 0; further down is damage,
    // and a broken-down train is what is left of it.
    const double lowest = -std::max(0.0, lossPerSecond);
    // With a loss of 3 and a maximum of 100, -2 is kept, -10 becomes 0 rather than -3, and 150
    // becomes 100. This test has to come before IntoRange, which would clamp -10 to -3.
    if (warehouse.CurrentDurability < lowest) {
        warehouse.CurrentDurability = 0.0;
        changed.push_back("CurrentDurability");
    } else if (IntoRange(warehouse.CurrentDurability, lowest, std::max(0.0, maxDurability))) {
        changed.push_back("CurrentDurability");
    }
    ItemsIntoRange(warehouse.Locomotives, "Locomotives", changed);
    ItemsIntoRange(warehouse.Wagons, "Wagons", changed);
    WarnOutOfRange("WarehouseData", changed);
}

// ---- Documents ----

std::string TrainDataToJson(const TrainData& train) {
    Json upgrades = ArrayFor(train.Upgrades.size());
    for (const UpgradeData& upgrade : train.Upgrades) {
        Json object = Json::object();
        object["Type"] = static_cast<int>(upgrade.Type);
        object["UpgradeLevel"] = upgrade.UpgradeLevel;
        object["NextUpgradePrice"] = PriceJson(upgrade.NextUpgradePrice);
        upgrades.push_back(std::move(object));
    }
    // Member names here and in TrainDataFromJson must stay the same, or a renamed one reads as
    // absent: that means a default for Upgrades, but a refused document for Level. A null
    // locomotive or wagon throws before any text exists.
    Json document = Json::object();
    document["Level"] = train.Level;
    document["Locomotive"] = ItemJson(train.Locomotive, "TrainData.Locomotive");
    document["Wagons"] = ItemsJson(train.Wagons, "TrainData.Wagons");
    document["Upgrades"] = std::move(upgrades);
    return document.dump();
}

std::string WarehouseDataToJson(const WarehouseData& warehouse) {
    Json amounts = ArrayFor(warehouse.CargoAmounts.size());
    for (std::size_t i = 0; i < warehouse.CargoAmounts.size(); ++i) {
        amounts.push_back(Saveable(warehouse.CargoAmounts[i], "CargoAmounts", static_cast<int>(i)));
    }
    Json boosts = ArrayFor(warehouse.Boosts.size());
    for (const BoostData& boost : warehouse.Boosts) {
        Json object = Json::object();
        object["Type"] = static_cast<int>(boost.Type);
        object["ActivationTimeTicks"] = boost.ActivationTimeTicks;
        object["NextActivationTimeTicks"] = boost.NextActivationTimeTicks;
        boosts.push_back(std::move(object));
    }
    Json document = Json::object();
    document["CargoAmounts"] = std::move(amounts);
    document["CurrentDurability"] = Saveable(warehouse.CurrentDurability, "CurrentDurability");
    document["CurrentDistance"] = Saveable(warehouse.CurrentDistance, "CurrentDistance");
    // Ticks are written as an integer, so all 64 bits survive; a double holds every whole number
    // exactly only up to 2^53.
    document["LastSimulatedSecondTicks"] = warehouse.LastSimulatedSecondTicks;
    document["Locomotives"] = ItemsJson(warehouse.Locomotives, "WarehouseData.Locomotives");
    document["Wagons"] = ItemsJson(warehouse.Wagons, "WarehouseData.Wagons");
    document["NextLocomotivePrice"] = PriceJson(warehouse.NextLocomotivePrice);
    document["NextWagonPrice"] = PriceJson(warehouse.NextWagonPrice);
    document["Boosts"] = std::move(boosts);
    document["NextVideoRewardTimeTicks"] = warehouse.NextVideoRewardTimeTicks;
    document["ConfirmGemPayments"] = warehouse.ConfirmGemPayments;
    document["MusicEnabled"] = warehouse.MusicEnabled;
    document["SoundEnabled"] = warehouse.SoundEnabled;
    return document.dump();
}

TrainData TrainDataFromJson(std::string_view text) {
    const Json document = ParseDocument(text, "TrainData");
    const Where where{nullptr, "TrainData"};
    AsObject(document, where);
    TrainData train;
    // Without this line a document that has no Level would quietly load at the default level,
    // because Read skips absent members.
    Required(document, "Level", where);
    Read(document, "Level", train.Level, where);
    // An explicit null passes here and leaves the locomotive empty; LoadTrain refuses it a step
    // later through RestoreLocomotiveReference.
    if (const Json& locomotive = Required(document, "Locomotive", where); !locomotive.is_null()) {
        train.Locomotive = ReadItem(locomotive, Where{&where, "Locomotive"});
    }
    ReadItems(document, "Wagons", train.Wagons, where);
    ReadArray(document, "Upgrades", where, [&](const Json& upgrade, const Where& at) {
        train.Upgrades.push_back(ReadUpgrade(upgrade, at));
    });
    return train;
}

WarehouseData WarehouseDataFromJson(std::string_view text) {
    const Json document = ParseDocument(text, "WarehouseData");
    const Where where{nullptr, "WarehouseData"};
    AsObject(document, where);
    WarehouseData warehouse;
    ReadCargoAmounts(document, warehouse.CargoAmounts, where);
    // Read alone would let a missing one pass with its default, so the presence of all three is
    // tested first.
    for (const char* name : {"CurrentDurability", "CurrentDistance", "LastSimulatedSecondTicks"}) {
        Required(document, name, where);
    }
    Read(document, "CurrentDurability", warehouse.CurrentDurability, where);
    Read(document, "CurrentDistance", warehouse.CurrentDistance, where);
    Read(document, "LastSimulatedSecondTicks", warehouse.LastSimulatedSecondTicks, where);
    // A saved run has always started: time 0 would read as "never started" and the run would stand still.
    if (warehouse.LastSimulatedSecondTicks == 0) {
        Fail(Where{&where, "LastSimulatedSecondTicks"}, "a saved run has a start time", Json(0));
    }
    ReadItems(document, "Locomotives", warehouse.Locomotives, where);
    ReadItems(document, "Wagons", warehouse.Wagons, where);
    ReadPrice(document, "NextLocomotivePrice", warehouse.NextLocomotivePrice, where);
    ReadPrice(document, "NextWagonPrice", warehouse.NextWagonPrice, where);
    ReadArray(document, "Boosts", where,
              [&](const Json& boost, const Where& at) { warehouse.Boosts.push_back(ReadBoost(boost, at)); });
    // Reward time and settings may be absent, so a document without them still loads with the
    // defaults of WarehouseData.
    Read(document, "NextVideoRewardTimeTicks", warehouse.NextVideoRewardTimeTicks, where);
    Read(document, "ConfirmGemPayments", warehouse.ConfirmGemPayments, where);
    Read(document, "MusicEnabled", warehouse.MusicEnabled, where);
    Read(document, "SoundEnabled", warehouse.SoundEnabled, where);
    return warehouse;
}

// ---- Store ----

std::optional<TrainData> LoadTrain(Engine::PlayerPrefs& prefs, const Definitions& definitions,
                                   const Engine::IClock& clock, Engine::Random& random) {
    Log::Debug("Trying to load TrainData!");
    // Comes first: a true result has already kept and logged the value, and the loader ends as if
    // there were no save.
    if (KeptValueOfAnotherKind(prefs, PREFS_TRAIN_MODEL_KEY, "TrainData", clock)) {
        return std::nullopt;
    }
    const std::string text = StoredText(prefs, PREFS_TRAIN_MODEL_KEY);
    if (text.empty()) {
        Log::Debug("No TrainData!");
        return std::nullopt;
    }
    try {
        Log::Debug("Parsing TrainData!");
        TrainData train = TrainDataFromJson(text);
        Log::Debug("Fixing references in TrainData!");
        RestoreReferencesInTrainData(train, definitions, random);
        // Without its level's record the train has no stats at all.
        if (definitions.GetMainDefinition(train.Level) == nullptr) {
            // Throwing here leads into the handler below, so an unknown level is kept aside and
            // logged like any other damage.
            throw std::invalid_argument(
                fmt::format("TrainData.Level: no level {} in the main table", train.Level));
        }
        Log::Debug("TrainData restored!");
        return train;
    } catch (const std::exception& error) {
        const std::string brokenKey = KeepBrokenDocument(prefs, PREFS_TRAIN_MODEL_KEY, text, clock);
        Log::Error(fmt::format("Can't deserialize TrainData! {0}", error.what()));
        Log::Warning(fmt::format("The unreadable TrainData was kept under {}!", brokenKey));
        // An empty result means either no save or a refused one; only the log and the kept copy
        // tell them apart.
        return std::nullopt;
    }
}

void SaveTrain(Engine::PlayerPrefs& prefs, const TrainData& train) {
    // The text is complete before SetString is called: if an item is missing, the exception leaves
    // the previously saved train in place.
    prefs.SetString(PREFS_TRAIN_MODEL_KEY, TrainDataToJson(train));
    Log::Debug("TrainData saved!");
}

std::optional<WarehouseData> LoadWarehouse(Engine::PlayerPrefs& prefs, const Definitions& definitions,
                                           const Engine::IClock& clock, Engine::Random& random) {
    if (KeptValueOfAnotherKind(prefs, PREFS_WAREHOUSE_MODEL_KEY, "WarehouseData", clock)) {
        return std::nullopt;
    }
    const std::string text = StoredText(prefs, PREFS_WAREHOUSE_MODEL_KEY);
    if (text.empty()) {
        return std::nullopt;
    }
    try {
        WarehouseData warehouse = WarehouseDataFromJson(text);
        // Deserialize runs inside the try block, so a standard exception from it is handled like a
        // parse failure and the text is kept aside.
        warehouse.Deserialize(definitions, random);
        Log::Debug("WarehouseData restored!");
        return warehouse;
    } catch (const std::exception& error) {
        const std::string brokenKey = KeepBrokenDocument(prefs, PREFS_WAREHOUSE_MODEL_KEY, text, clock);
        Log::Error(fmt::format("Can't deserialize WarehouseData! {0}", error.what()));
        Log::Warning(fmt::format("The unreadable WarehouseData was kept under {}!", brokenKey));
        return std::nullopt;
    }
}

void SaveWarehouse(Engine::PlayerPrefs& prefs, WarehouseData& warehouse) {
    // Has to come before the text is built, which reads the record as Serialize leaves it.
    warehouse.Serialize();
    prefs.SetString(PREFS_WAREHOUSE_MODEL_KEY, WarehouseDataToJson(warehouse));
    Log::Debug("WarehouseData saved!");
}

}  // namespace Game::Model::SavedGame
