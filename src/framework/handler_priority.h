// The order in which a trigger visits handlers: lower values first.
#pragma once

#include <cstdint>

namespace Corvane::Common {

enum class HandlerPriority : std::int32_t { High = 0, Normal = 1 };

// One handler list per priority; the values above index them directly, so no sorting is needed.
inline constexpr int kHandlerPriorityCount = 2;

}  // namespace Corvane::Common
