/*
 * Runs the stored notification service against a real preferences file in a temporary folder. A
 * test opens the store, puts the service on top of it, and then checks the result through the
 * service, through a second raw connection to the same file, or by opening the file again. Where a
 * test must prove that data came from disk, an inner block ends the first store before the next
 * one opens. Captured warnings and errors are part of what is checked, so an extra log line can
 * fail a test. The last two tests also pass a notifier and a chosen current time to show what is
 * due.
 */
#include "kits/stored_local_notifications.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "kits/desktop_notifier.h"
#include "kits/kits_fixtures.h"
#include "support/captured_log.h"
#include "support/raw_db.h"

using Kits::DesktopNotifier;
using Kits::NotificationImportance;
using Kits::ScheduledNotification;
using Kits::StoredLocalNotifications;
using KitsTest::FakeNotifier;
using KitsTest::LocalAt;
using KitsTest::Note;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

std::vector<std::string> Titles(const std::vector<ScheduledNotification>& rows) {
    std::vector<std::string> titles;
    for (const ScheduledNotification& row : rows) {
        titles.push_back(row.Notification.Title);
    }
    return titles;
}

// Scheduling on an unregistered channel logs a warning. Tests that compare the whole list of
// warnings after scheduling call this first, to keep that one out.
void RegisterDefault(StoredLocalNotifications& notifications) {
    notifications.RegisterChannel("default", "Default Channel", "Generic notifications",
                                  NotificationImportance::Default);
}

class StoredLocalNotificationsTest : public ::testing::Test {
protected:
    CapturedLog _log;
    KitsTest::TempFolder _folder;
};

TEST_F(StoredLocalNotificationsTest, ScheduledNotificationsSurviveReopeningTheStoreWithoutASave) {
    {
        // Service and store both end with this block, the service first because it was declared
        // later. What the second pair reads can then come only from the file.
        Engine::PlayerPrefs store(_folder.Prefs());
        StoredLocalNotifications notifications(store);
        RegisterDefault(notifications);
        notifications.Schedule(Note("Train Breakdown!", 120));
        notifications.Schedule(Note("Power Up Ready!", 60));
        store.SetInt("UNSAVED", 1);  // the store itself drops this: it was never saved
    }
    Engine::PlayerPrefs store(_folder.Prefs());
    StoredLocalNotifications notifications(store);

    EXPECT_FALSE(store.HasKey("UNSAVED"));
    const std::vector<ScheduledNotification> scheduled = notifications.Scheduled();
    // Reopening must also restore the order by fire time: the notification at 60 was scheduled
    // second but is listed first.
    EXPECT_THAT(Titles(scheduled), ElementsAre("Power Up Ready!", "Train Breakdown!"));
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0].Notification, Note("Power Up Ready!", 60));
    EXPECT_THAT(notifications.Channels(),
                ElementsAre(Kits::NotificationChannel{"default", "Default Channel", "Generic notifications",
                                                      NotificationImportance::Default}));
    EXPECT_TRUE(_log.Errors().empty());
}

TEST_F(StoredLocalNotificationsTest, EachCallIsOnDiskWhenItReturns) {
    Engine::PlayerPrefs store(_folder.Prefs());
    StoredLocalNotifications notifications(store);
    // A separate connection sees only what has been committed, and no `Save` is called here.
    // Finding the row proves that `Schedule` itself wrote it, and the empty result below proves
    // the same for `CancelAll`.
    RawDb outside(_folder.Prefs());

    notifications.Schedule(Note("first", 5));
    EXPECT_THAT(outside.Column("SELECT title FROM notifications"), ElementsAre("first"));
    notifications.CancelAll();
    EXPECT_TRUE(outside.Column("SELECT title FROM notifications").empty());
}

TEST_F(StoredLocalNotificationsTest, FireTimesAreStoredAsTheTicksOfTheLocalTime) {
    Engine::PlayerPrefs store(_folder.Prefs());
    StoredLocalNotifications notifications(store);
    notifications.Schedule(Note("at half past one", 90));

    RawDb outside(_folder.Prefs());
    // The raw column is read as text, hence the conversion of the expected tick count.
    EXPECT_THAT(outside.Column("SELECT fire_time_ticks FROM notifications"),
                ElementsAre(std::to_string(LocalAt(90).Ticks())));
}

