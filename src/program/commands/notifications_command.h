// `dozeline notifications [--data-dir DIR] [--show-due]`: lists the notifications the game has scheduled
// to call the player back, earliest first. Run it after leaving the game to see what would be shown;
// --show-due first shows those already due with the desktop's notifier and takes them off the list.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Engine {
class IClock;
}

namespace Game::Commands {

struct NotificationsOptions {
    // The store's folder; empty: the player's data folder.
    std::string DataDir;
    bool ShowDue = false;
};

// Reads DATA_DIR/prefs.sqlite, or the store in the player's data folder. One line per notification, fields separated by tabs: the fire time as local
// ISO text, the channel, the title, the text (control characters written as escapes); or
// "No notifications scheduled.". --show-due starts with "Shown N notifications due now." (the time is
// `clock`'s local time; notify-send from PATH shows them). A store that does not exist yet is not
// created. Returns 0 when listed, 1 when the store cannot be read.
int RunNotifications(const NotificationsOptions& options, std::ostream& out, std::ostream& err,
                     const Engine::IClock& clock);

// args: what follows "notifications" on the command line. As above, on `clock`; 2 for bad arguments.
int RunNotificationsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                            const Engine::IClock& clock);
// The same on the system clock.
int RunNotificationsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Game::Commands
