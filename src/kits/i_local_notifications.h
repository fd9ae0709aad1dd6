// The platform's local-notification service as the game calls it: register a channel, schedule
// notifications to call the player back, cancel them all when the player returns.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "kits/local_notification.h"
#include "kits/notification_channel.h"
#include "kits/notification_importance.h"
#include "kits/scheduled_notification.h"

namespace Kits {

class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;

    // Registering an id again replaces its name, description and importance.
    virtual void RegisterChannel(std::string_view id, std::string_view name, std::string_view description,
                                 NotificationImportance importance) = 0;
    // The id of the scheduled notification; nothing when it could not be kept (logged). Throws
    // std::invalid_argument when the fire time is not local (RequireLocalFireTime).
    virtual std::optional<std::int64_t> Schedule(const LocalNotification& notification) = 0;
    // Removes every notification not shown yet; channels stay registered.
    virtual void CancelAll() = 0;

    // What is waiting to be shown, earliest fire time first (ties in the order they were scheduled).
    virtual std::vector<ScheduledNotification> Scheduled() const = 0;
    // Registered channels by id.
    virtual std::vector<NotificationChannel> Channels() const = 0;
};

}  // namespace Kits
