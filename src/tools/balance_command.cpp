#include "tools/balance_command.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <system_error>

#include "engine/core/clock.h"
#include "engine/core/logger.h"
#include "engine/core/random.h"
#include "engine/prefs/player_prefs.h"
#include "model/game_model_context.h"
#include "model/logging_model_analytics.h"
#include "model/train_model.h"
#include "model/warehouse_model.h"
#include "tools/balance_plot.h"

namespace Game::Model {
namespace {

constexpr int kMaterials = 5;  // Wood..Goods; gems are never earned
constexpr int kWagonCrate = 0;
constexpr int kLocomotiveContainer = 2;

// The player we balance for plays in one go for half an hour, looking at the train every minute, and then
// only looks in every few hours, day and night.
constexpr double kActiveMinutes = 30.0;
constexpr double kActiveVisitSeconds = 60.0;
// The repair button is worth pressing once a tenth of the durability is gone.
constexpr double kRepairBelowShare = 0.9;

// The visit cadences the game is balanced for: every half hour, every two hours, after the working day
// and the night, once a day.
constexpr std::array<double, 4> kDefaultCadences{0.5, 2.0, 8.0, 24.0};
// One report's cadence when none is named.
constexpr double kDefaultHoursBetweenVisits = 2.0;

// The player's save lives in a folder of its own for the length of the run, so the real game's save is
// never touched.
class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device entropy;  // not the shared source: the folder name must not change the rolls
        _path = std::filesystem::temp_directory_path() / fmt::format("dozeline-balance-{:08x}", entropy());
        std::filesystem::create_directories(_path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// Keeps the model's log off the console for the run and keeps its warnings and errors, which a balance
// run should never produce, for the summary.
class RunLog {
public:
    RunLog() : _consoleWasEnabled(Engine::Logger::ConsoleEnabled()) {
        Engine::Logger::SetConsoleEnabled(false);
        _callbackId = Engine::Logger::AddMessageCallback(
            [this](const std::string& message, const std::string&, Engine::LogType type) {
                if (type != Engine::LogType::Log && _problems.size() < kKept) {
                    _problems.push_back(std::string(Engine::ToString(type)) + ": " + message);
                }
            });
    }
    ~RunLog() {
        Engine::Logger::RemoveMessageCallback(_callbackId);
        Engine::Logger::SetConsoleEnabled(_consoleWasEnabled);
    }
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    const std::vector<std::string>& Problems() const { return _problems; }

private:
    static constexpr std::size_t kKept = 20;

    bool _consoleWasEnabled;
    int _callbackId = 0;
    std::vector<std::string> _problems;
};

// What happened while the train was at one level.
struct LevelRecord {
    int Level = 0;
    double ReachedAfterSeconds = 0.0;
    int Power = 0;
    int IncomeAtStart = 0;  // per minute, the five materials together, once the stock was put in service
    int IncomeAtEnd = 0;
    std::array<double, kMaterials> Earned{};
    double RunSeconds = 0.0;  // time the train was running (not broken down)
    int WagonCratePrice = 0;  // the level's base price, charged in each of two materials
    int LocomotiveContainerPrice = 0;
    int Upgrades = 0;
    int Crates = 0;
    int Containers = 0;
    int WagonsInService = 0;
    double FreshRunMinutes = 0.0;  // how long a full repair lasts when the level starts
    double BestRunMinutes = 0.0;   // ... and the longest it lasted with the upgrades bought
    bool Finished = false;         // false for the level the run ended at

    double EarnedTotal() const {
        double total = 0.0;
        for (double amount : Earned) {
            total += amount;
        }
        return total;
    }
    // Per minute of running, the five materials together; the income at the start if it never ran.
    double IncomePerMinute() const {
        return RunSeconds > 0.0 ? EarnedTotal() / (RunSeconds / 60.0) : IncomeAtStart;
    }
    double IncomePerMaterial(int material) const {
        return RunSeconds > 0.0 ? Earned[static_cast<std::size_t>(material)] / (RunSeconds / 60.0)
                                : IncomeAtStart / static_cast<double>(kMaterials);
    }
    // Minutes of income that buy one wagon crate (its price in each of its two materials).
    double CrateMinutes() const {
        const double perMaterial = IncomePerMinute() / kMaterials;
        return perMaterial > 0.0 ? WagonCratePrice / perMaterial : std::numeric_limits<double>::infinity();
    }
};

int TotalPrice(const std::vector<ArticleVO>& price) {
    int total = 0;
    for (const ArticleVO& article : price) {
        total += article.Amount;
    }
    return total;
}

// The model player: looks in, powers up, repairs, buys and puts its best rolling stock in service.
class BalancePlayer {
public:
    BalancePlayer(GameModelContext& context, Engine::TestClock& clock)
        : _context(context),
          _train(context.TrainModel()),
          _warehouse(context.WarehouseModel()),
          _clock(clock),
          _start(clock.UtcNow()) {
        StartLevel();
    }

    // Lets the game run on its own for a while, the way it catches up after the player was away.
    void Away(Engine::TimeSpan span) {
        _clock.Advance(span);
        SimulateCounted();
    }

    void Visit() {
        SimulateCounted();
        if (_warehouse.CurrentDistance() >= _train.NextLevelDistance() &&
            !_train.IsMaxUpgradeLevel(StatType::Power)) {
            FinishLevel();
            _train.LevelUp();
            StartLevel();
        }
        if (_warehouse.CurrentDurability() < kRepairBelowShare * _train.Durability()) {
            _warehouse.Repair();
        }
        Equip();
        Shop();
        LevelRecord& record = _records.back();
        record.BestRunMinutes = std::max(record.BestRunMinutes, RunMinutesOnFullRepair());
        record.WagonsInService = static_cast<int>(_train.Wagons().size());
        record.Power = _train.Power();
    }

    bool AtMaxLevel() const { return _train.IsMaxUpgradeLevel(StatType::Power); }

    // Every level reached, in order; the last one is still being played.
    std::vector<LevelRecord> Records() const {
        std::vector<LevelRecord> records = _records;
        records.back().IncomeAtEnd = Income();
        return records;
    }

private:
    // The model catches up in one call however long the player was away; what it earned and how long the
    // train ran are read off the change in stock and durability.
    void SimulateCounted() {
        std::array<double, kMaterials> before{};
        for (int c = 0; c < kMaterials; ++c) {
            before[static_cast<std::size_t>(c)] = _warehouse.GetCargoAmount(static_cast<CargoType>(c));
        }
        const double durabilityBefore = _warehouse.CurrentDurability();
        _warehouse.Simulate();
        LevelRecord& record = _records.back();
        for (int c = 0; c < kMaterials; ++c) {
            record.Earned[static_cast<std::size_t>(c)] +=
                _warehouse.GetCargoAmount(static_cast<CargoType>(c)) - before[static_cast<std::size_t>(c)];
        }
        const double lossPerSecond = _train.DurabilityLoss() / 60.0;
        if (lossPerSecond > 0.0) {
            record.RunSeconds += (durabilityBefore - _warehouse.CurrentDurability()) / lossPerSecond;
        }
    }

    int Income() const {
        int income = 0;
        for (int c = 0; c < kMaterials; ++c) {
            income += _train.GetCargo(static_cast<CargoType>(c));
        }
        return income;
    }

    double RunMinutesOnFullRepair() const {
        return static_cast<double>(_train.Durability()) / std::max(1, _train.DurabilityLoss());
    }

    void StartLevel() {
        if (!_records.empty()) {
            Equip();
        }
        LevelRecord record;
        record.Level = _train.Level();
        record.ReachedAfterSeconds = (_clock.UtcNow() - _start).TotalSeconds();
        const Definitions& definitions = _context.Definitions();
        if (const PriceDefinition* crate = definitions.GetWagonPriceDefinition(record.Level)) {
            record.WagonCratePrice = crate->Price;
        }
        if (const PriceDefinition* container = definitions.GetLocomotivePriceDefinition(record.Level)) {
            record.LocomotiveContainerPrice = container->Price;
        }
        record.IncomeAtStart = Income();
        record.FreshRunMinutes = RunMinutesOnFullRepair();
        _records.push_back(record);
    }

    void FinishLevel() {
        LevelRecord& record = _records.back();
        record.IncomeAtEnd = Income();
        record.Finished = true;
    }

    // Upgrades first, the cheapest open one at a time; crates and containers with what is left.
    void Shop() {
        LevelRecord& record = _records.back();
        for (;;) {
            if (BuyCheapestUpgrade()) {
                ++record.Upgrades;
            } else if (BuyPack(kWagonCrate)) {
                ++record.Crates;
            } else if (BuyPack(kLocomotiveContainer)) {
                ++record.Containers;
            } else {
                break;
            }
        }
    }

    bool BuyCheapestUpgrade() {
        std::optional<StatType> cheapest;
        int cheapestPrice = 0;
        for (StatType track : {StatType::Speed, StatType::Durability, StatType::CargoBonus}) {
            if (_train.IsMaxUpgradeLevel(track) || !_train.CanUpgrade(track)) {
                continue;
            }
            const std::vector<ArticleVO>* price = _train.GetUpgradePrice(track);
            if (price == nullptr) {
                continue;
            }
            if (!cheapest || TotalPrice(*price) < cheapestPrice) {
                cheapest = track;
                cheapestPrice = TotalPrice(*price);
            }
        }
        if (!cheapest) {
            return false;
        }
        _train.Upgrade(*cheapest);
        return true;
    }

    bool BuyPack(int id) {
        const std::optional<std::vector<ArticleVO>> price = _warehouse.GetPackPrice(id);
        if (!price || !_warehouse.HasEnoughArticles(*price)) {
            return false;
        }
        if (_warehouse.BuyPack(id) == nullptr) {
            return false;
        }
        Equip();
        return true;
    }

    void Equip() {
        EquipBestLocomotive();
        FillEmptyWagonSlots();
        SwapInBetterWagons();
    }

    // The locomotive that earns the most with the best wagons it can pull, counting those in store for
    // the slots a stronger one opens; on equal income the one the game scores higher. A stronger
    // locomotive with a smaller cargo bonus can earn less, and the player sees that on the income.
    void EquipBestLocomotive() {
        const ItemPtr& current = _train.Locomotive();
        ItemPtr best = current;
        double bestIncome = current != nullptr ? IncomeWith(*current) : 0.0;
        for (const ItemPtr& spare : _warehouse.Locomotives()) {
            const double income = IncomeWith(*spare);
            if (income > bestIncome ||
                (income == bestIncome && best != nullptr && spare->LocoScore() > best->LocoScore())) {
                best = spare;
                bestIncome = income;
            }
        }
        if (best != nullptr && best != current) {
            const ItemPtr locomotive = best;  // the call moves it out of the list we found it in
            _train.SetLocomotive(locomotive);
        }
    }

    // Income per minute of the five materials with `locomotive` in front and the best wagons, by the
    // game's wagon score, in its slots.
    double IncomeWith(const Item& locomotive) const {
        std::vector<const Item*> wagons;
        for (const ItemPtr& wagon : _train.Wagons()) {
            wagons.push_back(wagon.get());
        }
        for (const ItemPtr& wagon : _warehouse.Wagons()) {
            wagons.push_back(wagon.get());
        }
        const std::size_t slots =
            static_cast<std::size_t>(std::max(0, _train.BasePower() + locomotive.GetStatValue(StatType::Power)));
        if (wagons.size() > slots) {
            std::partial_sort(wagons.begin(), wagons.begin() + static_cast<std::ptrdiff_t>(slots), wagons.end(),
                              [](const Item* a, const Item* b) { return a->WagonScore() > b->WagonScore(); });
            wagons.resize(slots);
        }
        double income = 0.0;
        for (int c = 0; c < kMaterials; ++c) {
            const StatType stat = static_cast<StatType>(static_cast<int>(StatType::CargoWood) + c);
            double cargo = _train.BaseCargoBonus();
            for (const Item* wagon : wagons) {
                cargo += wagon->GetStatValue(stat);
            }
            income += cargo * (1.0 + locomotive.GetStatValue(stat) / 100.0);
        }
        return income;
    }

    ItemPtr BestSpareWagon() const {
        const std::vector<ItemPtr>& spares = _warehouse.Wagons();
        const auto best = std::max_element(
            spares.begin(), spares.end(),
            [](const ItemPtr& a, const ItemPtr& b) { return a->WagonScore() < b->WagonScore(); });
        return best == spares.end() ? nullptr : *best;
    }

    void FillEmptyWagonSlots() {
        while (static_cast<int>(_train.Wagons().size()) < _train.Power()) {
            const ItemPtr wagon = BestSpareWagon();
            const std::size_t inService = _train.Wagons().size();
            if (wagon == nullptr) {
                return;
            }
            _train.AddWagon(wagon);
            if (_train.Wagons().size() == inService) {
                return;  // the train took nothing: do not ask again
            }
        }
    }

    void SwapInBetterWagons() {
        for (;;) {
            const std::vector<ItemPtr>& wagons = _train.Wagons();
            if (wagons.empty()) {
                return;
            }
            const auto worst = std::min_element(
                wagons.begin(), wagons.end(),
                [](const ItemPtr& a, const ItemPtr& b) { return a->WagonScore() < b->WagonScore(); });
            const ItemPtr spare = BestSpareWagon();
            if (spare == nullptr || spare->WagonScore() <= (*worst)->WagonScore()) {
                return;
            }
            const ItemPtr replaced = *worst;
            _train.SwapWagon(static_cast<int>(worst - wagons.begin()), spare);
            if (std::find(_train.Wagons().begin(), _train.Wagons().end(), replaced) !=
                _train.Wagons().end()) {
                return;  // the swap did not happen: do not ask again
            }
        }
    }

    GameModelContext& _context;
    TrainModel& _train;
    WarehouseModel& _warehouse;
    Engine::TestClock& _clock;
    Engine::DateTime _start;
    std::vector<LevelRecord> _records;
};

std::string TimeText(double seconds) {
    const double hours = seconds / 3600.0;
    if (hours < 1.0) {
        return fmt::format("{:.0f} min", seconds / 60.0);
    }
    if (hours < 72.0) {
        return fmt::format("{:.1f} h", hours);
    }
    return fmt::format("{:.1f} d", hours / 24.0);
}

void PrintTableHeader(std::ostream& out) {
    out << fmt::format("{:>5} {:>9} {:>10} {:>8} {:>9} {:>6} {:>10} {:>8} {:>6} {:>5} {:>6} {:>9}\n", "level",
                       "reached", "income/min", "per mat.", "crate", "crate", "container", "upgrades",
                       "crates", "cont.", "wagons", "run min");
    out << fmt::format("{:>5} {:>9} {:>10} {:>8} {:>9} {:>6} {:>10} {:>8} {:>6} {:>5} {:>6} {:>9}\n", "", "",
                       "(all five)", "", "price", "min", "price", "", "", "", "", "fresh/best");
}

void PrintTableRow(const LevelRecord& record, std::ostream& out) {
    out << fmt::format(
        "{:>5} {:>9} {:>10.0f} {:>8.1f} {:>9} {:>6.0f} {:>10} {:>8} {:>6} {:>5} {:>6} {:>4.0f}/{:<4.0f}\n",
        record.Level, TimeText(record.ReachedAfterSeconds), record.IncomePerMinute(),
        record.IncomePerMinute() / kMaterials, record.WagonCratePrice, record.CrateMinutes(),
        record.LocomotiveContainerPrice, record.Upgrades, record.Crates, record.Containers,
        record.WagonsInService, record.FreshRunMinutes, record.BestRunMinutes);
}

void PrintJsonRow(const LevelRecord& record, std::ostream& out) {
    nlohmann::ordered_json row;
    row["level"] = record.Level;
    row["reached_after_seconds"] = record.ReachedAfterSeconds;
    row["finished"] = record.Finished;
    row["income_per_minute"] = record.IncomePerMinute();
    nlohmann::ordered_json perMaterial = nlohmann::ordered_json::array();
    for (int c = 0; c < kMaterials; ++c) {
        perMaterial.push_back(record.IncomePerMaterial(c));
    }
    row["income_per_minute_by_material"] = perMaterial;
    row["income_per_material"] = record.IncomePerMinute() / kMaterials;
    row["income_at_start"] = record.IncomeAtStart;
    row["income_at_end"] = record.IncomeAtEnd;
    row["run_seconds"] = record.RunSeconds;
    row["wagon_crate_price"] = record.WagonCratePrice;
    row["crate_minutes"] = record.CrateMinutes();
    row["locomotive_container_price"] = record.LocomotiveContainerPrice;
    row["upgrades"] = record.Upgrades;
    row["crates"] = record.Crates;
    row["containers"] = record.Containers;
    row["power"] = record.Power;
    row["wagons"] = record.WagonsInService;
    row["fresh_run_minutes"] = record.FreshRunMinutes;
    row["best_run_minutes"] = record.BestRunMinutes;
    out << row.dump() << "\n";
}

// One model player's game: every level it reached, and what the model logged on the way.
struct BalanceRun {
    double HoursBetweenVisits = 0.0;
    bool Playable = true;
    int MaxLevel = 0;
    std::vector<LevelRecord> Records;
    std::vector<std::string> Problems;

    // The level the train was at `seconds` after the start.
    int LevelAfter(double seconds) const {
        int level = 0;
        for (const LevelRecord& record : Records) {
            if (record.ReachedAfterSeconds <= seconds) {
                level = record.Level;
            }
        }
        return level;
    }
};

BalanceRun PlayBalance(double hoursBetweenVisits, double days, uint64_t seed) {
    BalanceRun run;
    run.HoursBetweenVisits = hoursBetweenVisits;
    RunLog log;
    {
        ScratchFolder folder;
        Engine::PlayerPrefs prefs(folder.Path() / Engine::PlayerPrefs::kFileName);
        Engine::TestClock clock;
        Engine::Random random(seed);
        LoggingModelAnalytics analytics;

        GameModelContext context(GameModelServices{&clock, &prefs, &analytics, &random});
        for (const Definitions::TableStatus& table : context.Definitions().Tables()) {
            run.Playable = run.Playable && table.Loaded && table.Rows > 0;
        }
        if (run.Playable) {
            run.MaxLevel = context.Definitions().GetMaxLevel().value_or(0);
            BalancePlayer player(context, clock);
            const Engine::DateTime start = clock.UtcNow();
            const Engine::DateTime end = start + Engine::TimeSpan::FromDays(days);
            const Engine::DateTime activeUntil = start + Engine::TimeSpan::FromMinutes(kActiveMinutes);
            player.Visit();
            while (!player.AtMaxLevel() && clock.UtcNow() < end) {
                const bool active = clock.UtcNow() < activeUntil;
                Engine::TimeSpan away = active ? Engine::TimeSpan::FromSeconds(kActiveVisitSeconds)
                                               : Engine::TimeSpan::FromHours(hoursBetweenVisits);
                if (clock.UtcNow() + away > end) {
                    away = end - clock.UtcNow();
                }
                player.Away(away);
                player.Visit();
            }
            run.Records = player.Records();
        }
    }
    run.Problems = log.Problems();
    return run;
}

std::string CadenceText(double hours) {
    return fmt::format("{:g} h", hours);
}

std::string CheckpointText(double seconds) {
    if (seconds < 3600.0) {
        return fmt::format("{:g} min", seconds / 60.0);
    }
    if (seconds < 86400.0) {
        return fmt::format("{:g} h", seconds / 3600.0);
    }
    return fmt::format("{:g} d", seconds / 86400.0);
}

// The moments the cadence table looks at: where the pacing targets sit, then every month.
std::vector<double> CheckpointSeconds(double days) {
    std::vector<double> seconds{15 * 60.0, 4 * 3600.0};
    for (double day : {1.0, 2.0, 3.0, 7.0, 14.0, 21.0, 30.0, 45.0, 60.0, 90.0}) {
        seconds.push_back(day * 86400.0);
    }
    for (double day = 120.0; day <= days; day += 30.0) {
        seconds.push_back(day * 86400.0);
    }
    std::erase_if(seconds, [&](double s) { return s > days * 86400.0; });
    if (seconds.empty() || seconds.back() < days * 86400.0) {
        seconds.push_back(days * 86400.0);
    }
    return seconds;
}

void PrintCadenceTable(const std::vector<BalanceRun>& runs, double days, uint64_t seed, std::ostream& out) {
    out << fmt::format(
        "Model player: active for {:.0f} min, then a visit every few hours, for {:g} days (seed {}): "
        "level reached\n",
        kActiveMinutes, days, seed);
    out << fmt::format("{:>9}", "after");
    for (const BalanceRun& run : runs) {
        out << fmt::format(" {:>11}", "every " + CadenceText(run.HoursBetweenVisits));
    }
    out << "\n";
    for (double seconds : CheckpointSeconds(days)) {
        out << fmt::format("{:>9}", CheckpointText(seconds));
        for (const BalanceRun& run : runs) {
            out << fmt::format(" {:>11}", run.LevelAfter(seconds));
        }
        out << "\n";
    }
    out << fmt::format("{:>9}", fmt::format("top ({})", runs.front().MaxLevel));
    for (const BalanceRun& run : runs) {
        const LevelRecord& last = run.Records.back();
        out << fmt::format(" {:>11}", last.Level == run.MaxLevel ? TimeText(last.ReachedAfterSeconds) : "-");
    }
    out << "\n";
}

void PrintCadenceJson(const BalanceRun& run, double days, uint64_t seed, std::ostream& out) {
    nlohmann::ordered_json row;
    row["hours_between_visits"] = run.HoursBetweenVisits;
    row["days"] = days;
    row["seed"] = seed;
    row["max_level"] = run.MaxLevel;
    nlohmann::ordered_json byDay = nlohmann::ordered_json::array();
    for (double seconds : CheckpointSeconds(days)) {
        byDay.push_back({{"after_seconds", seconds}, {"level", run.LevelAfter(seconds)}});
    }
    row["level_by_day"] = byDay;
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const LevelRecord& record : run.Records) {
        levels.push_back({{"level", record.Level},
                          {"reached_after_seconds", record.ReachedAfterSeconds},
                          {"income_per_minute", record.IncomePerMinute()},
                          {"income_at_start", record.IncomeAtStart},
                          {"income_at_end", record.IncomeAtEnd},
                          {"fresh_run_minutes", record.FreshRunMinutes}});
    }
    row["levels"] = levels;
    out << row.dump() << "\n";
}

BalancePlotSeries PlotSeriesOf(const BalanceRun& run) {
    BalancePlotSeries series;
    series.Label = "every " + CadenceText(run.HoursBetweenVisits);
    for (const LevelRecord& record : run.Records) {
        series.ReachedDays.push_back(record.ReachedAfterSeconds / 86400.0);
        series.IncomePerMinute.push_back(record.IncomePerMinute());
    }
    return series;
}

}  // namespace

int RunBalance(const BalanceOptions& given, std::ostream& out, std::ostream& err) {
    if (given.HoursBetweenVisits && !given.Cadences.empty()) {
        err << "balance: one cadence or several, not both\n";
        return 1;
    }
    BalanceOptions chosen = given;
    const double hoursBetweenVisits = given.HoursBetweenVisits.value_or(kDefaultHoursBetweenVisits);
    // A picture compares cadences: the standard ones unless the command names one or several.
    if (!chosen.PlotPath.empty() && chosen.Cadences.empty()) {
        if (given.HoursBetweenVisits) {
            chosen.Cadences = {hoursBetweenVisits};
        } else {
            chosen.Cadences.assign(kDefaultCadences.begin(), kDefaultCadences.end());
        }
    }
    const BalanceOptions* options = &chosen;

    std::vector<BalanceRun> runs;
    if (options->Cadences.empty()) {
        runs.push_back(PlayBalance(hoursBetweenVisits, options->Days, options->Seed));
    } else {
        for (double hours : options->Cadences) {
            runs.push_back(PlayBalance(hours, options->Days, options->Seed));
        }
    }
    if (std::any_of(runs.begin(), runs.end(), [](const BalanceRun& run) { return !run.Playable; })) {
        err << "The balance tables did not all load; run `dozeline tables` to see why.\n";
        return 1;
    }

    if (options->Cadences.empty()) {
        const BalanceRun& run = runs.front();
        if (!options->Json) {
            out << fmt::format(
                "Model player: active for {:.0f} min, then a visit every {:g} h, for {:g} days "
                "(seed {})\n",
                kActiveMinutes, hoursBetweenVisits, options->Days, options->Seed);
            PrintTableHeader(out);
        }
        for (const LevelRecord& record : run.Records) {
            if (options->Json) {
                PrintJsonRow(record, out);
            } else {
                PrintTableRow(record, out);
            }
        }
        if (!options->Json) {
            const LevelRecord& last = run.Records.back();
            out << fmt::format("level {} of {} reached after {}\n", last.Level, run.MaxLevel,
                               TimeText(last.ReachedAfterSeconds));
        }
    } else if (options->Json) {
        for (const BalanceRun& run : runs) {
            PrintCadenceJson(run, options->Days, options->Seed, out);
        }
    } else {
        PrintCadenceTable(runs, options->Days, options->Seed, out);
    }

    int code = 0;
    if (!options->PlotPath.empty()) {
        std::vector<BalancePlotSeries> series;
        for (const BalanceRun& run : runs) {
            series.push_back(PlotSeriesOf(run));
        }
        if (WriteBalancePlot(options->PlotPath, series, runs.front().MaxLevel, options->Days)) {
            if (!options->Json) {
                out << "wrote " << options->PlotPath << "\n";
            }
        } else {
            err << "could not write the plot to " << options->PlotPath << "\n";
            code = 1;
        }
    }
    for (const BalanceRun& run : runs) {
        for (const std::string& problem : run.Problems) {
            err << problem << "\n";
        }
    }
    return code;
}

}  // namespace Game::Model
