/*
 * Tests a key and value store kept in an SQLite file, mostly by writing through one store, closing
 * it, and looking at the file through a second store or a raw connection. Changes are held in
 * memory until Save writes them in one transaction, so many tests compare what the store answers
 * with what the file holds. The later tests open files that are damaged, locked, read-only or
 * impossible to create, and check what is moved aside, left alone or logged. The fixture gives
 * each test its own folder, a fixed clock that makes file names predictable, and a record of the
 * log.
 */
#include "engine/prefs/player_prefs.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/logger.h"
#include "engine/core/paths.h"
#include "support/raw_db.h"

namespace fs = std::filesystem;
using Engine::DateTime;
using Engine::Logger;
using Engine::LogType;
using Engine::PlayerPrefs;
using ::testing::ElementsAre;

namespace {

// The schema every save must carry, so outside tools can read it.
constexpr const char* kSchema =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN "
    "('int','float','string')), value)";

// Binary mode keeps every byte as it is, which the comparisons of whole files rely on. A file that
// cannot be opened reads as empty.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole content, and the stream closes on return, so whoever opens the file next sees
// all of it.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The text is the same on each call, so tests can call it again to compare. The line of 53 bytes
// is added until 5000 is reached, giving 95 lines or 5035 bytes.
std::string Garbage() {
    std::string text;
    while (text.size() < 5000) {
        text += "this is not a database, only words and numbers 12345\n";
    }
    return text;
}

// Matches the mark anywhere in the name, so moved companion files such as those ending in
// .broken-wal are found too. The names are sorted because a directory is listed in no fixed order.
std::vector<std::string> BrokenFiles(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".broken") != std::string::npos) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Holds the paths, the clock and the captured log that the tests share. Nothing opens the store
// here, as most tests first prepare the file or open it several times.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        // Process id, counter and a random number together keep test runs that go on at the same
        // time out of each other's folders.
        _dir = fs::temp_directory_path() /
               fmt::format("dozeline-prefs-{}-{}-{}", ::getpid(), counter++, std::random_device{}());
        fs::create_directories(_dir);
        _file = _dir / "prefs.sqlite";
        // Many tests provoke errors on purpose, so the console is silenced and its earlier state
        // kept for TearDown.
        _consoleWasEnabled = Logger::ConsoleEnabled();
        Logger::SetConsoleEnabled(false);
        // The callback holds a pointer to this fixture, so it must be removed before the fixture
        // is gone.
        _callback =
            Logger::AddMessageCallback([this](const std::string& text, const std::string&, LogType type) {
                _logs.push_back({type, text});
            });
    }

    void TearDown() override {
        Logger::RemoveMessageCallback(_callback);
        Logger::SetConsoleEnabled(_consoleWasEnabled);
        // With an error code the removal does not throw, so a failed clean-up does not fail the
        // test.
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }

    // Looks for a part of a message at one log level. An empty part matches every message of that
    // level, so it can also ask whether there was any at all.
    bool Logged(LogType type, std::string_view part) const {
        for (const auto& [loggedType, text] : _logs) {
            if (loggedType == type && text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Ignores the level, which suits checks that a text appears nowhere in the log.
    bool LoggedAnything(std::string_view part) const {
        for (const auto& entry : _logs) {
            if (entry.second.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    fs::path _dir;
    fs::path _file;
    // The time stands still, so the stamp in a moved file's name is known beforehand:
    // 20261223T031500Z.
    Engine::TestClock _clock{DateTime(2026, 12, 23, 3, 15, 0)};
    std::vector<std::pair<LogType, std::string>> _logs;

private:
    int _callback = 0;
    bool _consoleWasEnabled = true;
};

TEST_F(PlayerPrefsTest, EachKindRoundTripsAcrossReopenAsItsSqlType) {
    // Zero, a negative number and both ends of the 32-bit range.
    const std::vector<int32_t> ints = {0, -1, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()};
    // SQLite keeps reals as doubles, which hold each float exactly, so even infinity and the
    // smallest denormal must come back unchanged.
    const std::vector<float> floats = {0.1f, 2.0f, -3.4e38f, std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::denorm_min()};
    // The length of 10 is given because a plain literal would end at the zero byte and lose the
    // rest.
    const std::vector<std::string> strings = {"", "plain", "Zug \xF0\x9F\x9A\x82 f\xC3\xA4hrt",
                                              std::string("nul\0inside", 10), std::string(100'000, 'x')};
    {
        // The block closes this store before the next one opens, so the values below can only come
        // from the file.
        PlayerPrefs prefs(_file, &_clock);
        ASSERT_TRUE(prefs.IsPersistent());
        for (size_t i = 0; i < ints.size(); ++i) {
            prefs.SetInt(fmt::format("i{}", i), ints[i]);
        }
        for (size_t i = 0; i < floats.size(); ++i) {
            prefs.SetFloat(fmt::format("f{}", i), floats[i]);
        }
        for (size_t i = 0; i < strings.size(); ++i) {
            prefs.SetString(fmt::format("s{}", i), strings[i]);
        }
        ASSERT_TRUE(prefs.Save());
    }
    PlayerPrefs reopened(_file, &_clock);
    for (size_t i = 0; i < ints.size(); ++i) {
        // None of the stored numbers is 42, so a missing key cannot pass for a match.
        EXPECT_EQ(reopened.GetInt(fmt::format("i{}", i), 42), ints[i]) << i;
    }
    for (size_t i = 0; i < floats.size(); ++i) {
        // Compared bit for bit, which leaves no room for rounding.
        EXPECT_EQ(std::bit_cast<uint32_t>(reopened.GetFloat(fmt::format("f{}", i), 42.0f)),
                  std::bit_cast<uint32_t>(floats[i]))
            << i;
    }
    for (size_t i = 0; i < strings.size(); ++i) {
        EXPECT_EQ(reopened.GetString(fmt::format("s{}", i), "default"), strings[i]) << i;
    }

    RawDb raw(_file);
    // These rows are the delicate ones: f1 is 2.0, which must stay a real and not become an
    // integer, and s0 is empty, which must stay a text and not become NULL.
    EXPECT_EQ(raw.Text("SELECT kind || ' ' || typeof(value) FROM prefs WHERE key = 'i1'"), "int integer");
    EXPECT_EQ(raw.Text("SELECT kind || ' ' || typeof(value) FROM prefs WHERE key = 'f1'"), "float real");
    EXPECT_EQ(raw.Text("SELECT kind || ' ' || typeof(value) FROM prefs WHERE key = 's0'"), "string text");
}

TEST_F(PlayerPrefsTest, ReadingAnotherKindGivesThatKindsDefaultOrTheCallersDefault) {
    struct Case {
        const char* key;
        int32_t asInt;
        float asFloat;
        std::string asString;
        bool matches[3];  // whether the int, float and string getters find a value of their kind
    };
    const std::vector<Case> cases = {
        {"int", 5, 0.0f, "", {true, false, false}},
        {"float", 0, 2.5f, "", {false, true, false}},
        {"string", 0, 0.0f, "text", {false, false, true}},
        {"retyped", 0, 0.0f, "now text", {false, false, true}},
        {"missing", 0, 0.0f, "", {false, false, false}},
        // Keys compare byte for byte: another letter case is another key.
        {"INT", 0, 0.0f, "", {false, false, false}},
    };
    {
        PlayerPrefs prefs(_file, &_clock);
        prefs.SetInt("int", 5);
        prefs.SetFloat("float", 2.5f);
        prefs.SetString("string", "text");
        prefs.SetInt("retyped", 9);
        // A key has one kind at a time: setting a text replaces the number, so the integer getter
        // finds nothing afterwards.
        prefs.SetString("retyped", "now text");
        ASSERT_TRUE(prefs.Save());
    }
    PlayerPrefs reopened(_file, &_clock);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // HasKey does not care about the kind, so one matching getter is enough.
        EXPECT_EQ(reopened.HasKey(c.key), c.matches[0] || c.matches[1] || c.matches[2]);
        EXPECT_EQ(reopened.GetInt(c.key), c.asInt);
        EXPECT_EQ(reopened.GetFloat(c.key), c.asFloat);
        EXPECT_EQ(reopened.GetString(c.key), c.asString);
        // The fallbacks differ from the values the getters return without one, so this tells a
        // stored value from a default.
        EXPECT_EQ(reopened.GetInt(c.key, 77), c.matches[0] ? c.asInt : 77);
        EXPECT_EQ(reopened.GetFloat(c.key, 7.5f), c.matches[1] ? c.asFloat : 7.5f);
        EXPECT_EQ(reopened.GetString(c.key, "fallback"), c.matches[2] ? c.asString : "fallback");
    }
}

TEST_F(PlayerPrefsTest, DeletesShowAtOnceAndReachTheFileOnSave) {
    {
        PlayerPrefs prefs(_file, &_clock);
        prefs.SetInt("keep", 1);
        prefs.SetInt("gone", 2);
        prefs.SetInt("back", 3);
        ASSERT_TRUE(prefs.Save());

        prefs.DeleteKey("gone");
        prefs.DeleteKey("back");
        // Set again after the delete and before the save: the last change counts, so the key ends
        // up as a text and not as deleted.
        prefs.SetString("back", "again");
        EXPECT_FALSE(prefs.HasKey("gone"));
        EXPECT_EQ(prefs.GetInt("gone", -1), -1);
        ASSERT_TRUE(prefs.Save());
    }
    {
        PlayerPrefs prefs(_file, &_clock);
        EXPECT_EQ(prefs.GetInt("keep"), 1);
        EXPECT_FALSE(prefs.HasKey("gone"));
        EXPECT_EQ(prefs.GetString("back"), "again");

        // Removes the keys read from the file, while a key set afterwards must survive the same
        // save.
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.HasKey("keep"));
        prefs.SetInt("after", 4);
        ASSERT_TRUE(prefs.Save());
    }
    RawDb raw(_file);
    EXPECT_THAT(raw.Column("SELECT key FROM prefs"), ElementsAre("after"));
}

TEST_F(PlayerPrefsTest, OnlySavedChangesSurviveAReopen) {
    {
        PlayerPrefs prefs(_file, &_clock);
        prefs.SetInt("saved", 1);
        prefs.SetString("doomed", "x");
        ASSERT_TRUE(prefs.Save());
        // These three changes come after the save and are dropped, since closing the store does
        // not save.
        prefs.SetInt("saved", 2);
        prefs.SetInt("unsaved", 3);
        prefs.DeleteKey("doomed");
    }
    {
        PlayerPrefs prefs(_file, &_clock);
        EXPECT_EQ(prefs.GetInt("saved"), 1);
        EXPECT_FALSE(prefs.HasKey("unsaved"));
        EXPECT_EQ(prefs.GetString("doomed"), "x");
        // Even clearing everything stays without effect on the file when no save follows.
        prefs.DeleteAll();
    }
    PlayerPrefs prefs(_file, &_clock);
    EXPECT_EQ(prefs.GetInt("saved"), 1);
}

TEST_F(PlayerPrefsTest, AnotherConnectionSeesNothingBeforeSave) {
    PlayerPrefs prefs(_file, &_clock);
    RawDb other(_file);
    prefs.SetInt("a", 1);
    prefs.SetString("b", "two");
    EXPECT_EQ(prefs.GetInt("a"), 1);
    // The table is already there, because opening the store creates it, but the rows are still
    // only in memory.
    EXPECT_EQ(other.Text("SELECT count(*) FROM prefs"), "0");
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(other.Text("SELECT count(*) FROM prefs"), "2");
    // Both keys went out in one transaction, and creating the table on opening is not counted.
    EXPECT_EQ(prefs.Commits(), 1);
    // Nothing changed since: nothing to write, no transaction.
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(prefs.Commits(), 1);
}

TEST_F(PlayerPrefsTest, AFailureInTheMiddleOfASaveWritesNothingAndTheNextSaveRetries) {
    const std::string secret = "hunter2-secret-value";
    PlayerPrefs prefs(_file, &_clock);
    prefs.SetString("old", "kept");
    ASSERT_TRUE(prefs.Save());

    RawDb other(_file);
    // Refuses one particular row. The trigger is added by another connection after the store was
    // opened and checked, so the store first meets it in the middle of a save.
    other.Exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'poison' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Written in key order: "a" and the delete of "old" come before the refused row, "z" after it.
    prefs.SetString("a", secret);
    prefs.DeleteKey("old");
    prefs.SetString("poison", secret);
    prefs.SetString("z", secret);

    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(prefs.Commits(), 1);
    // The error has to name the file and the key at fault; the check at the end makes sure that
    // the value is not logged.
    EXPECT_TRUE(Logged(LogType::Error, _file.string()));
    EXPECT_TRUE(Logged(LogType::Error, "poison"));
    // The rows before the refused one had already been changed inside the transaction, so finding
    // only the old key shows that all of it was rolled back.
    EXPECT_THAT(other.Column("SELECT key FROM prefs ORDER BY key"), ElementsAre("old"));
    // The failed save leaves the changes in memory, still visible and waiting for the next try.
    EXPECT_EQ(prefs.GetString("a"), secret);
    EXPECT_FALSE(prefs.HasKey("old"));

    other.Exec("DROP TRIGGER refuse");
    EXPECT_TRUE(prefs.Save());
    // The second save writes the whole set again, with the delete of the old key, and nothing has
    // to be set anew.
    EXPECT_THAT(other.Column("SELECT key FROM prefs ORDER BY key"), ElementsAre("a", "poison", "z"));
    EXPECT_FALSE(LoggedAnything(secret));
}

TEST_F(PlayerPrefsTest, KeysWithSqlCharactersAreStoredVerbatim) {
    // Quotes and semicolons would break a statement pasted together from text. The empty key, the
    // zero byte and the two spellings of one word must each stay a key of their own.
    std::vector<std::string> keys = {"'; DROP TABLE prefs; --",
                                     "\"; DELETE FROM prefs; --",
                                     "Robert'); DROP TABLE prefs;--",
                                     "100%_off",
                                     "",
                                     "line\nbreak",
                                     std::string("nul\0inside", 10),
                                     "key",
                                     "KEY"};
    {
        PlayerPrefs prefs(_file, &_clock);
        for (const std::string& key : keys) {
            // The value repeats the key, so two rows that got mixed up would show.
            prefs.SetString(key, "value of " + key);
        }
        ASSERT_TRUE(prefs.Save());
    }
    PlayerPrefs prefs(_file, &_clock);
    for (const std::string& key : keys) {
        EXPECT_EQ(prefs.GetString(key), "value of " + key) << key;
    }
    // Sorting strings by byte gives the same order as SQLite's default collation, so the two lists
    // can be compared directly.
    std::sort(keys.begin(), keys.end());
    RawDb raw(_file);
    EXPECT_EQ(raw.Column("SELECT key FROM prefs ORDER BY key"), keys);
}

TEST_F(PlayerPrefsTest, ANewFileHasTheFixedSchemaInWalModeWithFullSync) {
    PlayerPrefs prefs(_file, &_clock);
    ASSERT_TRUE(prefs.IsPersistent());
    RawDb raw(_file);
    // SQLite keeps the text of the CREATE statement as it was given, so even a changed space makes
    // this differ.
    EXPECT_EQ(raw.Text("SELECT sql FROM sqlite_master WHERE name = 'prefs'"), kSchema);
    // WAL mode is recorded in the file itself, so any connection can see it.
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");

    // The sync level belongs to a connection and not to the file, so it has to be asked through
    // the store's own handle.
    Engine::SqlStatement synchronous = prefs.Database().Prepare("PRAGMA synchronous");
    ASSERT_EQ(synchronous.Next(), Engine::SqlStatement::Step::Row) << synchronous.Error();
    EXPECT_EQ(synchronous.Integer(0), 2);  // FULL
}

TEST_F(PlayerPrefsTest, OpensTheDataFolderFileByDefault) {
    // The path is set globally; it is put back to empty below so that it does not outlive this
    // folder.
    Engine::Paths::SetPersistentDataPath(_dir.string());
    {
        PlayerPrefs prefs;
        EXPECT_EQ(prefs.Path(), _dir / "prefs.sqlite");
        prefs.SetInt("x", 1);
        EXPECT_TRUE(prefs.Save());
    }
    Engine::Paths::SetPersistentDataPath("");
    // Opening the expected path directly shows that the store made without arguments really wrote
    // there.
    EXPECT_EQ(PlayerPrefs(_file, &_clock).GetInt("x"), 1);
}

TEST_F(PlayerPrefsTest, OtherTablesInTheFileAreKeptAndTheHandleReachesThem) {
    {
        RawDb raw(_file);
        raw.Exec("CREATE TABLE notifications (title TEXT); INSERT INTO notifications VALUES ('hello')");
    }
    {
        PlayerPrefs prefs(_file, &_clock);
        EXPECT_TRUE(prefs.IsPersistent());
        // The empty text matches any message, so this demands that no error at all was logged.
        EXPECT_FALSE(Logged(LogType::Error, ""));
        prefs.SetInt("x", 1);
        EXPECT_TRUE(prefs.Save());
        std::string error;
        // Other tables can be written through the store's own connection, without a save.
        ASSERT_TRUE(prefs.Database().Execute("INSERT INTO notifications VALUES ('from the store')", error))
            << error;
    }
    EXPECT_TRUE(BrokenFiles(_dir).empty());
    RawDb raw(_file);
    EXPECT_THAT(raw.Column("SELECT title FROM notifications ORDER BY rowid"),
                ElementsAre("hello", "from the store"));
    EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'x'"), "1");
}

TEST_F(PlayerPrefsTest, AnEmptyFileBecomesAStore) {
    // SQLite takes a file of zero bytes for a new, empty database, so this is no damage and
    // nothing is moved.
    WriteBytes(_file, "");
    PlayerPrefs prefs(_file, &_clock);
    EXPECT_TRUE(prefs.IsPersistent());
    EXPECT_TRUE(BrokenFiles(_dir).empty());
}

TEST_F(PlayerPrefsTest, ADamagedFileIsMovedAsideAndAnEmptyStoreTakesItsPlace) {
    struct Case {
        const char* name;
        // Writes the damaged file at the given path and leaves no connection open, so that its
        // bytes can be read as they are.
        std::function<void(const fs::path&)> make;
    };
    const std::vector<Case> cases = {
        {"not a database", [](const fs::path& file) { WriteBytes(file, Garbage()); }},
        {"prefs without kind",
         [](const fs::path& file) {
             // The connection is a temporary that closes at the end of the statement, which leaves
             // the file complete for the byte comparison.
             RawDb(file).Exec(
                 "CREATE TABLE prefs (key TEXT, value TEXT); INSERT INTO prefs VALUES ('old', 'x')");
         }},
        {"integer key",
         [](const fs::path& file) {
             RawDb(file).Exec(
                 "CREATE TABLE prefs (key INTEGER PRIMARY KEY, kind TEXT NOT NULL, value);"
                 "INSERT INTO prefs VALUES (1, 'int', 1)");
         }},
        // The columns are right, but every save of a text would fail for ever.
        {"a check that refuses text",
         [](const fs::path& file) {
             RawDb(file).Exec(
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN "
                 "('int','float','floatg')), value); INSERT INTO prefs VALUES ('old', 'int', 1)");
         }},
        {"a trigger that refuses every write",
         [](const fs::path& file) {
             // The table and its row are in order and can be read, so only an attempt to write
             // shows the problem.
             RawDb(file).Exec(std::string(kSchema) +
                              "; INSERT INTO prefs VALUES ('old', 'int', 1);"
                              "CREATE TRIGGER no_writes BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END");
         }},
        {"prefs is a view",
         [](const fs::path& file) {
             // A view with the right column names can be queried like the table but takes no
             // inserts.
             RawDb(file).Exec(
                 "CREATE TABLE t (x); CREATE VIEW prefs AS SELECT x AS key, 'int' AS kind, x AS value FROM "
                 "t");
         }},
        // Every row still reads; only the integrity check notices.
        {"wrong free page count",
         [](const fs::path& file) {
             {
                 // Built by the store itself, so the file is sound until the single byte below is
                 // changed.
                 PlayerPrefs prefs(file);
                 prefs.SetString("old", "x");
                 ASSERT_TRUE(prefs.Save());
             }
             std::string bytes = ReadBytes(file);
             ASSERT_GT(bytes.size(), 40u);
             // Offset 39 is the lowest byte of that count, so the header now claims three free
             // pages.
             bytes[39] = '\x03';  // the header's count of free pages, big-endian at offset 36
             WriteBytes(file, bytes);
         }},
        // Every row reads and the quick check passes, but the key index misses the rows, so that every
        // save would fail: the index's root is swapped with that of another table's empty index.
        {"key index missing its rows",
         [](const fs::path& file) {
             RawDb raw(file);
             raw.Exec(std::string(kSchema) + "; INSERT INTO prefs VALUES ('old', 'string', 'x');"
                      "CREATE TABLE other (key TEXT PRIMARY KEY)");
             // SQLite makes these indexes itself for a text primary key and names them after the
             // table.
             const std::string prefsIndex =
                 raw.Text("SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_prefs_1'");
             const std::string otherIndex =
                 raw.Text("SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_other_1'");
             // The schema table refuses direct updates unless this setting is on.
             raw.Exec("PRAGMA writable_schema = ON;"
                      "UPDATE sqlite_master SET rootpage = " + otherIndex +
                      " WHERE name = 'sqlite_autoindex_prefs_1';"
                      "UPDATE sqlite_master SET rootpage = " + prefsIndex +
                      " WHERE name = 'sqlite_autoindex_other_1';"
                      "PRAGMA writable_schema = OFF");
         }},
        {"damaged table page",
         [](const fs::path& file) {
             {
                 PlayerPrefs prefs(file);
                 for (int i = 0; i < 50; ++i) {
                     prefs.SetString(fmt::format("old{}", i), std::string(100, 'v'));
                 }
                 ASSERT_TRUE(prefs.Save());
             }
             // Both numbers are read in a block of their own, so the connection is closed before
             // the file is rewritten underneath it.
             int root = 0;
             int pageSize = 0;
             {
                 RawDb raw(file);
                 root = std::stoi(raw.Text("SELECT rootpage FROM sqlite_master WHERE name = 'prefs'"));
                 pageSize = std::stoi(raw.Text("PRAGMA page_size"));
             }
             std::string bytes = ReadBytes(file);
             ASSERT_GE(bytes.size(), static_cast<size_t>(root * pageSize));
             // Pages are counted from 1, so page n starts at (n - 1) * page size: with a root of 2
             // and pages of 4096 bytes, bytes 4096 to 8191 are overwritten.
             bytes.replace(static_cast<size_t>((root - 1) * pageSize), static_cast<size_t>(pageSize),
                           static_cast<size_t>(pageSize), '\xEE');
             WriteBytes(file, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The distance from the first case is its index, which gives each case a folder of its own
        // and keeps the moved files apart.
        const fs::path dir = _dir / fmt::format("case{}", &c - cases.data());
        fs::create_directories(dir);
        const fs::path file = dir / "prefs.sqlite";
        c.make(file);
        // Read before a store touches the file, so the copy moved aside can be compared with it
        // byte for byte.
        const std::string original = ReadBytes(file);
        _logs.clear();
        {
            PlayerPrefs prefs(file, &_clock);
            EXPECT_TRUE(prefs.IsPersistent());
            EXPECT_TRUE(Logged(LogType::Error, file.string()));
            // The cases that write rows use one of these two key names; the new store must know
            // neither.
            EXPECT_FALSE(prefs.HasKey("old"));
            EXPECT_FALSE(prefs.HasKey("old0"));
            prefs.SetInt("fresh", 1);
            EXPECT_TRUE(prefs.Save());
        }
        EXPECT_THAT(BrokenFiles(dir), ElementsAre("prefs.sqlite.20261223T031500Z.broken"));
        // Compared inside EXPECT_TRUE, so a difference does not print thousands of bytes.
        EXPECT_TRUE(ReadBytes(dir / "prefs.sqlite.20261223T031500Z.broken") == original);
        EXPECT_EQ(PlayerPrefs(file, &_clock).GetInt("fresh"), 1);
        // Still one moved file: the replacement opens as a good store and is not moved aside in
        // its turn.
        EXPECT_EQ(BrokenFiles(dir).size(), 1u);
    }
}

TEST_F(PlayerPrefsTest, CompanionFilesMoveWithTheBrokenFileAndNothingIsOverwritten) {
    WriteBytes(_file, Garbage());
    // SQLite looks for companions under these names, so if they stayed behind they would sit
    // beside the new file as if they were its own.
    WriteBytes(fs::path(_file.string() + "-wal"), "stale wal");
    WriteBytes(fs::path(_file.string() + "-shm"), "stale shm");
    { PlayerPrefs prefs(_file, &_clock); }
    // The clock has not moved, so the second broken file would get the same name as the first; it
    // takes the ending -2 instead.
    WriteBytes(_file, "second garbage " + Garbage());
    {
        PlayerPrefs prefs(_file, &_clock);
        EXPECT_TRUE(prefs.IsPersistent());
    }
    // The name with -2 comes first because a hyphen sorts before a dot.
    EXPECT_THAT(
        BrokenFiles(_dir),
        ElementsAre("prefs.sqlite.20261223T031500Z-2.broken", "prefs.sqlite.20261223T031500Z.broken",
                    "prefs.sqlite.20261223T031500Z.broken-shm", "prefs.sqlite.20261223T031500Z.broken-wal"));
    EXPECT_TRUE(ReadBytes(_dir / "prefs.sqlite.20261223T031500Z.broken") == Garbage());
    EXPECT_EQ(ReadBytes(_dir / "prefs.sqlite.20261223T031500Z.broken-wal"), "stale wal");
    EXPECT_EQ(ReadBytes(_dir / "prefs.sqlite.20261223T031500Z.broken-shm"), "stale shm");
    EXPECT_TRUE(ReadBytes(_dir / "prefs.sqlite.20261223T031500Z-2.broken") == "second garbage " + Garbage());
}

TEST_F(PlayerPrefsTest, WhereNoFileCanBeCreatedTheStoreWorksInMemoryAndSaveFails) {
    // A plain file stands where a folder is needed, so the path cannot be created whatever rights
    // the user has.
    const fs::path blocker = _dir / "not-a-folder";
    WriteBytes(blocker, "a plain file");
    const fs::path file = blocker / "prefs.sqlite";

    PlayerPrefs prefs(file, &_clock);
    EXPECT_FALSE(prefs.IsPersistent());
    EXPECT_TRUE(Logged(LogType::Error, file.string()));
    prefs.SetInt("x", 3);
    EXPECT_EQ(prefs.GetInt("x"), 3);

    _logs.clear();
    EXPECT_FALSE(prefs.Save());
    // The log was cleared just before, so this error comes from the failed save and not from
    // opening the store.
    EXPECT_TRUE(Logged(LogType::Error, file.string()));
    EXPECT_EQ(prefs.GetInt("x"), 3);
    // The handle still leads to an open database, so code that adds its own tables keeps working
    // for this run.
    ASSERT_TRUE(prefs.Database().IsOpen());
    std::string error;
    EXPECT_TRUE(prefs.Database().Execute("CREATE TABLE notifications (title TEXT)", error)) << error;
    EXPECT_EQ(ReadBytes(blocker), "a plain file");
    EXPECT_TRUE(BrokenFiles(_dir).empty());
}

// A good save the player cannot write (a read-only data folder, or a read-only file) is no damage: it
// is read as it is, nothing is moved aside, and the player is told that this run's progress is not kept.
TEST_F(PlayerPrefsTest, AStoreThatCannotBeWrittenIsReadOnlyAndLeftAsItIs) {
    struct Case {
        const char* what;
        bool folderReadOnly;
    };
    for (const Case& c : {Case{"read-only folder", true}, Case{"read-only file", false}}) {
        SCOPED_TRACE(c.what);
        // Starts each case from an empty folder, so the second does not inherit the first one's
        // save.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        {
            // When the last connection closes, SQLite folds the log back into the main file, so
            // the bytes read below hold the whole save.
            PlayerPrefs writer(_file, &_clock);
            writer.SetInt("level", 7);
            writer.SetString("save", "{\"a\":1}");
            ASSERT_TRUE(writer.Save());
        }
        const std::string original = ReadBytes(_file);
        // Permissions do not hold for root, so a root run reads the store as an ordinary user would.
        struct Unwritable {
            // Rights are taken away first, while the process may still do so, and the user is
            // switched last.
            Unwritable(const fs::path& dir, const fs::path& file, bool folder) : dir(dir), file(file) {
                fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
                if (folder) {
                    // The folder can still be listed and entered, but no file can be made in it,
                    // and that includes SQLite's companion files.
                    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                             fs::perms::group_exec | fs::perms::others_read |
                                             fs::perms::others_exec);
                }
                asRoot = ::geteuid() == 0;
                // Only the effective user changes, which is what lets the destructor switch back
                // to root.
                if (asRoot && ::seteuid(65534) != 0) {
                    asRoot = false;
                    ADD_FAILURE() << "cannot act as an ordinary user";
                }
            }
            // Undoes the steps in reverse: the user comes first, as the rights may need root to
            // change. Without this the folder could not be emptied for the next case or by
            // TearDown.
            ~Unwritable() {
                if (asRoot) {
                    EXPECT_EQ(::seteuid(0), 0);
                }
                fs::permissions(dir, fs::perms::owner_all);
                fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
            }
            fs::path dir, file;
            bool asRoot = false;
        };
        _logs.clear();
        {
            // Declared before the store, so the store is closed while the rights are still missing
            // and cannot write on its way out.
            Unwritable unwritable(_dir, _file, c.folderReadOnly);
            PlayerPrefs prefs(_file, &_clock);
            EXPECT_EQ(prefs.GetInt("level"), 7);
            EXPECT_EQ(prefs.GetString("save"), "{\"a\":1}");
            EXPECT_FALSE(prefs.IsPersistent());
            EXPECT_TRUE(prefs.IsReadOnly());
            EXPECT_TRUE(Logged(LogType::Error, "cannot be written")) << c.what;
            EXPECT_TRUE(Logged(LogType::Error, "will not be saved")) << c.what;
            // Neither wording may appear, since the file is good and stays where it is.
            EXPECT_FALSE(LoggedAnything("damaged"));
            EXPECT_FALSE(LoggedAnything("moved aside"));
            prefs.SetInt("level", 8);
            EXPECT_FALSE(prefs.Save());
            // The new value holds for this run although it could not be written; the check after
            // the block finds 7 in the file again.
            EXPECT_EQ(prefs.GetInt("level"), 8);
        }
        EXPECT_TRUE(BrokenFiles(_dir).empty());
        EXPECT_TRUE(ReadBytes(_file) == original);
        EXPECT_EQ(PlayerPrefs(_file, &_clock).GetInt("level"), 7);
    }
}

TEST_F(PlayerPrefsTest, AFileLockedByAnotherProgramIsLeftAlone) {
    {
        RawDb raw(_file);
        // In WAL mode readers get past a writer's lock, so the file is put in the older journal
        // mode, where an exclusive lock shuts them out too.
        raw.Exec(std::string("PRAGMA journal_mode = DELETE; ") + kSchema +
                 "; INSERT INTO prefs VALUES ('k', 'int', 5)");
    }
    const std::string original = ReadBytes(_file);
    {
        RawDb holder(_file);
        holder.Exec("BEGIN EXCLUSIVE");
        // Opened while the lock is held: the store cannot use the file, but that must not be taken
        // for damage.
        PlayerPrefs prefs(_file, &_clock);
        EXPECT_FALSE(prefs.IsPersistent());
        EXPECT_TRUE(Logged(LogType::Error, _file.string()));
        holder.Exec("ROLLBACK");
    }
    EXPECT_TRUE(BrokenFiles(_dir).empty());
    EXPECT_TRUE(ReadBytes(_file) == original);
    // With the lock gone the same file opens normally and still has its value.
    EXPECT_EQ(PlayerPrefs(_file, &_clock).GetInt("k"), 5);
}

TEST_F(PlayerPrefsTest, RowsThatDoNotFitTheirKindReadAsMissingAndCanBeDeleted) {
    {
        RawDb raw(_file);
        // The value column has no declared type, so SQLite keeps each value as given: '12' stays a
        // text, and 5000000000 is beyond the 32-bit limit of 2147483647. A whole number in a float
        // row is still accepted.
        raw.Exec(std::string(kSchema) +
                 "; INSERT INTO prefs VALUES ('big', 'int', 5000000000), ('text-int', 'int', '12'),"
                 " ('null-string', 'string', NULL), ('ok', 'int', 3), ('whole-float', 'float', 2)");
    }
    {
        PlayerPrefs prefs(_file, &_clock);
        EXPECT_TRUE(prefs.IsPersistent());
        EXPECT_EQ(prefs.GetInt("ok"), 3);
        EXPECT_EQ(prefs.GetFloat("whole-float"), 2.0f);
        for (const char* key : {"big", "text-int", "null-string"}) {
            EXPECT_FALSE(prefs.HasKey(key)) << key;
            // The warning quotes the key, so the player's log tells which row was passed over.
            EXPECT_TRUE(Logged(LogType::Warning, fmt::format("'{}'", key))) << key;
        }
        EXPECT_EQ(prefs.GetInt("big", -1), -1);
        // The row can be deleted although HasKey denies it, so the delete has to reach the file
        // even for a key that reads as missing.
        prefs.DeleteKey("big");
        ASSERT_TRUE(prefs.Save());
    }
    RawDb raw(_file);
    // Only the deleted row is gone; the other two unfit rows stay in the file, as a save writes
    // changes and not the whole table.
    EXPECT_THAT(raw.Column("SELECT key FROM prefs ORDER BY key"),
                ElementsAre("null-string", "ok", "text-int", "whole-float"));
}

TEST_F(PlayerPrefsTest, NaNIsRefusedAndLeavesTheOldValue) {
    PlayerPrefs prefs(_file, &_clock);
    prefs.SetFloat("f", 1.5f);
    // SQLite stores a NaN as NULL, so it could not be read back as a number. The setter throws
    // before it changes anything, and the earlier 1.5 stays.
    EXPECT_THROW(prefs.SetFloat("f", std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
    EXPECT_EQ(prefs.GetFloat("f"), 1.5f);
}

}  // namespace