TEST_F(StoredLocalNotificationsTest, TextsAreStoredVerbatim) {
    // Quotes, a statement terminator, a would-be comment and non-ASCII text are data, not SQL.
    const std::vector<std::string> titles = {"Driver's \"train\"", "'); DROP TABLE notifications; --",
                                             "Zug fährt ab — 🚂", "", "tab\there"};
    {
        Engine::PlayerPrefs store(_folder.Prefs());
        StoredLocalNotifications notifications(store);
        for (std::size_t i = 0; i < titles.size(); ++i) {
            // The index doubles as the fire time, so rows come back in list order. The text is
            // taken from the other end of the list: row 0 pairs the first title with "tab\there",
            // row 3 the empty title with the DROP TABLE string. Each string thus passes through
            // both columns, and swapped columns would show up.
            notifications.Schedule(Note(titles[i], static_cast<int>(i), titles[titles.size() - 1 - i]));
        }
    }
    Engine::PlayerPrefs store(_folder.Prefs());
    const std::vector<ScheduledNotification> scheduled = StoredLocalNotifications(store).Scheduled();
    ASSERT_EQ(scheduled.size(), titles.size());
    for (std::size_t i = 0; i < titles.size(); ++i) {
        EXPECT_EQ(scheduled[i].Notification.Title, titles[i]);
        EXPECT_EQ(scheduled[i].Notification.Text, titles[titles.size() - 1 - i]);
    }
}

TEST_F(StoredLocalNotificationsTest, PreferencesAndNotificationsShareTheFileWithoutDisturbingEachOther) {
    {
        Engine::PlayerPrefs store(_folder.Prefs());
        StoredLocalNotifications notifications(store);
        // The preference is still unsaved when the notification is written, so the two kinds of
        // write overlap on one file.
        store.SetString("TRAIN_MODEL", "{}");
        notifications.Schedule(Note("between saves", 10));
        ASSERT_TRUE(store.Save());
        store.DeleteAll();
        ASSERT_TRUE(store.Save());  // empties the preferences, not the schedule
        store.SetInt("LEVEL", 3);
        ASSERT_TRUE(store.Save());
    }
    Engine::PlayerPrefs store(_folder.Prefs());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("LEVEL"), 3);
    EXPECT_FALSE(store.HasKey("TRAIN_MODEL"));
    EXPECT_THAT(Titles(StoredLocalNotifications(store).Scheduled()), ElementsAre("between saves"));
}

TEST_F(StoredLocalNotificationsTest, AnUnregisteredChannelIsKeptWithAWarning) {
    Engine::PlayerPrefs store(_folder.Prefs());
    StoredLocalNotifications notifications(store);
    Kits::LocalNotification note = Note("lost?", 10);
    note.Channel = "promotions";

    // An unknown channel costs only a warning: the call still returns an id and the row is listed.
    EXPECT_TRUE(notifications.Schedule(note).has_value());
    EXPECT_THAT(_log.Warnings(), ElementsAre(HasSubstr("'promotions', which is not registered")));
    EXPECT_THAT(Titles(notifications.Scheduled()), ElementsAre("lost?"));
}

TEST_F(StoredLocalNotificationsTest, TablesOfAnotherShapeAreMadeAnew) {
    {
        RawDb outside(_folder.Prefs());
        // The old table has to be in the file before the store and service open it, because the
        // service compares the columns it finds with the ones it needs.
        outside.Exec("CREATE TABLE notifications (id INTEGER PRIMARY KEY, message TEXT)");
        outside.Exec("INSERT INTO notifications (message) VALUES ('old')");
    }
    Engine::PlayerPrefs store(_folder.Prefs());
    StoredLocalNotifications notifications(store);

    ASSERT_TRUE(notifications.IsReady());
    // Read before anything is scheduled: no channel is registered in this test, so the `Schedule`
    // below would add a warning of its own.
    EXPECT_THAT(_log.Warnings(), ElementsAre(HasSubstr("'notifications' has columns of another shape")));
    // The row 'old' is discarded with its table, not carried over.
    EXPECT_TRUE(notifications.Scheduled().empty());
    EXPECT_TRUE(notifications.Schedule(Note("new", 1)).has_value());
    EXPECT_THAT(Titles(notifications.Scheduled()), ElementsAre("new"));
}

TEST_F(StoredLocalNotificationsTest, RowsEditedOutsideTheGameAreSkippedWhenUnreadable) {
    Engine::PlayerPrefs store(_folder.Prefs());
    StoredLocalNotifications notifications(store);
    RegisterDefault(notifications);
    notifications.Schedule(Note("fine", 10));
    {
        RawDb outside(_folder.Prefs());
        // Both bad rows go in after the service has opened, so they can be caught only when read.
        // SQLite keeps 'soon' as text if the column cannot turn it into a number, and -5 is a
        // number but no valid tick count.
        outside.Exec(
            "INSERT INTO notifications (channel, title, text, fire_time_ticks) VALUES ('default', "
            "'negative', "
            "'x', -5), ('default', 'words', 'x', 'soon')");
        outside.Exec("INSERT INTO channels VALUES ('odd', 'Odd', 'edited', 99)");
    }

    EXPECT_THAT(Titles(notifications.Scheduled()), ElementsAre("fine"));
    // One `Scheduled` call gives one warning for each bad row. Calling it again before this check
    // could add more.
    EXPECT_THAT(_log.Warnings(),
                ElementsAre(HasSubstr("no readable fire time"), HasSubstr("no readable fire time")));
    const std::vector<Kits::NotificationChannel> channels = notifications.Channels();
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[1].Id, "odd");
    // A channel with an unknown importance is kept and falls back to Default, unlike a
    // notification without a readable time, which is left out.
    EXPECT_EQ(channels[1].Importance, NotificationImportance::Default);
}

