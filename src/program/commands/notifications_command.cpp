#include "program/commands/notifications_command.h"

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
#include "program/commands/command_line.h"
#include "program/commands/data_folder.h"

namespace Game::Commands {
namespace {

// A title is the game's own text, but the file can be edited: an escape sequence must not reach the
// terminal, and a tab or line break must not break the line into false fields.
std::string Printable(std::string_view text) {
    return Engine::PrintableText(text);
}

}  // namespace

int RunNotifications(const NotificationsOptions& options, std::ostream& out, std::ostream& err,
                     const Engine::IClock& clock) {
    const bool showDue = options.ShowDue;
    const std::filesystem::path folder = DataFolderOf(options.DataDir);
    const std::filesystem::path file = folder / Engine::PlayerPrefs::kFileName;

    std::error_code error;
    // A folder named on the command line that is not there is a mistyped name, not a game that scheduled
    // nothing. (The default folder is missing until the game first runs.)
    if (!options.DataDir.empty() && !std::filesystem::is_directory(folder, error)) {
        err << "The data folder " << folder.string()
            << (std::filesystem::exists(folder, error) ? " is not a folder" : " does not exist") << ".\n";
        return 1;
    }
    if (!std::filesystem::exists(file, error)) {
        out << "No notifications scheduled.\n";
        return 0;
    }
    Engine::PlayerPrefs store(file);
    if (!store.IsPersistent() && !store.IsReadOnly()) {
        err << "Cannot read the preference store " << file.string() << ".\n";
        return 1;
    }
    const Kits::DesktopNotifier notifier;
    Kits::StoredLocalNotifications notifications(store, showDue ? &notifier : nullptr);
    if (!notifications.IsReady()) {
        err << "Cannot read the scheduled notifications in " << file.string() << ".\n";
        return 1;
    }
    if (showDue) {
        const int shown = notifications.ShowDue(clock.LocalNow());
        out << "Shown " << shown << (shown == 1 ? " notification" : " notifications") << " due now.\n";
    }
    const std::vector<Kits::ScheduledNotification> scheduled = notifications.Scheduled();
    if (scheduled.empty()) {
        out << "No notifications scheduled.\n";
        return 0;
    }
    for (const Kits::ScheduledNotification& row : scheduled) {
        out << row.Notification.FireTime.ToIso8601() << '\t' << Printable(row.Notification.Channel) << '\t'
            << Printable(row.Notification.Title) << '\t' << Printable(row.Notification.Text) << '\n';
    }
    return 0;
}

int RunNotificationsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const Engine::SystemClock clock;
    return RunNotificationsCommand(args, out, err, clock);
}

int RunNotificationsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                            const Engine::IClock& clock) {
    NotificationsOptions options;
    ModeLine line("notifications", "Lists the notifications the game scheduled when it lost focus, earliest first.");
    Options::DataDir(line.App(), options.DataDir);
    Options::ShowDue(line.App(), options.ShowDue);
    if (const std::optional<int> exit = line.Parse(args, out, err)) {
        return *exit;
    }
    return RunNotifications(options, out, err, clock);
}

}  // namespace Game::Commands
