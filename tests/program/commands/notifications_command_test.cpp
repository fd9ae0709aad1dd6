/*
 * Runs the notifications command in-process against a preference store in a temporary folder and
 * checks its exit code, output and error text. The fixture fills the store through the same
 * notification kit the game code uses, closes it, and the command then opens it again by its data
 * folder. Listing, showing what is due, and failing on a bad folder or a locked store are each
 * covered. Note's number is minutes after midnight on 2026-03-01, so 60 is listed as 01:00.
 */
#include "program/commands/notifications_command.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/prefs/player_prefs.h"
#include "kits/kits_fixtures.h"
#include "kits/stored_local_notifications.h"
#include "support/captured_log.h"

using KitsTest::Note;

namespace {

struct CommandRun {
    int code;
    std::string out;
    std::string err;
};

// Only the due test passes a clock of its own; the listings print stored times, so the system
// clock does not affect what they expect.
CommandRun Notifications(const std::vector<std::string>& args,
                         const Engine::IClock& clock = Engine::SystemClock()) {
    std::ostringstream out, err;
    const int code = Game::Commands::RunNotificationsCommand(args, out, err, clock);
    return {code, out.str(), err.str()};
}

class NotificationsCommand : public ::testing::Test {
protected:
    // The store is a local, so it is closed on return and the command opens the file afresh. The
    // channel is registered before any note is scheduled.
    void Schedule(const std::vector<Kits::LocalNotification>& notes) {
        Engine::PlayerPrefs store(_folder.Prefs());
        Kits::StoredLocalNotifications notifications(store);
        notifications.RegisterChannel("default", "Default Channel", "Generic notifications",
                                      Kits::NotificationImportance::Default);
        for (const Kits::LocalNotification& note : notes) {
            notifications.Schedule(note);
        }
    }

    CapturedLog _log;
    KitsTest::TempFolder _folder;
};

TEST_F(NotificationsCommand, ListsEarliestFirstWithLocalTimeChannelTitleAndText) {
    // Scheduled in the order 120, 60, 30 and expected as 30, 60, 120, so insertion order cannot
    // pass. The "news" channel is not registered here, yet its id is still listed.
    Kits::LocalNotification other = Note("Other", 30, "On another channel");
    other.Channel = "news";
    Schedule({Note("Train Breakdown!", 120, "Your train's durability has ran out. Come back and repair it!"),
              Note("Power Up Ready!", 60, "Driver, Power Up your train NOW!"), other});

    const CommandRun run = Notifications({"--data-dir", _folder.Path().string()});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out,
              "2026-03-01T00:30:00.0000000\tnews\tOther\tOn another channel\n"
              "2026-03-01T01:00:00.0000000\tdefault\tPower Up Ready!\tDriver, Power Up your train NOW!\n"
              "2026-03-01T02:00:00.0000000\tdefault\tTrain Breakdown!\tYour train's durability has ran out. "
              "Come back and repair it!\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(NotificationsCommand, SaysSoWhenNothingIsScheduled) {
    // No store at all: nothing is created just to list it.
    CommandRun run = Notifications({"--data-dir", _folder.Path().string()});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "No notifications scheduled.\n");
    EXPECT_FALSE(std::filesystem::exists(_folder.Prefs()));

    // A store whose notifications were cancelled when the player came back.
    Schedule({Note("gone", 10)});
    {
        // The inner scope closes this store before the command reads the same file.
        Engine::PlayerPrefs store(_folder.Prefs());
        Kits::StoredLocalNotifications(store).CancelAll();
    }
    run = Notifications({"--data-dir", _folder.Path().string()});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "No notifications scheduled.\n");
}

TEST_F(NotificationsCommand, ControlCharactersAreWrittenAsEscapes) {
    // A raw newline would split one notification over two lines, and a raw tab would look like a
    // column separator.
    Schedule({Note("two\nlines", 1, "tab\there, escape \x1b[31mred")});

    const CommandRun run = Notifications({"--data-dir", _folder.Path().string()});
    EXPECT_EQ(run.out,
              "2026-03-01T00:01:00.0000000\tdefault\ttwo\\nlines\ttab\\there, escape \\x1b[31mred\n");
}

TEST_F(NotificationsCommand, ShowDueShowsWhatIsDueWithNotifySendAndListsTheRest) {
    Schedule({Note("due", 59), Note("not yet", 61)});
    const KitsTest::FakeNotifier fake(_folder.Path(), 0, "notify-send");
    const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    // The temporary folder goes first so that the fake is found before an installed notify-send.
    setenv("PATH", (_folder.Path().string() + ":" + oldPath).c_str(), 1);
    // The player's clock reads 01:00 local time, an hour ahead of UTC.
    Engine::TestClock clock(Engine::DateTime(2026, 3, 1, 0, 0, 0), Engine::TimeSpan(1, 0, 0));

    // Stored times are local: 00:00 UTC plus one hour is 01:00, so 00:59 is due and 01:01 is not.
    // Compared with UTC, neither would be due.
    const CommandRun run = Notifications({"--show-due", "--data-dir", _folder.Path().string()}, clock);
    // Restored before the checks, so a failing one cannot leave the changed PATH to later tests.
    setenv("PATH", oldPath.c_str(), 1);

    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out,
              "Shown 1 notification due now.\n"
              "2026-03-01T01:01:00.0000000\tdefault\tnot yet\ttext\n");
    // The "--" ends the options, so a title starting with a dash is still taken as text.
    EXPECT_EQ(fake.Arguments(), (std::vector<std::string>{"--app-name=Dozeline", "--", "due", "text"}));
}

TEST_F(NotificationsCommand, ANamedDataFolderThatIsNotThereIsAnError) {
    const std::filesystem::path file = _folder.Path() / "a-file";
    { std::ofstream(file) << "not a folder"; }
    const struct {
        std::filesystem::path folder;
        const char* said;
    } cases[] = {
        {_folder.Path() / "nowhere", "does not exist"},
        {file, "is not a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.string());
        const CommandRun run = Notifications({"--data-dir", c.folder.string()});
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.folder.string()), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        // Reporting the missing folder must not create it.
        EXPECT_FALSE(std::filesystem::exists(_folder.Path() / "nowhere"));
    }
}

TEST_F(NotificationsCommand, AStoreThatCannotBeReadIsAnError) {
    Schedule({Note("locked away", 10)});
    // Another program holds the file locked past the store's busy time-out.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(_folder.Prefs().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // Leaving write-ahead logging matters: in that mode readers can carry on beside a writer,
    // while with a rollback journal the exclusive transaction shuts them out.
    ASSERT_EQ(
        sqlite3_exec(other, "PRAGMA journal_mode = DELETE; PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);

    const CommandRun run = Notifications({"--data-dir", _folder.Path().string()});
    // The lock must last until the command has returned; closing the connection rolls the open
    // transaction back.
    sqlite3_close_v2(other);
    EXPECT_EQ(run.code, 1);
    // Empty output keeps an unreadable store distinct from one with nothing scheduled.
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Cannot read the preference store"), std::string::npos) << run.err;
}

}  // namespace
