/*
 * Holds two process-wide pointers to kits owned elsewhere, with a getter and setter for each. An
 * empty notification slot makes its getter throw, while an empty social slot falls back to a
 * built-in kit.
 */
#include "app/flow/kit_slots.h"

#include <stdexcept>

#include "kits/i_local_notifications.h"
#include "kits/logging_social_kit.h"

namespace Game {
namespace {

// Main thread only, like every component that reads them.
Kits::ILocalNotifications* installedNotifications = nullptr;
Kits::ISocialKit* installedSocialKit = nullptr;

}  // namespace

Kits::ILocalNotifications& ActiveLocalNotifications() {
    if (installedNotifications == nullptr) {
        throw std::logic_error("No local-notification service is installed (SetActiveLocalNotifications)");
    }
    return *installedNotifications;
}

void SetActiveLocalNotifications(Kits::ILocalNotifications* notifications) {
    installedNotifications = notifications;
}

Kits::ISocialKit& ActiveSocialKit() {
    // Constructed on the first call, even when another kit is installed, and kept afterwards, so
    // references handed out stay valid.
    static Kits::LoggingSocialKit logging;
    return installedSocialKit != nullptr ? *installedSocialKit : logging;
}

void SetActiveSocialKit(Kits::ISocialKit* kit) {
    installedSocialKit = kit;
}

}  // namespace Game
