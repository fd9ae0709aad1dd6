#include "engine/prefs/player_prefs.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <type_traits>
#include <vector>

#include "engine/core/ascii_text.h"
#include "engine/core/clock.h"
#include "engine/core/logger.h"
#include "engine/core/paths.h"

namespace Engine {
namespace {

// Long enough to ride out another connection's commit, short enough not to stall start-up.
constexpr int kBusyTimeoutMs = 1000;

// Fixed so any SQLite tool can read a save.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN "
    "('int','float','string')), value)";

// A hot journal or WAL left next to a new file would be replayed into it, so they move with the file.
constexpr std::array<std::string_view, 4> kFileSuffixes = {"", "-wal", "-shm", "-journal"};

struct ColumnShape {
    std::string_view name;
    std::string_view type;
    int notNull;
    int primaryKey;
};

constexpr std::array<ColumnShape, 3> kColumns = {{
    {"key", "TEXT", 1, 1},
    {"kind", "TEXT", 1, 0},
    {"value", "", 0, 0},
}};

void LogError(std::string_view message) {
    Logger::Write(LogType::Error, fmt::format("[PlayerPrefs] {}", message));
}

void LogWarning(std::string_view message) {
    Logger::Write(LogType::Warning, fmt::format("[PlayerPrefs] {}", message));
}

bool IsLockCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Keys and texts may hold any bytes, NUL included: ColumnText keeps them.
using Sql::ColumnText;
using Sql::Execute;
using Sql::ForEachRow;

// Steps a prepared statement once and makes it ready for the next use.
bool Run(sqlite3* db, sqlite3_stmt* statement, std::string& error) {
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    if (!done) {
        error = sqlite3_errmsg(db);
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

// The text must outlive the statement's next step.
void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

void BindValue(sqlite3_stmt* statement, int index, int32_t value) {
    sqlite3_bind_int(statement, index, value);
}
void BindValue(sqlite3_stmt* statement, int index, float value) {
    sqlite3_bind_double(statement, index, static_cast<double>(value));
}
void BindValue(sqlite3_stmt* statement, int index, const std::string& value) {
    BindText(statement, index, value);
}

constexpr const char* KindName(int32_t) {
    return "int";
}
constexpr const char* KindName(float) {
    return "float";
}
constexpr const char* KindName(const std::string&) {
    return "string";
}

const char* SqlTypeName(int type) {
    switch (type) {
        case SQLITE_INTEGER:
            return "an integer";
        case SQLITE_FLOAT:
            return "a real";
        case SQLITE_TEXT:
            return "a text";
        case SQLITE_BLOB:
            return "a blob";
        default:
            return "null";
    }
}

// A file path as the path of an SQLite URI: the characters that would start the query or the fragment,
// and the escape character itself, are percent-encoded.
std::string UriPath(const std::string& path) {
    std::string encoded;
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            encoded += c;
        }
    }
    return encoded;
}

// "20261223T031500Z": sorts by time and is safe in every file system.
std::string FileStamp(DateTime utc) {
    return fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}Z", utc.Year(), utc.Month(), utc.Day(), utc.Hour(),
                       utc.Minute(), utc.Second());
}

bool PathExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

bool AnyStoreFileExists(const std::string& file) {
    for (std::string_view suffix : kFileSuffixes) {
        if (PathExists(file + std::string(suffix))) {
            return true;
        }
    }
    return false;
}

// Judged before SQLite sees the file: opening a foreign file would remove the -wal and -shm beside it.
bool HasForeignHeader(const std::filesystem::path& path) {
    static constexpr char kMagic[] = "SQLite format 3";  // with its NUL: the file's first 16 bytes
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) == 0) {
        return false;
    }
    std::array<char, sizeof(kMagic)> header{};
    std::ifstream in(path, std::ios::binary);
    in.read(header.data(), header.size());
    return in.gcount() != static_cast<std::streamsize>(header.size()) ||
           std::memcmp(header.data(), kMagic, header.size()) != 0;
}

