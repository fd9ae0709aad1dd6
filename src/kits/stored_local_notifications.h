// The desktop stand-in of the local-notification service: scheduled notifications and channels are
// kept in two tables of the preference store's SQLite file, so they outlive the game being closed and
// `dozeline notifications` can list them. Fire times are stored as the ticks of their local time.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/prefs/sqlite_database.h"
#include "kits/i_local_notifications.h"

namespace Engine {
class DateTime;
class PlayerPrefs;
}  // namespace Engine

namespace Kits {

class DesktopNotifier;

// Main thread only, like the store whose connection it shares.
class StoredLocalNotifications final : public ILocalNotifications {
public:
    // `store` must outlive this object. `notifier` is only used by ShowDue; without one (the default)
    // nothing is ever shown on the desktop. Tables of another shape are replaced, with a warning:
    // what they held was a schedule, never the player's progress.
    explicit StoredLocalNotifications(Engine::PlayerPrefs& store, const DesktopNotifier* notifier = nullptr);

    void RegisterChannel(std::string_view id, std::string_view name, std::string_view description,
                         NotificationImportance importance) override;
    // Written at once in a transaction of its own: scheduling happens as the game loses focus, and the
    // system may end the process right after. A channel not registered is kept, with a warning.
    std::optional<std::int64_t> Schedule(const LocalNotification& notification) override;
    void CancelAll() override;

    // Rows edited outside the game that cannot be read back are skipped with a warning.
    std::vector<ScheduledNotification> Scheduled() const override;
    std::vector<NotificationChannel> Channels() const override;

    // Shows every notification due at `now` (a local time, std::invalid_argument otherwise) with the
    // notifier and takes each one shown out of the schedule; one the notifier failed to show stays for
    // the next call. Returns how many were shown; 0 without a notifier.
    int ShowDue(Engine::DateTime now);

    // False when the tables could not be made (logged); every call then does nothing.
    bool IsReady() const { return _db.IsOpen(); }

private:
    bool EnsureTables();
    bool DeleteIds(const std::vector<std::int64_t>& ids);

    // The store's connection; empty when the tables are unusable.
    Engine::SqlConnection _db;
    const DesktopNotifier* _notifier = nullptr;
};

}  // namespace Kits
