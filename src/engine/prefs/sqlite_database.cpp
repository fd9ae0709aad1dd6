/*
 * Runs SQL on a SQLite handle for the preference store and its companion tables, turning result
 * codes into bools, small enums and error texts. The free functions in Sql take the raw handle.
 * SqlConnection borrows that same handle, passes whole scripts to Sql::Execute and makes
 * SqlStatement objects, which own their compiled statement. A statement is bound, stepped with
 * Next() or Run(), read column by column, then reset for reuse; its error text must be read before
 * other calls on the connection replace it.
 */
#include "engine/prefs/sqlite_database.h"

#include <sqlite3.h>

#include <utility>

namespace Engine {

namespace Sql {

bool Execute(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) {
        return true;
    }
    // Copied before the free below, because SQLite allocated the message; the connection's own
    // text serves when it gave none.
    error = message != nullptr ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

// Rows reach `onRow` as they are stepped, so a failure midway returns an error code after earlier
// rows were already handled.
int ForEachRow(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& onRow) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (code != SQLITE_OK) {
        return code;
    }
    // Finalizes on every way out, including an exception thrown by `onRow`.
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
    while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
        onRow(raw);
    }
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // The length is asked for after the text: fetching the text may convert the value, and the
    // byte count then matches it. An integer 42 gives "42" and 2 bytes; NULL gives an empty
    // string.
    return text != nullptr
               ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
               : std::string();
}

}  // namespace Sql

void SqlStatement::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqlStatement::SqlStatement(sqlite3* db, std::string_view sql) : _db(db) {
    if (db == nullptr) {
        _prepareError = "no database";
        return;
    }
    sqlite3_stmt* raw = nullptr;
    // The view need not end in NUL, so its length is passed along.
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) {
        _prepareError = sqlite3_errmsg(db);
    }
    _statement.reset(raw);
}

SqlStatement::SqlStatement(SqlStatement&&) noexcept = default;
SqlStatement& SqlStatement::operator=(SqlStatement&&) noexcept = default;
SqlStatement::~SqlStatement() = default;

void SqlStatement::Bind(int index, std::string_view text) {
    // A null pointer would bind NULL, not an empty text.
    static constexpr char kEmpty[] = "";
    sqlite3_bind_text(_statement.get(), index, text.empty() ? kEmpty : text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

void SqlStatement::Bind(int index, std::int64_t number) {
    sqlite3_bind_int64(_statement.get(), index, number);
}

void SqlStatement::Bind(int index, double number) {
    sqlite3_bind_double(_statement.get(), index, number);
}

// Leaves the statement in progress after a row: call Reset() before binding again, as SQLite
// refuses new values until then.
SqlStatement::Step SqlStatement::Next() {
    if (!IsPrepared()) {
        return Step::Failed;
    }
    // Drops the text of an earlier failed Run(), so that Error() reports the connection's current
    // message.
    _stepError.clear();
    switch (sqlite3_step(_statement.get())) {
        case SQLITE_ROW:
            return Step::Row;
        case SQLITE_DONE:
            return Step::Done;
        default:
            return Step::Failed;
    }
}

bool SqlStatement::Run() {
    // A returned row counts as failure here, so a SELECT that finds something gives false.
    const bool done = Next() == Step::Done;
    if (!done && IsPrepared()) {
        _stepError = sqlite3_errmsg(_db);  // before the reset speaks over it
    }
    Reset();
    return done;
}

void SqlStatement::Reset() {
    if (!IsPrepared()) {
        return;
    }
    sqlite3_reset(_statement.get());
    // sqlite3_reset keeps the bound values; without this, a parameter left unbound next time would
    // reuse the old one instead of NULL.
    sqlite3_clear_bindings(_statement.get());
}

std::string SqlStatement::Text(int column) const {
    return Sql::ColumnText(_statement.get(), column);
}

std::int64_t SqlStatement::Integer(int column) const {
    return sqlite3_column_int64(_statement.get(), column);
}

double SqlStatement::Real(int column) const {
    return sqlite3_column_double(_statement.get(), column);
}

// Ask before reading the column: Text() on a number may convert it, after which SQLite no longer
// defines the reported type.
SqlStatement::Kind SqlStatement::KindOf(int column) const {
    switch (sqlite3_column_type(_statement.get(), column)) {
        case SQLITE_INTEGER:
            return Kind::Integer;
        case SQLITE_FLOAT:
            return Kind::Real;
        case SQLITE_TEXT:
            return Kind::Text;
        case SQLITE_BLOB:
            return Kind::Blob;
        default:
            return Kind::Null;
    }
}

std::string SqlStatement::Error() const {
    if (!IsPrepared()) {
        return _prepareError;
    }
    return !_stepError.empty() ? _stepError : std::string(sqlite3_errmsg(_db));
}

bool SqlConnection::Execute(std::string_view sql, std::string& error) const {
    if (_db == nullptr) {
        error = "no database";
        return false;
    }
    // The copy supplies the terminating NUL that sqlite3_exec needs.
    return Sql::Execute(_db, std::string(sql).c_str(), error);
}

SqlStatement SqlConnection::Prepare(std::string_view sql) const {
    return SqlStatement(_db, sql);
}

bool SqlConnection::InTransaction(const std::function<bool(std::string& error)>& write, std::string& error) const {
    // Takes the write lock at once, so a file locked elsewhere fails before `write` runs. Inside
    // an open transaction BEGIN fails too, and returning here leaves the outer one untouched.
    if (!Execute("BEGIN IMMEDIATE", error)) {
        return false;
    }
    if (write(error) && Execute("COMMIT", error)) {
        return true;
    }
    // A failed COMMIT may already have rolled back on its own.
    if (sqlite3_get_autocommit(_db) == 0) {
        // A separate string keeps the rollback's message from overwriting the original failure in
        // `error`.
        std::string ignored;
        Execute("ROLLBACK", ignored);
    }
    return false;
}

std::int64_t SqlConnection::LastInsertRowId() const {
    return _db != nullptr ? sqlite3_last_insert_rowid(_db) : 0;
}

}  // namespace Engine
