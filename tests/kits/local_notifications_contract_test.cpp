// What every implementation of the notification service must do alike: the stored desktop service and
// the recording double that game tests rely on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "kits/kits_fixtures.h"
#include "kits/recording_local_notifications.h"
#include "kits/stored_local_notifications.h"
#include "support/captured_log.h"

using Kits::ILocalNotifications;
using Kits::LocalNotification;
using Kits::NotificationImportance;
using KitsTest::Note;
using ::testing::ElementsAre;

namespace {

// The member order matters: the store opens a file inside the folder and the service works on the
// store, so they are built top to bottom. C++ destroys them in reverse, which ends the service
// first, then the store, then the folder.
struct StoredService {
    KitsTest::TempFolder folder;
    Engine::PlayerPrefs store{folder.Prefs()};
    Kits::StoredLocalNotifications service{store};
};

struct RecordingService {
    Kits::RecordingLocalNotifications service;
};

// The fixture needs only a member called `service` from its type parameter, so another
// implementation joins by getting such a struct and a place in `Implementations`.
template <typename Service>
class LocalNotificationsContract : public ::testing::Test {
protected:
    // Runs once `_service` is built, so every test starts with exactly one channel, "default".
    // CancelAllEmptiesTheScheduleButKeepsChannels counts on that 1.
    LocalNotificationsContract() {
        Notifications().RegisterChannel("default", "Default Channel", "Generic notifications",
                                        NotificationImportance::Default);
    }

    // Handing out the interface keeps the tests to calls both implementations share.
    ILocalNotifications& Notifications() { return _service.service; }

    std::vector<std::string> Titles() {
        std::vector<std::string> titles;
        for (const Kits::ScheduledNotification& row : Notifications().Scheduled()) {
            titles.push_back(row.Notification.Title);
        }
        return titles;
    }

    // Declared before `_service`, so it is there while the service is opened and still there when
    // it is torn down.
    CapturedLog _log;
    Service _service;
};

using Implementations = ::testing::Types<StoredService, RecordingService>;
TYPED_TEST_SUITE(LocalNotificationsContract, Implementations);

TYPED_TEST(LocalNotificationsContract, ScheduledListsEarliestFirstAndTiesInScheduleOrder) {
    ILocalNotifications& notifications = this->Notifications();
    // The offsets 120, 60, 90, 90, -30 must come back as -30, 60, 90, 90, 120. The equal pair
    // shows that ties keep the order of the calls, and -30 that an early time is neither refused
    // nor dropped.
    notifications.Schedule(Note("breakdown", 120));
    notifications.Schedule(Note("power up", 60));
    notifications.Schedule(Note("tie A", 90));
    notifications.Schedule(Note("tie B", 90));
    notifications.Schedule(Note("before start", -30));

    EXPECT_THAT(this->Titles(), ElementsAre("before start", "power up", "tie A", "tie B", "breakdown"));
}

TYPED_TEST(LocalNotificationsContract, ScheduleKeepsEveryFieldAndGivesDistinctIds) {
    LocalNotification note = Note("Power Up Ready!", 60, "Driver, Power Up your train NOW!");
    note.AutoCancel = false;
    const std::optional<std::int64_t> first = this->Notifications().Schedule(note);
    const std::optional<std::int64_t> second = this->Notifications().Schedule(Note("Train Breakdown!", 120));
    // Stops the test here if either call gave no id, since the next line dereferences both.
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);

    const std::vector<Kits::ScheduledNotification> scheduled = this->Notifications().Scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0].Id, *first);
    EXPECT_EQ(scheduled[0].Notification, note);
    // Checked on its own, so the test does not lean on whether equality compares the kind.
    EXPECT_EQ(scheduled[0].Notification.FireTime.Kind(), Engine::DateTimeKind::Local);
    EXPECT_EQ(scheduled[1].Id, *second);
}

TYPED_TEST(LocalNotificationsContract, CancelAllEmptiesTheScheduleButKeepsChannels) {
    this->Notifications().Schedule(Note("a", 1));
    this->Notifications().Schedule(Note("b", 2));
    this->Notifications().CancelAll();

    EXPECT_TRUE(this->Notifications().Scheduled().empty());
    EXPECT_EQ(this->Notifications().Channels().size(), 1u);

    // Cancelling clears what was there, not what comes after.
    this->Notifications().Schedule(Note("c", 3));
    EXPECT_THAT(this->Titles(), ElementsAre("c"));
}

TYPED_TEST(LocalNotificationsContract, RegisteringAChannelAgainReplacesIt) {
    this->Notifications().RegisterChannel("default", "Renamed", "Other", NotificationImportance::High);
    this->Notifications().RegisterChannel("alerts", "Alerts", "Urgent", NotificationImportance::Low);

    // Three registrations leave two channels. "alerts" was registered last yet is expected first,
    // so the list does not follow registration order.
    EXPECT_THAT(
        this->Notifications().Channels(),
        ElementsAre(Kits::NotificationChannel{"alerts", "Alerts", "Urgent", NotificationImportance::Low},
                    Kits::NotificationChannel{"default", "Renamed", "Other", NotificationImportance::High}));
}

TYPED_TEST(LocalNotificationsContract, AFireTimeThatIsNotLocalIsRefused) {
    for (Engine::DateTimeKind kind : {Engine::DateTimeKind::Utc, Engine::DateTimeKind::Unspecified}) {
        LocalNotification note = Note("utc by mistake", 10);
        note.FireTime = note.FireTime.WithKind(kind);
        EXPECT_THROW(this->Notifications().Schedule(note), std::invalid_argument);
    }
    // A refused call must leave nothing behind: the exception alone would not show that no row was
    // added first.
    EXPECT_TRUE(this->Notifications().Scheduled().empty());
}

}  // namespace
