// How insistently a channel's notifications interrupt the player, from silent to heads-up.
#pragma once

#include <cstdint>

namespace Kits {

// The numbers are what the platform's service takes and what the channel table stores.
enum class NotificationImportance : std::int32_t { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };

}  // namespace Kits
