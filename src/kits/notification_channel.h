// A channel the player can silence as a whole; every notification is sent on one.
#pragma once

#include <string>

#include "kits/notification_importance.h"

namespace Kits {

struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    NotificationImportance Importance = NotificationImportance::Default;

    bool operator==(const NotificationChannel&) const = default;
};

}  // namespace Kits