// The right columns can still refuse what the store writes: a CHECK or a trigger changed outside the
// game. Such a file would fail every save for ever, so it is damage. One row of each kind goes in and is
// rolled back; the pages stay in memory, so the file is moved aside exactly as it was found.
std::optional<std::string> ProbeWrites(sqlite3* db) {
    std::string error;
    if (!Execute(db, "BEGIN", error)) {
        return "cannot write: " + error;
    }
    std::optional<std::string> refused;
    for (const char* row : {"('store probe int', 'int', 1)", "('store probe float', 'float', 0.5)",
                            "('store probe string', 'string', 'x')"}) {
        if (!Execute(db, fmt::format("INSERT OR REPLACE INTO prefs (key, kind, value) VALUES {}", row).c_str(),
                     error)) {
            refused = "the table refuses a value the game writes: " + error;
            break;
        }
    }
    std::string ignored;
    // A whole rollback, not a savepoint released: committing even an emptied transaction rewrites the
    // file's header.
    Execute(db, "ROLLBACK", ignored);
    return refused;
}

std::optional<std::string> CheckColumns(sqlite3* db) {
    struct FoundColumn {
        std::string name;
        std::string type;
        int notNull;
        int primaryKey;
    };
    std::vector<FoundColumn> found;
    const int code = ForEachRow(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs')",
                                [&](sqlite3_stmt* row) {
                                    found.push_back({ColumnText(row, 0), ColumnText(row, 1),
                                                     sqlite3_column_int(row, 2), sqlite3_column_int(row, 3)});
                                });
    if (code != SQLITE_OK) {
        return std::string(sqlite3_errmsg(db));
    }
    bool same = found.size() == kColumns.size();
    for (size_t i = 0; same && i < found.size(); ++i) {
        same = EqualsIgnoringAsciiCase(found[i].name, kColumns[i].name) &&
               EqualsIgnoringAsciiCase(found[i].type, kColumns[i].type) &&
               (found[i].notNull != 0) == (kColumns[i].notNull != 0) &&
               found[i].primaryKey == kColumns[i].primaryKey;
    }
    if (!same) {
        return std::string("the 'prefs' table does not have the columns key, kind, value");
    }
    return std::nullopt;
}

}  // namespace

void PlayerPrefs::DatabaseCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void PlayerPrefs::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PlayerPrefs::PlayerPrefs(std::filesystem::path path, IClock* clock)
    : _path(path.empty() ? DefaultPath() : std::move(path)) {
    if (_path.has_parent_path()) {
        std::error_code ignored;
        std::filesystem::create_directories(_path.parent_path(), ignored);
    }
    std::optional<OpenFailure> failure = OpenFile();
    if (!failure) {
        return;
    }
    if (failure->locked) {
        LogError(fmt::format("The preference store {} is in use by another program ({}).", _path.string(),
                             failure->reason));
        UseMemoryOnly();
        return;
    }
    if (AnyStoreFileExists(_path.string())) {
        // A good file that only cannot be written is no damage: moving it aside would lose the save, and
        // would fail in a read-only folder anyway.
        if (failure->readOnly && OpenReadOnly()) {
            LogError(fmt::format("The preference store {} cannot be written ({}); it is read as it is, and "
                                 "progress made in this run will not be saved.",
                                 _path.string(), failure->reason));
            return;
        }
        LogError(
            fmt::format("The preference store {} is damaged or cannot be opened ({}); it is moved aside and "
                        "an empty store takes its place.",
                        _path.string(), failure->reason));
        const SystemClock systemClock;
        if (!MoveAside(clock != nullptr ? static_cast<const IClock&>(*clock) : systemClock)) {
            UseMemoryOnly();
            return;
        }
        failure = OpenFile();
    }
    if (failure) {
        LogError(fmt::format("Cannot create the preference store {} ({}).", _path.string(), failure->reason));
        UseMemoryOnly();
    }
}

PlayerPrefs::~PlayerPrefs() = default;

std::filesystem::path PlayerPrefs::DefaultPath() {
    return std::filesystem::path(Paths::PersistentDataPath()) / kFileName;
}

