// A test double of the local-notification service: keeps channels and schedule in memory and records
// every call in order, so a test can check what the game asked for and when.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kits/i_local_notifications.h"

namespace Kits {

class RecordingLocalNotifications final : public ILocalNotifications {
public:
    void RegisterChannel(std::string_view id, std::string_view name, std::string_view description,
                         NotificationImportance importance) override;
    // Checks the fire time as the real service does; ids count up from 1.
    std::optional<std::int64_t> Schedule(const LocalNotification& notification) override;
    void CancelAll() override;

    std::vector<ScheduledNotification> Scheduled() const override;
    std::vector<NotificationChannel> Channels() const override;

    // Every call in order: "RegisterChannel(<id>)", "Schedule(<title>)", "CancelAll()".
    const std::vector<std::string>& Calls() const { return _calls; }
    // Everything ever scheduled, cancelled or not, in call order.
    const std::vector<LocalNotification>& AllScheduled() const { return _allScheduled; }
    void ClearCalls() { _calls.clear(); }

private:
    std::vector<std::string> _calls;
    std::vector<NotificationChannel> _channels;
    std::vector<ScheduledNotification> _scheduled;
    std::vector<LocalNotification> _allScheduled;
    std::int64_t _nextId = 1;
};

}  // namespace Kits
