// One notification the game asks to be shown later, while it is out of focus.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/date_time.h"

namespace Kits {

struct LocalNotification {
    // The channel the game registers at start-up and sends both of its call-backs on.
    static constexpr std::string_view kDefaultChannel = "default";

    std::string Channel{kDefaultChannel};
    std::string Title;
    std::string Text;
    // A local wall-clock time (DateTimeKind::Local): the player's clock face, not UTC.
    Engine::DateTime FireTime{0, Engine::DateTimeKind::Local};
    // Names of icon resources shipped with the application.
    std::string SmallIcon;
    std::string LargeIcon;
    // Dismissed when the player taps it.
    bool AutoCancel = true;

    bool operator==(const LocalNotification& other) const {
        return Channel == other.Channel && Title == other.Title && Text == other.Text &&
               FireTime == other.FireTime && FireTime.Kind() == other.FireTime.Kind() &&
               SmallIcon == other.SmallIcon && LargeIcon == other.LargeIcon && AutoCancel == other.AutoCancel;
    }
};

// Throws std::invalid_argument when the fire time is not a local time: a UTC instant handed over by
// mistake would fire hours early or late, depending on where the player lives.
void RequireLocalFireTime(const LocalNotification& notification);

}  // namespace Kits