std::optional<PlayerPrefs::OpenFailure> PlayerPrefs::OpenFile() {
    if (HasForeignHeader(_path)) {
        return OpenFailure{"not an SQLite database"};
    }
    sqlite3* raw = nullptr;
    const int openCode =
        sqlite3_open_v2(_path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DatabasePtr db(raw);
    auto failed = [&](int code) {
        return OpenFailure{db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code), IsLockCode(code)};
    };
    if (openCode != SQLITE_OK) {
        return failed(openCode);
    }
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    // SQLite opens a file it may not write for reading only, without a word.
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        return OpenFailure{"the file or its folder is read-only", false, true};
    }

    std::string check;
    // The full check, not the quick one: the quick check does not compare an index with its table, and
    // a file whose key index lost a row reads well but fails every save. The store is a few pages.
    int code = ForEachRow(db.get(), "PRAGMA integrity_check", [&](sqlite3_stmt* row) {
        if (check.empty()) {
            check = ColumnText(row, 0);
        }
    });
    if (code != SQLITE_OK) {
        return failed(code);
    }
    if (check != "ok") {
        return OpenFailure{"integrity check: " + check};
    }

    std::string type;
    code = ForEachRow(db.get(), "SELECT type FROM sqlite_master WHERE name = 'prefs'",
                      [&](sqlite3_stmt* row) { type = ColumnText(row, 0); });
    if (code != SQLITE_OK) {
        return failed(code);
    }
    if (!type.empty() && type != "table") {
        return OpenFailure{fmt::format("'prefs' is a {}, not a table", type)};
    }
    if (!type.empty()) {
        if (std::optional<std::string> wrong = CheckColumns(db.get())) {
            return OpenFailure{*wrong};
        }
        if (std::optional<std::string> refused = ProbeWrites(db.get())) {
            return OpenFailure{*refused};
        }
    }

    // Nothing is written before here, so a damaged file is moved aside exactly as it was found.
    std::string mode;
    code = ForEachRow(db.get(), "PRAGMA journal_mode = WAL",
                      [&](sqlite3_stmt* row) { mode = ColumnText(row, 0); });
    if (code != SQLITE_OK) {
        return failed(code);
    }
    if (mode != "wal") {
        // Some file systems cannot share memory between processes; the rollback journal is just as atomic.
        LogWarning(fmt::format("{} stays in journal mode '{}'.", _path.string(), mode));
    }
    std::string error;
    if (!Execute(db.get(), "PRAGMA synchronous = FULL", error) ||
        (type.empty() && !Execute(db.get(), kCreateTable, error))) {
        return OpenFailure{error, IsLockCode(sqlite3_errcode(db.get()))};
    }

    auto prepare = [&](const char* sql, StatementPtr& target) {
        sqlite3_stmt* statement = nullptr;
        const int result = sqlite3_prepare_v2(db.get(), sql, -1, &statement, nullptr);
        target.reset(statement);
        return result;
    };
    StatementPtr upsert, remove, removeAll;
    for (int result :
         {prepare("INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", upsert),
          prepare("DELETE FROM prefs WHERE key = ?1", remove), prepare("DELETE FROM prefs", removeAll)}) {
        if (result != SQLITE_OK) {
            return failed(result);
        }
    }

    ValueMap values;
    std::map<std::string, StoredValue, std::less<>> unreadable;
    code = ReadValues(db.get(), values, unreadable);
    if (code != SQLITE_OK) {
        return failed(code);
    }

    _db = std::move(db);
    _upsert = std::move(upsert);
    _delete = std::move(remove);
    _deleteAll = std::move(removeAll);
    _values = std::move(values);
    _unreadable = std::move(unreadable);
    _persistent = true;
    return std::nullopt;
}

