/*
 * Rejects a notification by the kind its fire time carries, not by its value, so a local time
 * already past is accepted.
 */
#include "kits/local_notification.h"

#include <stdexcept>

namespace Kits {

void RequireLocalFireTime(const LocalNotification& notification) {
    if (notification.FireTime.Kind() != Engine::DateTimeKind::Local) {
        throw std::invalid_argument("LocalNotification '" + notification.Title + "': the fire time " +
                                    notification.FireTime.ToIso8601() + " is not a local time");
    }
}

}  // namespace Kits
