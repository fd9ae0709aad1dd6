/*
 * Keeps the current channels and schedule next to a history of calls. RegisterChannel, Schedule
 * and CancelAll change both, yet CancelAll leaves the list of everything scheduled alone.
 * Scheduled and Channels sort copies, so the members stay in call order.
 */
#include "kits/recording_local_notifications.h"

#include <algorithm>

namespace Kits {

void RecordingLocalNotifications::RegisterChannel(std::string_view id, std::string_view name,
                                                  std::string_view description,
                                                  NotificationImportance importance) {
    _calls.push_back("RegisterChannel(" + std::string(id) + ")");
    NotificationChannel channel{std::string(id), std::string(name), std::string(description), importance};
    const auto same = std::find_if(_channels.begin(), _channels.end(),
                                   [&](const NotificationChannel& known) { return known.Id == id; });
    // A known id is overwritten in place: registering "a" twice leaves one channel with the later
    // values.
    if (same != _channels.end()) {
        *same = std::move(channel);
    } else {
        _channels.push_back(std::move(channel));
    }
}

std::optional<std::int64_t> RecordingLocalNotifications::Schedule(const LocalNotification& notification) {
    // Runs before anything is recorded, so if it throws, the call log, the lists and the id
    // counter are unchanged.
    RequireLocalFireTime(notification);
    _calls.push_back("Schedule(" + notification.Title + ")");
    _allScheduled.push_back(notification);
    _scheduled.push_back({_nextId, notification});
    return _nextId++;
}

void RecordingLocalNotifications::CancelAll() {
    _calls.push_back("CancelAll()");
    // _nextId is not reset, so ids are not reused: after ids 1 and 2 and a cancel, the next one is
    // 3.
    _scheduled.clear();
}

std::vector<ScheduledNotification> RecordingLocalNotifications::Scheduled() const {
    std::vector<ScheduledNotification> sorted = _scheduled;
    // Stable: equal fire times keep the order they were scheduled in, as the stored service does.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ScheduledNotification& a, const ScheduledNotification& b) {
                         return a.Notification.FireTime < b.Notification.FireTime;
                     });
    return sorted;
}

std::vector<NotificationChannel> RecordingLocalNotifications::Channels() const {
    std::vector<NotificationChannel> sorted = _channels;
    std::sort(sorted.begin(), sorted.end(),
              [](const NotificationChannel& a, const NotificationChannel& b) { return a.Id < b.Id; });
    return sorted;
}

}  // namespace Kits
