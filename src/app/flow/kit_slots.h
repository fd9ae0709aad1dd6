// The process-wide slots of the outside kits that game components reach: the local-notification
// service and the social network's kit. The composition root (the headless runner, the window, a test)
// installs them before the game scenes load and keeps ownership; nullptr empties a slot again.
#pragma once

namespace Kits {
class ILocalNotifications;
class ISocialKit;
}  // namespace Kits

namespace Game {

// The installed service. Asking while none is installed is a programming error (std::logic_error):
// a silent stand-in would drop the player's call-backs without anyone noticing.
Kits::ILocalNotifications& ActiveLocalNotifications();
void SetActiveLocalNotifications(Kits::ILocalNotifications* notifications);

// The installed kit, or else a LoggingSocialKit kept for the whole process.
Kits::ISocialKit& ActiveSocialKit();
void SetActiveSocialKit(Kits::ISocialKit* kit);

}  // namespace Game