TEST_F(StoredLocalNotificationsTest, AFailedWriteIsLoggedAndReportedAsNotScheduled) {
    Engine::PlayerPrefs store(_folder.Prefs());
    StoredLocalNotifications notifications(store);
    notifications.Schedule(Note("kept", 1));
    // Another program holds the write lock past the store's busy time-out.
    RawDb outside(_folder.Prefs());
    // IMMEDIATE takes the write lock at once instead of at the first write, so the service's next
    // write is already shut out.
    outside.Exec("BEGIN IMMEDIATE");

    EXPECT_FALSE(notifications.Schedule(Note("refused", 2)).has_value());
    notifications.CancelAll();
    // One error from `Schedule` and one from `CancelAll`. The latter's result is not looked at
    // here, so the log is where its failure shows.
    EXPECT_EQ(_log.Errors().size(), 2u);
    outside.Exec("ROLLBACK");

    // "kept" proves that the failed `CancelAll` removed nothing, and the absence of "refused" that
    // the failed `Schedule` left no row.
    EXPECT_THAT(Titles(notifications.Scheduled()), ElementsAre("kept"));
}

TEST_F(StoredLocalNotificationsTest, ShowDueShowsOnlyWhatIsDueAndTakesItOffTheSchedule) {
    // The second argument is the exit code the fake ends with: 0 here for success, 1 in the next
    // test for failure.
    const FakeNotifier fake(_folder.Path(), 0);
    const DesktopNotifier notifier(fake.Program());
    Engine::PlayerPrefs store(_folder.Prefs());
    StoredLocalNotifications notifications(store, &notifier);
    // The title reaches the notifier as one argument, untouched by any shell.
    notifications.Schedule(Note("-$(touch pwned) \"quoted\"", 30, "Driver; Power Up"));
    // Fixes the boundary: with the time at 60, the notifications at 30 and 60 are due and the one
    // at 61 is not, which gives the count of 2 below.
    notifications.Schedule(Note("exactly now", 60));
    notifications.Schedule(Note("later", 61));

    EXPECT_EQ(notifications.ShowDue(LocalAt(60)), 2);
    // Four arguments for each notification, earliest first. The "--" ends the options, so a title
    // that begins with "-" is still taken as text.
    EXPECT_THAT(fake.Arguments(),
                ElementsAre("--app-name=Dozeline", "--", "-$(touch pwned) \"quoted\"", "Driver; Power Up",
                            "--app-name=Dozeline", "--", "exactly now", "text"));
    // Had a shell expanded the title, `touch` would have left this file in the working directory.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_THAT(Titles(notifications.Scheduled()), ElementsAre("later"));
    // The same time again shows nothing, because the first call took both off the schedule.
    EXPECT_EQ(notifications.ShowDue(LocalAt(60)), 0);
}

TEST_F(StoredLocalNotificationsTest, ShowDueIsOffWithoutANotifierAndKeepsWhatTheNotifierFailedToShow) {
    Engine::PlayerPrefs store(_folder.Prefs());
    {
        StoredLocalNotifications notifications(store);
        RegisterDefault(notifications);
        notifications.Schedule(Note("due", 0));
        EXPECT_EQ(notifications.ShowDue(LocalAt(10)), 0);
        // The kind of the time is checked even when there is no notifier to show anything.
        EXPECT_THROW(notifications.ShowDue(LocalAt(10).WithKind(Engine::DateTimeKind::Utc)),
                     std::invalid_argument);
    }
    const FakeNotifier failing(_folder.Path(), 1);
    const DesktopNotifier failingNotifier(failing.Program());
    // A notifier that starts but exits with 1 counts as not shown, so the result is 0 and the row
    // stays for the next attempt.
    EXPECT_EQ(StoredLocalNotifications(store, &failingNotifier).ShowDue(LocalAt(10)), 0);

    const DesktopNotifier missing((_folder.Path() / "no-such-notifier").string());
    EXPECT_EQ(StoredLocalNotifications(store, &missing).ShowDue(LocalAt(10)), 0);

    // One warning for each failing notifier, in call order. The service without a notifier adds
    // none.
    EXPECT_THAT(_log.Warnings(), ElementsAre(HasSubstr("failed (exit code 1)"), HasSubstr("Cannot start")));
    // After three attempts that showed nothing, the notification is still scheduled.
    EXPECT_THAT(Titles(StoredLocalNotifications(store).Scheduled()), ElementsAre("due"));
}

}  // namespace
