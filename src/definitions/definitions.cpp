/*
 * Loads the seven definition tables once, at construction, and then answers lookups by level, by
 * id or by random choice. The text comes from a replaceable source function, so shipped resources
 * and a plain folder go through the same loading path. Lookups return pointers into the tables
 * held by this object, so they are valid only while it lives and its tables stay unchanged. A
 * table that fails to load stays empty, and lookups in it then give null or no value.
 */
#include "definitions/definitions.h"

#include <algorithm>

#include "definitions/table_check.h"
#include "engine/core/random.h"
#include "engine/core/text_resources.h"

namespace Game::Model {
namespace {

// Scans in file order, so when two rows share a level the first one wins.
template <typename Record>
const Record* FindByLevel(const std::vector<Record>& table, int level) {
    for (const Record& record : table) {
        if (record.Level == level) {
            return &record;
        }
    }
    return nullptr;
}

// The cache stores addresses of table elements, so a table must not grow or be replaced once
// lookups have begun. An unknown id is not remembered and costs a full scan each time.
template <typename Record>
const Record* FindById(const std::vector<Record>& table, std::unordered_map<int, const Record*>& cache,
                       int id) {
    if (const auto cached = cache.find(id); cached != cache.end()) {
        return cached->second;
    }
    for (const Record& record : table) {
        if (record.Id == id) {
            cache.emplace(id, &record);
            return &record;
        }
    }
    return nullptr;
}

// Needs at least one candidate, since there is no valid index into an empty list; both callers
// check this first.
template <typename Record>
const Record* PickUniformly(const std::vector<const Record*>& candidates, Engine::Random& random) {
    const int count = static_cast<int>(candidates.size());
    return candidates[static_cast<std::size_t>(random.Range(0, count))];
}

template <typename Record>
const Record* FirstOrNull(const std::vector<Record>& table) {
    return table.empty() ? nullptr : &table.front();
}

}  // namespace

Definitions::Definitions() : Definitions(TextSource(&Definitions::ShippedText)) {}

// Each table name is paired with its member by index, so the order here must match the order of
// the names. The cross-table check runs last because it reads this object's loaded tables, and
// what it finds is logged without stopping construction.
Definitions::Definitions(const TextSource& source) {
    LoadTable(kTableNames[0], source, _mains);
    LoadTable(kTableNames[1], source, _locomotives);
    LoadTable(kTableNames[2], source, _wagons);
    LoadTable(kTableNames[3], source, _locomotiveAssets);
    LoadTable(kTableNames[4], source, _wagonAssets);
    LoadTable(kTableNames[5], source, _locomotivePrices);
    LoadTable(kTableNames[6], source, _wagonPrices);
    for (const std::string& contradiction : TableCheck::Contradictions(*this)) {
        Corvane::Common::Log::Warning(contradiction);
    }
}

template <typename Record>
void Definitions::LoadTable(std::string_view fileName, const TextSource& source, std::vector<Record>& into) {
    const std::string name(fileName);
    std::optional<std::vector<Record>> records = LoadDefinitionFile<Record>(name, source);
    // The outcome is recorded for failed tables too, with a count of 0. The size must be read
    // before the records are moved out below.
    _tables.push_back({name, records.has_value(), records ? records->size() : 0});
    if (records) {
        into = std::move(*records);
    }
}

// The returned function owns its copy of the folder name, so it can outlive the argument. Folder
// "a" and table "b" read "a/b.csv".
Definitions::TextSource Definitions::FolderSource(std::string folder) {
    return [folder = std::move(folder)](const std::string& fileName) {
        return Engine::ReadFileText(folder + "/" + fileName + ".csv");
    };
}

std::optional<std::string> Definitions::ShippedText(const std::string& fileName) {
    return Engine::TextResources::Load("definitions/" + fileName);
}

const MainDefinition* Definitions::GetMainDefinition(int level) const {
    return FindByLevel(_mains, level);
}

const LocomotiveDefinition* Definitions::GetLocomotiveDefinition(int level) const {
    return FindByLevel(_locomotives, level);
}

const WagonDefinition* Definitions::GetWagonDefinition(int level) const {
    return FindByLevel(_wagons, level);
}

const PriceDefinition* Definitions::GetLocomotivePriceDefinition(int level) const {
    return FindByLevel(_locomotivePrices, level);
}

const PriceDefinition* Definitions::GetWagonPriceDefinition(int level) const {
    return FindByLevel(_wagonPrices, level);
}

const LocomotiveAssetDefinition* Definitions::GetLocomotiveAssetDefinition(int id) const {
    return FindById(_locomotiveAssets, _locoAssetCache, id);
}

const WagonAssetDefinition* Definitions::GetWagonAssetDefinition(int id) const {
    return FindById(_wagonAssets, _wagonAssetCache, id);
}

// Both ends of a model's range are inclusive: a range of 10 to 20 accepts 10 and 20. Where ranges
// overlap, all matching models are candidates, and one is drawn from them.
const LocomotiveAssetDefinition* Definitions::GetRandomLocomotiveAssetDefinition(
    int power, Engine::Random& random) const {
    std::vector<const LocomotiveAssetDefinition*> candidates;
    for (const LocomotiveAssetDefinition& model : _locomotiveAssets) {
        if (model.PowerRangeMin <= power && power <= model.PowerRangeMax) {
            candidates.push_back(&model);
        }
    }
    if (!candidates.empty()) {
        return PickUniformly(candidates, random);
    }
    // With no match the first model stands in and no random number is drawn. The result is null
    // only when the table is empty.
    Corvane::Common::Log::Warning(fmt::format("No train was found for power {}!", power));
    return FirstOrNull(_locomotiveAssets);
}

// Selects by equal material number and falls back like the locomotive choice: a warning, then the
// first row, or null for an empty table.
const WagonAssetDefinition* Definitions::GetRandomWagonAssetDefinition(CargoType cargoType,
                                                                       Engine::Random& random) const {
    std::vector<const WagonAssetDefinition*> candidates;
    for (const WagonAssetDefinition& model : _wagonAssets) {
        if (model.Material == static_cast<int>(cargoType)) {
            candidates.push_back(&model);
        }
    }
    if (!candidates.empty()) {
        return PickUniformly(candidates, random);
    }
    Corvane::Common::Log::Warning(fmt::format("No wagon was found for cargo type {}!", ToString(cargoType)));
    return FirstOrNull(_wagonAssets);
}

// Compares levels instead of taking the last row, so file order does not matter: levels 3, 7, 5
// give 7. The empty case returns early because there would be no element to dereference.
std::optional<int> Definitions::GetMaxLevel() const {
    if (_mains.empty()) {
        return std::nullopt;
    }
    return std::max_element(
               _mains.begin(), _mains.end(),
               [](const MainDefinition& a, const MainDefinition& b) { return a.Level < b.Level; })
        ->Level;
}

}  // namespace Game::Model
