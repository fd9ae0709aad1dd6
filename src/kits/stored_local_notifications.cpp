/*
 * Keeps notifications and channels as rows in SQLite and reads them back on demand, with no copy
 * in memory. The constructor prepares both tables; if that fails it drops its connection, and
 * IsReady() then makes the other methods return early. Writes go through InTransaction, which logs
 * a failure and leaves the tables as they were. ShowDue ties the parts together: it reads the
 * schedule in time order, hands the due rows to the notifier and deletes those shown.
 */
#include "kits/stored_local_notifications.h"

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/logger.h"
#include "engine/prefs/player_prefs.h"
#include "kits/desktop_notifier.h"

namespace Kits {
namespace {

// `columns` must name the same columns in the same order as `create`. EnsureTables compares it
// with the table found, so a mismatch between the two would drop and remake the table, with its
// rows, at each start.
struct TableShape {
    const char* name;
    const char* create;
    // The column names in order, joined by commas.
    std::string_view columns;
};

// fire_time_ticks: 100 ns ticks since 0001-01-01 of the player's local wall-clock time.
const TableShape kNotificationsTable = {
    "notifications",
    "CREATE TABLE IF NOT EXISTS notifications (id INTEGER PRIMARY KEY, channel TEXT NOT NULL, title TEXT NOT "
    "NULL, text TEXT NOT NULL, fire_time_ticks INTEGER NOT NULL, small_icon TEXT, large_icon TEXT, "
    "auto_cancel INTEGER)",
    "id,channel,title,text,fire_time_ticks,small_icon,large_icon,auto_cancel"};

const TableShape kChannelsTable = {
    "channels",
    "CREATE TABLE IF NOT EXISTS channels (id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL, description TEXT "
    "NOT NULL, importance INTEGER NOT NULL)",
    "id,name,description,importance"};

void LogError(std::string_view message) {
    Engine::Logger::Write(Engine::LogType::Error, fmt::format("[Notifications] {}", message));
}

void LogWarning(std::string_view message) {
    Engine::Logger::Write(Engine::LogType::Warning, fmt::format("[Notifications] {}", message));
}

using Engine::SqlConnection;
using Engine::SqlStatement;

// Runs `write` in a transaction of its own; anything that fails rolls the whole of it back, logged.
bool InTransaction(const SqlConnection& db, std::string_view what,
                   const std::function<bool(std::string& error)>& write) {
    // `write` reports failure by returning false with `error` filled in; that text ends up in the
    // log line below.
    std::string error;
    if (db.InTransaction(write, error)) {
        return true;
    }
    LogError(fmt::format("{} failed, nothing was written: {}.", what, error));
    return false;
}

// The column names joined by commas; empty when the table does not exist.
std::string ColumnNames(const SqlConnection& db, const char* table) {
    SqlStatement statement = db.Prepare("SELECT name FROM pragma_table_info(?1)");
    statement.Bind(1, std::string_view(table));
    std::string names;
    while (statement.Next() == SqlStatement::Step::Row) {
        names += (names.empty() ? "" : ",") + statement.Text(0);
    }
    return names;
}

// A range check is enough because the enum runs from 0 to 4 without gaps: 4 passes, 5 and -1 do
// not. A new value above High needs the upper bound moved.
bool IsKnownImportance(std::int64_t value) {
    return value >= static_cast<std::int64_t>(NotificationImportance::None) &&
           value <= static_cast<std::int64_t>(NotificationImportance::High);
}

}  // namespace

StoredLocalNotifications::StoredLocalNotifications(Engine::PlayerPrefs& store,
                                                   const DesktopNotifier* notifier)
    : _db(store.Database()), _notifier(notifier) {
    if (!_db.IsOpen()) {
        LogError("The preference store has no database: notifications cannot be scheduled.");
        return;
    }
    if (!EnsureTables()) {
        // An empty connection is what IsReady() tests, so from here on no method touches tables
        // that may be missing.
        _db = SqlConnection();
    }
}

bool StoredLocalNotifications::EnsureTables() {
    // Both tables share one transaction. SQLite rolls back DROP and CREATE too, so a failure on
    // the second table also restores the first.
    return InTransaction(_db, "Preparing the notification tables", [this](std::string& error) {
        for (const TableShape* shape : {&kNotificationsTable, &kChannelsTable}) {
            const std::string found = ColumnNames(_db, shape->name);
            // An empty result means there is no table yet, which the CREATE below handles; only an
            // existing table with other columns is dropped.
            if (!found.empty() && found != shape->columns) {
                LogWarning(fmt::format("The table '{}' has columns of another shape; it is made anew.",
                                       shape->name));
                // An identifier cannot be a bound parameter, so the name is formatted in; it comes
                // from the constants above, not from input.
                const std::string drop = fmt::format("DROP TABLE \"{}\"", shape->name);
                if (!_db.Execute(drop, error)) {
                    return false;
                }
            }
            if (!_db.Execute(shape->create, error)) {
                return false;
            }
        }
        return true;
    });
}

void StoredLocalNotifications::RegisterChannel(std::string_view id, std::string_view name,
                                               std::string_view description,
                                               NotificationImportance importance) {
    if (!IsReady()) {
        return;
    }
    // The id is the primary key, so REPLACE overwrites a channel registered before instead of
    // failing on the duplicate.
    InTransaction(_db, fmt::format("Registering the channel '{}'", id), [&](std::string& error) {
        SqlStatement insert = _db.Prepare(
            "INSERT OR REPLACE INTO channels (id, name, description, importance) VALUES (?1, ?2, "
            "?3, ?4)");
        insert.Bind(1, id);
        insert.Bind(2, name);
        insert.Bind(3, description);
        insert.Bind(4, static_cast<std::int64_t>(importance));
        if (!insert.Run()) {
            error = insert.Error();
            return false;
        }
        return true;
    });
}

std::optional<std::int64_t> StoredLocalNotifications::Schedule(const LocalNotification& notification) {
    // Comes before the readiness check, so a fire time it rejects is reported even when the tables
    // are unusable.
    RequireLocalFireTime(notification);
    if (!IsReady()) {
        LogError(
            fmt::format("'{}' is not scheduled: the notification tables are unusable.", notification.Title));
        return std::nullopt;
    }
    SqlStatement channel = _db.Prepare("SELECT 1 FROM channels WHERE id = ?1");
    channel.Bind(1, notification.Channel);
    // The table has no foreign key on the channel, so the insert below goes ahead after this
    // warning.
    if (channel.Next() != SqlStatement::Step::Row) {
        LogWarning(fmt::format("'{}' is scheduled on the channel '{}', which is not registered.",
                               notification.Title, notification.Channel));
    }

    std::int64_t id = 0;
    const bool written =
        InTransaction(_db, fmt::format("Scheduling '{}'", notification.Title), [&](std::string& error) {
            SqlStatement insert =
                _db.Prepare("INSERT INTO notifications (channel, title, text, fire_time_ticks, small_icon, "
                            "large_icon, auto_cancel) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
            insert.Bind(1, notification.Channel);
            insert.Bind(2, notification.Title);
            insert.Bind(3, notification.Text);
            insert.Bind(4, notification.FireTime.Ticks());
            insert.Bind(5, notification.SmallIcon);
            insert.Bind(6, notification.LargeIcon);
            insert.Bind(7, std::int64_t{notification.AutoCancel ? 1 : 0});
            if (!insert.Run()) {
                error = insert.Error();
                return false;
            }
            // Read right after the insert and inside the transaction, because SQLite keeps this
            // value per connection and another insert would change it. The id column is an INTEGER
            // PRIMARY KEY, so the row id is the notification's id.
            id = _db.LastInsertRowId();
            return true;
        });
    // `id` may already be set when the commit fails, so `written` decides whether the caller gets
    // it.
    return written ? std::optional<std::int64_t>(id) : std::nullopt;
}

void StoredLocalNotifications::CancelAll() {
    if (!IsReady()) {
        return;
    }
    // Registered channels stay; only the notifications go.
    InTransaction(_db, "Cancelling the notifications",
                  [this](std::string& error) { return _db.Execute("DELETE FROM notifications", error); });
}

std::vector<ScheduledNotification> StoredLocalNotifications::Scheduled() const {
    std::vector<ScheduledNotification> scheduled;
    if (!IsReady()) {
        return scheduled;
    }
    // ShowDue relies on this order to stop at the first row not yet due. The id breaks ties
    // between equal fire times.
    SqlStatement select = _db.Prepare(
        "SELECT id, channel, title, text, fire_time_ticks, small_icon, large_icon, auto_cancel FROM "
        "notifications ORDER BY fire_time_ticks, id");
    SqlStatement::Step step = SqlStatement::Step::Done;
    // The last step is kept so that the check after the loop can tell the end of the rows from a
    // read error. Rows read before an error are still returned.
    while ((step = select.Next()) == SqlStatement::Step::Row) {
        const std::int64_t id = select.Integer(0);
        const std::int64_t ticks = select.Integer(4);
        // SQLite can hold text in an INTEGER column, so the kind is checked as well as the range.
        // This happens before the DateTime is built, and skipping the row keeps one bad value from
        // hiding the others.
        if (select.KindOf(4) != SqlStatement::Kind::Integer || !Engine::DateTime::IsValidTicks(ticks)) {
            LogWarning(
                fmt::format("The scheduled notification {} has no readable fire time; it is skipped.", id));
            continue;
        }
        ScheduledNotification row;
        row.Id = id;
        row.Notification.Channel = select.Text(1);
        row.Notification.Title = select.Text(2);
        row.Notification.Text = select.Text(3);
        row.Notification.FireTime = Engine::DateTime(ticks, Engine::DateTimeKind::Local);
        row.Notification.SmallIcon = select.Text(5);
        row.Notification.LargeIcon = select.Text(6);
        row.Notification.AutoCancel = select.Integer(7) != 0;
        scheduled.push_back(std::move(row));
    }
    if (step != SqlStatement::Step::Done) {
        LogError(fmt::format("Reading the scheduled notifications failed: {}.", select.Error()));
    }
    return scheduled;
}

std::vector<NotificationChannel> StoredLocalNotifications::Channels() const {
    std::vector<NotificationChannel> channels;
    if (!IsReady()) {
        return channels;
    }
    SqlStatement select = _db.Prepare("SELECT id, name, description, importance FROM channels ORDER BY id");
    SqlStatement::Step step = SqlStatement::Step::Done;
    while ((step = select.Next()) == SqlStatement::Step::Row) {
        // Importance is left out and so starts as Default, which is what an unknown stored number
        // leaves in place. A stored 4 becomes High; a stored 9 stays Default with a warning.
        NotificationChannel channel{select.Text(0), select.Text(1), select.Text(2)};
        const std::int64_t importance = select.Integer(3);
        if (IsKnownImportance(importance)) {
            channel.Importance = static_cast<NotificationImportance>(importance);
        } else {
            LogWarning(fmt::format("The channel '{}' has the unknown importance {}; it reads as the default.",
                                   channel.Id, importance));
        }
        channels.push_back(std::move(channel));
    }
    if (step != SqlStatement::Step::Done) {
        LogError(fmt::format("Reading the notification channels failed: {}.", select.Error()));
    }
    return channels;
}

int StoredLocalNotifications::ShowDue(Engine::DateTime now) {
    // Fire times are local wall-clock times, so `now` must be one too: at UTC+2, a UTC reading of
    // 08:00 stands for 10:00 local. The check comes first, so a wrong kind throws even without a
    // notifier.
    if (now.Kind() != Engine::DateTimeKind::Local) {
        throw std::invalid_argument("StoredLocalNotifications::ShowDue: " + now.ToIso8601() +
                                    " is not a local time");
    }
    if (_notifier == nullptr || !IsReady()) {
        return 0;
    }
    std::vector<std::int64_t> shown;
    // Scheduled() returns a finished copy, so no query is open while rows are shown and deleted.
    // With fire times 9:00, 10:00 and 11:00 and `now` at 10:00, the first two are due, as an equal
    // time counts, and the third ends the loop.
    for (const ScheduledNotification& row : Scheduled()) {
        if (row.Notification.FireTime > now) {
            break;  // earliest first: the rest are later still
        }
        if (_notifier->Show(row.Notification.Title, row.Notification.Text)) {
            shown.push_back(row.Id);
        }
    }
    if (!shown.empty()) {
        // Deleting waits until the loop is over, so all the rows shown go in a single transaction.
        DeleteIds(shown);
    }
    return static_cast<int>(shown.size());
}

// One prepared statement serves all ids, with a new value bound each time. The first failure rolls
// back the earlier deletions too. An id no longer in the table deletes nothing and is not an
// error.
bool StoredLocalNotifications::DeleteIds(const std::vector<std::int64_t>& ids) {
    return InTransaction(_db, "Removing the notifications shown", [&](std::string& error) {
        SqlStatement remove = _db.Prepare("DELETE FROM notifications WHERE id = ?1");
        for (std::int64_t id : ids) {
            remove.Bind(1, id);
            if (!remove.Run()) {
                error = remove.Error();
                return false;
            }
        }
        return true;
    });
}

}  // namespace Kits
