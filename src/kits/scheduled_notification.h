// A notification waiting to be shown, with the id the service gave it when it was scheduled.
#pragma once

#include <cstdint>

#include "kits/local_notification.h"

namespace Kits {

struct ScheduledNotification {
    std::int64_t Id = 0;
    LocalNotification Notification;
};

}  // namespace Kits