int PlayerPrefs::ReadValues(sqlite3* db, ValueMap& values,
                            std::map<std::string, StoredValue, std::less<>>& unreadable) const {
    const int code = ForEachRow(db, "SELECT key, kind, value FROM prefs", [&](sqlite3_stmt* row) {
        std::string key = ColumnText(row, 0);
        const std::string kind = ColumnText(row, 1);
        const int type = sqlite3_column_type(row, 2);
        if (kind == "int" && type == SQLITE_INTEGER) {
            const sqlite3_int64 number = sqlite3_column_int64(row, 2);
            if (number >= std::numeric_limits<int32_t>::min() &&
                number <= std::numeric_limits<int32_t>::max()) {
                values.emplace(std::move(key), static_cast<int32_t>(number));
                return;
            }
        } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            values.emplace(std::move(key), static_cast<float>(sqlite3_column_double(row, 2)));
            return;
        } else if (kind == "string" && type == SQLITE_TEXT) {
            values.emplace(std::move(key), ColumnText(row, 2));
            return;
        }
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, 2));
        std::string text = bytes != nullptr
                               ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(row, 2)))
                               : std::string();
        unreadable.emplace(std::move(key), StoredValue{fmt::format("{} holding {}", kind, SqlTypeName(type)),
                                                       std::move(text)});
    });
    // A row edited outside the game stays in the file until a set or delete of its key replaces it.
    for (const auto& [key, value] : unreadable) {
        LogWarning(fmt::format(
            "{}: the stored value of key '{}' ({}) does not fit its kind; the key reads as missing.",
            _path.string(), key, value.Kind));
    }
    return code;
}

bool PlayerPrefs::OpenReadOnly() {
    if (HasForeignHeader(_path) || !PathExists(_path.string())) {
        return false;
    }
    // A store left in WAL mode needs its shared-memory file, which a read-only folder cannot hold: the
    // second try reads the file as it is, which holds while no one else writes it.
    for (const char* parameters : {"?mode=ro", "?mode=ro&immutable=1"}) {
        sqlite3* raw = nullptr;
        const std::string uri = "file:" + UriPath(_path.string()) + parameters;
        const int openCode = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        DatabasePtr db(raw);
        if (openCode != SQLITE_OK) {
            continue;
        }
        std::string check;
        if (ForEachRow(db.get(), "PRAGMA integrity_check", [&](sqlite3_stmt* row) {
                if (check.empty()) {
                    check = ColumnText(row, 0);
                }
            }) != SQLITE_OK) {
            continue;
        }
        if (check != "ok") {
            return false;
        }
        std::string type;
        if (ForEachRow(db.get(), "SELECT type FROM sqlite_master WHERE name = 'prefs'",
                       [&](sqlite3_stmt* row) { type = ColumnText(row, 0); }) != SQLITE_OK) {
            continue;
        }
        if ((!type.empty() && type != "table") || (!type.empty() && CheckColumns(db.get()))) {
            return false;
        }
        ValueMap values;
        std::map<std::string, StoredValue, std::less<>> unreadable;
        if (!type.empty() && ReadValues(db.get(), values, unreadable) != SQLITE_OK) {
            continue;
        }
        _db = std::move(db);
        _values = std::move(values);
        _unreadable = std::move(unreadable);
        _persistent = false;
        _readOnly = true;
        return true;
    }
    return false;
}

bool PlayerPrefs::MoveAside(const IClock& clock) {
    const std::string original = _path.string();
    // Never overwrite an earlier broken file, even one moved aside in the same second.
    const std::string stamp = FileStamp(clock.UtcNow());
    std::string target;
    for (int attempt = 1;; ++attempt) {
        target =
            original + "." + stamp + (attempt > 1 ? fmt::format("-{}", attempt) : std::string()) + ".broken";
        bool free = true;
        for (std::string_view suffix : kFileSuffixes) {
            free = free && !PathExists(target + std::string(suffix));
        }
        if (free) {
            break;
        }
    }

    for (std::string_view suffix : kFileSuffixes) {
        const std::string from = original + std::string(suffix);
        if (!PathExists(from)) {
            continue;
        }
        const std::string to = target + std::string(suffix);
        std::error_code error;
        std::filesystem::rename(from, to, error);
        if (error) {
            LogError(fmt::format("Cannot move {} aside to {} ({}).", from, to, error.message()));
            return false;
        }
        LogWarning(fmt::format("Moved {} to {}.", from, to));
    }
    return true;
}

void PlayerPrefs::UseMemoryOnly() {
    LogError(fmt::format("Preferences are kept in memory only for this run; nothing will be saved to {}.",
                         _path.string()));
    _persistent = false;
    _values.clear();
    _unreadable.clear();
    sqlite3* raw = nullptr;
    sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    _db.reset(raw);
}

bool PlayerPrefs::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

