/*
 * Lists the notifications kept in the player's preference file, one tab-separated line each, after
 * showing the due ones if asked. The path is settled first, then the store and the notifications
 * in it are opened, and a failure of either ends with code 1. The lines come in the order
 * Scheduled() returns them; nothing is sorted here.
 */
#include "app/commands/notifications_command.h"

#include <fmt/format.h>

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/core/clock.h"
#include "engine/core/printable_text.h"
#include "engine/prefs/player_prefs.h"
#include "kits/desktop_notifier.h"
#include "kits/stored_local_notifications.h"

namespace Kits {
namespace {

constexpr const char* kUsage = "usage: dozeline notifications [--data-dir DIR] [--show-due]\n";

// A title is the game's own text, but the file can be edited: an escape sequence must not reach the
// terminal, and a tab or line break must not break the line into false fields.
std::string Printable(std::string_view text) {
    return Engine::PrintableText(text);
}

}  // namespace

// Supplies the system clock; the overload below does the work with whichever clock it is given.
int RunNotificationsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const Engine::SystemClock clock;
    return RunNotificationsCommand(args, out, err, clock);
}

int RunNotificationsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                            const Engine::IClock& clock) {
    std::optional<std::filesystem::path> folder;
    bool showDue = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A second "--data-dir", or one without a value, fails this test and ends in the usage
        // text, as does a repeated "--show-due".
        if (args[i] == "--data-dir" && i + 1 < args.size() && !folder) {
            folder = args[++i];
        } else if (args[i] == "--show-due" && !showDue) {
            showDue = true;
        } else {
            err << kUsage;
            return 2;
        }
    }
    const std::filesystem::path file =
        folder ? *folder / Engine::PlayerPrefs::kFileName : Engine::PlayerPrefs::DefaultPath();

    std::error_code error;
    // The error_code form returns false instead of throwing when the path cannot be examined. No
    // file means an empty list, which is a success.
    if (!std::filesystem::exists(file, error)) {
        out << "No notifications scheduled.\n";
        return 0;
    }
    Engine::PlayerPrefs store(file);
    if (!store.IsPersistent()) {
        err << "Cannot read the preference store " << file.string() << ".\n";
        return 1;
    }
    const DesktopNotifier notifier;
    // The notifier is handed over only for "--show-due"; a plain listing passes null. It is
    // declared before its user, so the pointer stays valid for the user's whole life.
    StoredLocalNotifications notifications(store, showDue ? &notifier : nullptr);
    if (!notifications.IsReady()) {
        err << "Cannot read the scheduled notifications in " << file.string() << ".\n";
        return 1;
    }
    if (showDue) {
        // Runs before Scheduled() is called, so the list below is read after the due ones were
        // shown.
        const int shown = notifications.ShowDue(clock.LocalNow());
        out << "Shown " << shown << (shown == 1 ? " notification" : " notifications") << " due now.\n";
    }
    const std::vector<ScheduledNotification> scheduled = notifications.Scheduled();
    if (scheduled.empty()) {
        out << "No notifications scheduled.\n";
        return 0;
    }
    for (const ScheduledNotification& row : scheduled) {
        out << row.Notification.FireTime.ToIso8601() << '\t' << Printable(row.Notification.Channel) << '\t'
            << Printable(row.Notification.Title) << '\t' << Printable(row.Notification.Text) << '\n';
    }
    return 0;
}

}  // namespace Kits
