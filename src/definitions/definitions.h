// The seven balance tables, loaded once and read-only afterwards, and the queries the model asks of them.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "definitions/definition_file_parser.h"
#include "definitions/enums.h"
#include "definitions/locomotive_asset_definition.h"
#include "definitions/locomotive_definition.h"
#include "definitions/main_definition.h"
#include "definitions/price_definition.h"
#include "definitions/wagon_asset_definition.h"
#include "definitions/wagon_definition.h"
#include "framework/log.h"

namespace Engine {
class Random;
}

namespace Game::Model {

class Definitions {
public:
    // Text of a table by its file name ("main"); nothing when there is no such table.
    using TextSource = std::function<std::optional<std::string>(const std::string& fileName)>;

    // How loading one table went, for the table check.
    struct TableStatus {
        std::string Name;
        bool Loaded = false;
        std::size_t Rows = 0;
    };

    // The file names, in loading order.
    static constexpr std::array<std::string_view, 7> kTableNames{
        "main",         "locomotives",       "wagons",      "locomotive_assets",
        "wagon_assets", "locomotive_prices", "wagon_prices"};

    // Loads the shipped tables, the text resources "definitions/<name>".
    Definitions();
    // Loads every table from `source` (fixture folders, tables written in a test, the table check).
    explicit Definitions(const TextSource& source);
    // The id caches point into the tables: a copy would point into the original.
    Definitions(const Definitions&) = delete;
    Definitions& operator=(const Definitions&) = delete;

    // Reads "<folder>/<name>.csv".
    static TextSource FolderSource(std::string folder);
    static std::optional<std::string> ShippedText(const std::string& fileName);

    // Loads one table: its records in file order, or nothing (after logging the error) when the text is
    // missing, empty, or has a cell of an integer column that holds no integer. Always ends with the
    // debug line "Definition file <name> loaded!".
    template <typename Record>
    static std::optional<std::vector<Record>> LoadDefinitionFile(const std::string& fileName,
                                                                 const TextSource& source);

    // By level: the first row of that level, or null. Never cached.
    const MainDefinition* GetMainDefinition(int level) const;
    const LocomotiveDefinition* GetLocomotiveDefinition(int level) const;
    const WagonDefinition* GetWagonDefinition(int level) const;
    const PriceDefinition* GetLocomotivePriceDefinition(int level) const;
    const PriceDefinition* GetWagonPriceDefinition(int level) const;

    // By model id: the first row with that id, or null. Found ids are remembered; unknown ones are not.
    const LocomotiveAssetDefinition* GetLocomotiveAssetDefinition(int id) const;
    const WagonAssetDefinition* GetWagonAssetDefinition(int id) const;

    // A model drawn uniformly from `random` whose power range (both ends inclusive) holds `power`. When
    // none does, a warning and the table's first row; null only when the table has no rows.
    const LocomotiveAssetDefinition* GetRandomLocomotiveAssetDefinition(int power,
                                                                        Engine::Random& random) const;
    // The same for the models that carry `cargoType`.
    const WagonAssetDefinition* GetRandomWagonAssetDefinition(CargoType cargoType,
                                                              Engine::Random& random) const;

    // The largest Level in "main"; nothing when "main" has no rows.
    std::optional<int> GetMaxLevel() const;

    const std::vector<MainDefinition>& Mains() const { return _mains; }
    const std::vector<LocomotiveDefinition>& Locomotives() const { return _locomotives; }
    const std::vector<WagonDefinition>& Wagons() const { return _wagons; }
    const std::vector<LocomotiveAssetDefinition>& LocomotiveAssets() const { return _locomotiveAssets; }
    const std::vector<WagonAssetDefinition>& WagonAssets() const { return _wagonAssets; }
    const std::vector<PriceDefinition>& LocomotivePrices() const { return _locomotivePrices; }
    const std::vector<PriceDefinition>& WagonPrices() const { return _wagonPrices; }
    // One entry per table, in loading order.
    const std::vector<TableStatus>& Tables() const { return _tables; }

    // Whether an id query is served from its cache.
    bool IsLocomotiveAssetCached(int id) const { return _locoAssetCache.contains(id); }
    bool IsWagonAssetCached(int id) const { return _wagonAssetCache.contains(id); }

private:
    template <typename Record>
    void LoadTable(std::string_view fileName, const TextSource& source, std::vector<Record>& into);

    std::vector<MainDefinition> _mains;
    std::vector<LocomotiveDefinition> _locomotives;
    std::vector<WagonDefinition> _wagons;
    std::vector<LocomotiveAssetDefinition> _locomotiveAssets;
    std::vector<WagonAssetDefinition> _wagonAssets;
    std::vector<PriceDefinition> _locomotivePrices;
    std::vector<PriceDefinition> _wagonPrices;
    std::vector<TableStatus> _tables;

    // Records live in the vectors above, which never change after construction, so the pointers stay valid.
    mutable std::unordered_map<int, const LocomotiveAssetDefinition*> _locoAssetCache;
    mutable std::unordered_map<int, const WagonAssetDefinition*> _wagonAssetCache;
};

template <typename Record>
std::optional<std::vector<Record>> Definitions::LoadDefinitionFile(const std::string& fileName,
                                                                   const TextSource& source) {
    std::optional<std::vector<Record>> records;
    std::string error;
    if (const std::optional<std::string> text = source(fileName)) {
        records = DefinitionFileParser::Parse<Record>(fileName, *text, error);
    } else {
        error = "the resource was not found";
    }
    if (!records) {
        Corvane::Common::Log::Error(fmt::format("Can't load definition file {}! error={}", fileName, error));
    }
    Corvane::Common::Log::Debug("Definition file " + fileName + " loaded!");
    return records;
}

}  // namespace Game::Model