std::optional<PlayerPrefs::StoredValue> PlayerPrefs::Describe(std::string_view key) const {
    if (const auto found = _values.find(key); found != _values.end()) {
        return std::visit(
            [](const auto& value) -> StoredValue {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    return {"string", value};
                } else {
                    return {KindName(value), fmt::format("{}", value)};
                }
            },
            found->second);
    }
    if (const auto found = _unreadable.find(key); found != _unreadable.end()) {
        return found->second;
    }
    return std::nullopt;
}

template <typename T>
T PlayerPrefs::Get(std::string_view key, T defaultValue) const {
    const auto found = _values.find(key);
    if (found != _values.end()) {
        if (const T* value = std::get_if<T>(&found->second)) {
            return *value;
        }
    }
    return defaultValue;
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) const {
    return Get(key, defaultValue);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) const {
    return Get(key, defaultValue);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get(key, std::string(defaultValue));
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    Set(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    // SQLite turns a NaN into NULL, so it would come back as a missing key.
    if (std::isnan(value)) {
        throw std::invalid_argument(
            fmt::format("PlayerPrefs::SetFloat: NaN cannot be stored (key '{}')", key));
    }
    Set(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void PlayerPrefs::Set(std::string_view key, Value value) {
    if (const auto unreadable = _unreadable.find(key); unreadable != _unreadable.end()) {
        _unreadable.erase(unreadable);
    }
    const auto found = _values.find(key);
    if (found != _values.end()) {
        found->second = std::move(value);
    } else {
        _values.emplace(std::string(key), std::move(value));
    }
    if (_changedKeys.find(key) == _changedKeys.end()) {
        _changedKeys.emplace(key);
    }
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    // Marked even when absent here: the file may hold a row this store could not read.
    if (const auto unreadable = _unreadable.find(key); unreadable != _unreadable.end()) {
        _unreadable.erase(unreadable);
    }
    const auto found = _values.find(key);
    if (found != _values.end()) {
        _values.erase(found);
    }
    if (_changedKeys.find(key) == _changedKeys.end()) {
        _changedKeys.emplace(key);
    }
}

void PlayerPrefs::DeleteAll() {
    _values.clear();
    _unreadable.clear();
    _changedKeys.clear();
    _clearOnSave = true;
}

bool PlayerPrefs::Save() {
    if (_readOnly) {
        LogError(fmt::format("Nothing saved: {} cannot be written; progress made in this run is not kept.",
                             _path.string()));
        return false;
    }
    if (!_persistent) {
        LogError(fmt::format("Nothing saved: {} could not be opened, preferences live in memory only.",
                             _path.string()));
        return false;
    }
    if (!_clearOnSave && _changedKeys.empty()) {
        return true;
    }
    std::string failure;
    if (!WriteChanges(failure)) {
        if (sqlite3_get_autocommit(_db.get()) == 0) {
            std::string ignored;
            Execute(_db.get(), "ROLLBACK", ignored);
        }
        LogError(fmt::format(
            "Saving {} failed ({}); nothing was written and the changes are kept for the next save.",
            _path.string(), failure));
        return false;
    }
    _changedKeys.clear();
    _clearOnSave = false;
    ++_commits;
    return true;
}

bool PlayerPrefs::WriteChanges(std::string& failure) {
    sqlite3* db = _db.get();
    if (!Execute(db, "BEGIN IMMEDIATE", failure)) {
        return false;
    }
    if (_clearOnSave && !Run(db, _deleteAll.get(), failure)) {
        return false;
    }
    for (const std::string& key : _changedKeys) {
        const auto found = _values.find(key);
        bool written = false;
        if (found == _values.end()) {
            BindText(_delete.get(), 1, key);
            written = Run(db, _delete.get(), failure);
        } else {
            std::visit(
                [&](const auto& value) {
                    BindText(_upsert.get(), 1, key);
                    sqlite3_bind_text(_upsert.get(), 2, KindName(value), -1, SQLITE_STATIC);
                    BindValue(_upsert.get(), 3, value);
                    written = Run(db, _upsert.get(), failure);
                },
                found->second);
        }
        if (!written) {
            failure = fmt::format("key '{}': {}", key, failure);
            return false;
        }
    }
    return Execute(db, "COMMIT", failure);
}

}  // namespace Engine
