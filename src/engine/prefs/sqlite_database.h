// The one way our code speaks SQL: a connection to the preference store's file and the statements made
// on it. The store hands out a SqlConnection for our other tables kept in the same file (scheduled
// notifications); the SQLite handle itself never leaves this folder.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// One prepared statement. Bound texts are copied, so a caller may pass a temporary. Main thread only,
// like the connection it was made on; it must not outlive the store that made the connection.
class SqlStatement {
public:
    enum class Step { Row, Done, Failed };
    enum class Kind { Integer, Real, Text, Blob, Null };

    SqlStatement(SqlStatement&&) noexcept;
    SqlStatement& operator=(SqlStatement&&) noexcept;
    ~SqlStatement();

    // False when the SQL did not compile; every step then fails with the reason in Error().
    bool IsPrepared() const { return _statement != nullptr; }

    // Parameters count from 1, as in "?1".
    void Bind(int index, std::string_view text);
    void Bind(int index, std::int64_t number);
    void Bind(int index, double number);

    Step Next();
    // One step that must finish the statement, then Reset(): for inserts, updates and deletes.
    bool Run();
    // Ready to run again; the bindings are cleared.
    void Reset();

    // Of the row Next() just gave. Texts keep every byte, NUL included.
    std::string Text(int column) const;
    std::int64_t Integer(int column) const;
    double Real(int column) const;
    Kind KindOf(int column) const;

    // What went wrong last: the compile failure, or the connection's latest message.
    std::string Error() const;

private:
    friend class SqlConnection;
    SqlStatement(sqlite3* db, std::string_view sql);

    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };

    sqlite3* _db = nullptr;  // not owned
    std::unique_ptr<sqlite3_stmt, Finalizer> _statement;
    std::string _prepareError;
    std::string _stepError;  // of the latest failed Run()
};

// A connection the preference store owns; copies are cheap and all speak to the same file. An empty
// one (IsOpen() false) refuses everything.
class SqlConnection {
public:
    SqlConnection() = default;

    bool IsOpen() const { return _db != nullptr; }

    // Runs one or more statements that return no rows; on failure `error` holds SQLite's message.
    bool Execute(std::string_view sql, std::string& error) const;
    SqlStatement Prepare(std::string_view sql) const;

    // Runs `write` between BEGIN IMMEDIATE and COMMIT. When `write` returns false (setting `error`) or
    // the commit fails, the whole of it is rolled back and nothing is written.
    bool InTransaction(const std::function<bool(std::string& error)>& write, std::string& error) const;

    // The row id of the latest successful INSERT on this connection.
    std::int64_t LastInsertRowId() const;

private:
    friend class PlayerPrefs;
    explicit SqlConnection(sqlite3* db) : _db(db) {}

    sqlite3* _db = nullptr;  // owned by the store
};

// For the store's own code, which holds the handle: the same calls on it.
namespace Sql {

bool Execute(sqlite3* db, const char* sql, std::string& error);
// Runs a constant query, handing each row to `onRow`; SQLITE_OK when every row was read, else the
// SQLite result code.
int ForEachRow(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& onRow);
std::string ColumnText(sqlite3_stmt* statement, int column);

}  // namespace Sql

}  // namespace Engine
