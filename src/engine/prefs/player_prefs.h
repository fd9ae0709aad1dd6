// The player's key-value preferences (integers, floats, texts), kept in memory and written to one SQLite
// file when the game asks. A damaged file is moved aside so the game always starts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/prefs/sqlite_database.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class IClock;

// Main thread only. Changes are visible to the getters at once and reach the file only through Save().
class PlayerPrefs {
public:
    // The file name inside the player's data folder.
    static constexpr std::string_view kFileName = "prefs.sqlite";

    // Opens or creates the store at `path`, by default prefs.sqlite in Paths::PersistentDataPath().
    // `clock` stamps the name a damaged file is moved aside to; nullptr means the system clock.
    // Never throws for a bad file: it is moved aside and an empty store replaces it; when not even that
    // can be created, the store keeps working in memory (IsPersistent() is false). A file another program
    // holds locked is left alone, and the store works in memory. A good file that cannot be written is
    // read and kept as it is (IsReadOnly()).
    explicit PlayerPrefs(std::filesystem::path path = {}, IClock* clock = nullptr);
    // Does not save: changes made since the last Save() are dropped.
    ~PlayerPrefs();

    PlayerPrefs(const PlayerPrefs&) = delete;
    PlayerPrefs& operator=(const PlayerPrefs&) = delete;

    static std::filesystem::path DefaultPath();

    const std::filesystem::path& Path() const { return _path; }
    // False when the file could not be opened or created: values live for this run only.
    bool IsPersistent() const { return _persistent; }
    // A good store this process cannot write (a read-only data folder or file): its values are read as
    // they are, nothing is moved aside, and Save() writes nothing (IsPersistent() is false).
    bool IsReadOnly() const { return _readOnly; }

    bool HasKey(std::string_view key) const;

    // A missing key, or one holding another kind, gives `defaultValue`.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // A key's value whatever its kind, for a reader that found something other than what it expects
    // (and wants to keep a copy before it is replaced). Nothing for a missing key.
    struct StoredValue {
        // "int", "float" or "string"; for a row of the file that fits no kind, its kind column
        // followed by the SQL type found ("string holding a blob").
        std::string Kind;
        // A number in decimal, a text or a blob as its bytes.
        std::string Text;
    };
    std::optional<StoredValue> Describe(std::string_view key) const;

    // A set replaces whatever the key held, of any kind.
    void SetInt(std::string_view key, int32_t value);
    // Throws std::invalid_argument for NaN, which SQLite cannot keep as a number.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every set and delete since the last successful save as one transaction. On failure logs an
    // error, writes nothing and keeps the changes pending, so a later save retries them.
    bool Save();
    // Transactions Save() has written to the file since the store was opened (a save with nothing
    // changed writes none).
    int64_t Commits() const { return _commits; }

    // The connection to the store's file, for our other tables kept in the same file (scheduled
    // notifications). When the store works in memory only, a private in-memory database stands in.
    // Owned by the store; valid while it lives.
    SqlConnection Database() const { return SqlConnection(_db.get()); }

private:
    using Value = std::variant<int32_t, float, std::string>;
    using ValueMap = std::map<std::string, Value, std::less<>>;

    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using DatabasePtr = std::unique_ptr<sqlite3, DatabaseCloser>;
    using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    struct OpenFailure {
        std::string reason;
        // Another program holds the file: it is not damaged and must not be moved aside.
        bool locked = false;
        // The file opened, but this process may not write it (or its folder).
        bool readOnly = false;
    };

    std::optional<OpenFailure> OpenFile();
    // Rows that do not fit their kind are skipped with a warning; returns the SQLite result code.
    int ReadValues(sqlite3* db, ValueMap& values, std::map<std::string, StoredValue, std::less<>>& unreadable) const;
    // The file opened for reading only; false when it cannot be read or is damaged.
    bool OpenReadOnly();
    bool MoveAside(const IClock& clock);
    void UseMemoryOnly();
    void Set(std::string_view key, Value value);
    template <typename T>
    T Get(std::string_view key, T defaultValue) const;
    bool WriteChanges(std::string& failedKey);

    std::filesystem::path _path;
    // Declared before the statements so they are finalized before the connection closes.
    DatabasePtr _db;
    StatementPtr _upsert;
    StatementPtr _delete;
    StatementPtr _deleteAll;
    bool _persistent = false;
    bool _readOnly = false;

    ValueMap _values;
    // Rows of the file that fit no kind: they read as missing, but Describe() still shows them.
    std::map<std::string, StoredValue, std::less<>> _unreadable;
    // Keys set or deleted since the last save; deleted ones are absent from _values.
    std::set<std::string, std::less<>> _changedKeys;
    // DeleteAll() since the last save: the table is emptied before the changed keys are written.
    bool _clearOnSave = false;
    int64_t _commits = 0;
};

}  // namespace Engine
