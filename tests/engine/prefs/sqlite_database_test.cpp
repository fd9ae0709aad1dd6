// The connection the store hands to our other tables: what goes in comes back byte for byte, a failed
// write inside a transaction leaves nothing behind, and every failure says why.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/clock.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/sqlite_database.h"
#include "support/raw_db.h"
#include "support/temp_folder.h"

namespace {

using Engine::SqlConnection;
using Engine::SqlStatement;
using namespace std::string_view_literals;

class SqlDatabaseTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works on a connection that
    // didn't open or without its table.
    void SetUp() override {
        _store = std::make_unique<Engine::PlayerPrefs>(_folder / "prefs.sqlite", &_clock);
        ASSERT_TRUE(_store->IsPersistent());
        _db = _store->Database();
        std::string error;
        // The amount column has no declared type, so SQLite stores each value in the kind it was
        // bound with instead of converting it. The UNIQUE name gives the tests a write that can be
        // refused on demand.
        ASSERT_TRUE(_db.Execute("CREATE TABLE rows (id INTEGER PRIMARY KEY, name TEXT UNIQUE, amount)", error))
            << error;
    }

    // Reads through the same connection the tests write with. A count without GROUP BY gives
    // exactly one row even for an empty table, so a first step other than Row is an error and not
    // an empty result.
    int Count() {
        SqlStatement count = _db.Prepare("SELECT count(*) FROM rows");
        EXPECT_EQ(count.Next(), SqlStatement::Step::Row) << count.Error();
        return static_cast<int>(count.Integer(0));
    }

    // Members are destroyed from the bottom up: the connection goes first, then the store that
    // handed it out, then the clock the store points to, and last the folder holding the file.
    // Keep this order when adding members.
    TempFolder _folder;
    Engine::TestClock _clock;
    std::unique_ptr<Engine::PlayerPrefs> _store;
    SqlConnection _db;
};

TEST_F(SqlDatabaseTest, ValuesComeBackAsTheyWentIn) {
    SqlStatement insert = _db.Prepare("INSERT INTO rows (name, amount) VALUES (?1, ?2)");
    // The sv suffix takes the length from the literal, ten characters with the nul in the middle.
    // Built from a plain char pointer, the view would stop at "nul" and the test would prove
    // nothing.
    insert.Bind(1, "nul\0inside"sv);
    // This is -(2^53 + 1). Passed through a double it would come back ending in 992, so the exact
    // comparison below catches a detour through floating point.
    insert.Bind(2, std::int64_t{-9007199254740993});  // beyond a double's exact integers
    ASSERT_TRUE(insert.Run()) << insert.Error();
    const std::int64_t first = _db.LastInsertRowId();
    insert.Bind(1, ""sv);  // an empty text, not NULL
    insert.Bind(2, 0.25);
    ASSERT_TRUE(insert.Run()) << insert.Error();
    // SQLite gives an INTEGER PRIMARY KEY left out of the insert one more than the largest id in
    // the table, so two inserts in a row differ by one.
    EXPECT_EQ(_db.LastInsertRowId(), first + 1);
    insert.Bind(1, "no amount"sv);  // the statement was reset: the old amount is gone with its binding
    ASSERT_TRUE(insert.Run()) << insert.Error();

    // Ordering by id returns the rows in the order they were inserted, which the steps below rely
    // on.
    SqlStatement select = _db.Prepare("SELECT name, amount FROM rows ORDER BY id");
    ASSERT_EQ(select.Next(), SqlStatement::Step::Row);
    EXPECT_EQ(select.Text(0), "nul\0inside"sv);
    // The kind is checked beside the value, because SQLite converts on reading: a number stored as
    // text could still read back as the right integer.
    EXPECT_EQ(select.KindOf(1), SqlStatement::Kind::Integer);
    EXPECT_EQ(select.Integer(1), -9007199254740993);
    ASSERT_EQ(select.Next(), SqlStatement::Step::Row);
    EXPECT_EQ(select.KindOf(0), SqlStatement::Kind::Text);
    EXPECT_EQ(select.Text(0), "");
    EXPECT_EQ(select.KindOf(1), SqlStatement::Kind::Real);
    EXPECT_EQ(select.Real(1), 0.25);
    ASSERT_EQ(select.Next(), SqlStatement::Step::Row);
    EXPECT_EQ(select.KindOf(1), SqlStatement::Kind::Null);
    EXPECT_EQ(select.Next(), SqlStatement::Step::Done);
}

TEST_F(SqlDatabaseTest, AFailedWriteInATransactionLeavesNothingBehind) {
    std::string error;
    // The callback's result decides the outcome: true commits. This leaves one row, "kept", for
    // the next transaction to collide with.
    ASSERT_TRUE(_db.InTransaction(
        [&](std::string& failure) { return _db.Execute("INSERT INTO rows (name) VALUES ('kept')", failure); },
        error))
        << error;

    // The first insert succeeds and the second is refused, so there is real work to undo when the
    // callback returns false. The reason travels from the statement through failure to the outer
    // error.
    const bool written = _db.InTransaction(
        [&](std::string& failure) {
            SqlStatement insert = _db.Prepare("INSERT INTO rows (name) VALUES (?1)");
            insert.Bind(1, "first"sv);
            if (!insert.Run()) {
                failure = insert.Error();
                return false;
            }
            insert.Bind(1, "kept"sv);  // already there: the unique name refuses it
            if (!insert.Run()) {
                failure = insert.Error();
                return false;
            }
            return true;
        },
        error);
    EXPECT_FALSE(written);
    EXPECT_NE(error.find("UNIQUE"), std::string::npos) << error;
    // One row means "first" was rolled back; had it stayed, the count would be two.
    EXPECT_EQ(Count(), 1);

    // Committed rows are in the file for anyone who opens it; the failed transaction left no lock.
    RawDb other(_folder / "prefs.sqlite");
    EXPECT_EQ(other.Text("SELECT group_concat(name) FROM rows"), "kept");
    EXPECT_TRUE(_db.Execute("INSERT INTO rows (name) VALUES ('after')", error)) << error;
}

TEST_F(SqlDatabaseTest, EveryFailureSaysWhy) {
    struct Case {
        std::string_view Sql;
        std::string_view Reason;
    };
    // Each reason is only a part of SQLite's message, matched with find, so text around it may
    // differ.
    const Case cases[] = {
        {"SELECT * FROM missing", "no such table: missing"},
        {"SELEC 1", "syntax error"},
        {"INSERT INTO rows (absent) VALUES (1)", "no column named absent"},
    };
    for (const Case& c : cases) {
        // Preparing bad SQL still yields a statement object. It fails on every use and keeps the
        // reason from preparing, so a caller may check just the last step. Execute must report the
        // same reason through its own error argument.
        SqlStatement statement = _db.Prepare(c.Sql);
        EXPECT_FALSE(statement.IsPrepared()) << c.Sql;
        EXPECT_EQ(statement.Next(), SqlStatement::Step::Failed) << c.Sql;
        EXPECT_FALSE(statement.Run()) << c.Sql;
        EXPECT_NE(statement.Error().find(c.Reason), std::string::npos) << c.Sql << ": " << statement.Error();
        std::string error;
        EXPECT_FALSE(_db.Execute(c.Sql, error)) << c.Sql;
        EXPECT_NE(error.find(c.Reason), std::string::npos) << c.Sql << ": " << error;
    }

    // A write refused while running keeps its reason past the reset that readies it again.
    SqlStatement insert = _db.Prepare("INSERT INTO rows (id) VALUES (1)");
    // The first run takes id 1, and running the same statement again collides with it without
    // being prepared anew.
    ASSERT_TRUE(insert.Run());
    EXPECT_FALSE(insert.Run());
    EXPECT_NE(insert.Error().find("UNIQUE constraint failed: rows.id"), std::string::npos) << insert.Error();
}

// A default-constructed connection has no store behind it. Calls on it must return failure instead
// of crashing.
TEST(SqlConnectionTest, AnEmptyConnectionRefusesEverything) {
    const SqlConnection none;
    EXPECT_FALSE(none.IsOpen());
    std::string error;
    EXPECT_FALSE(none.Execute("SELECT 1", error));
    EXPECT_EQ(error, "no database");
    SqlStatement statement = none.Prepare("SELECT 1");
    EXPECT_FALSE(statement.IsPrepared());
    EXPECT_EQ(statement.Next(), SqlStatement::Step::Failed);
    // Proves that the callback isn't entered when no transaction can begin; a false result alone
    // wouldn't show that.
    bool ran = false;
    EXPECT_FALSE(none.InTransaction(
        [&](std::string&) {
            ran = true;
            return true;
        },
        error));
    EXPECT_FALSE(ran);
    EXPECT_EQ(none.LastInsertRowId(), 0);
}

}  // namespace
