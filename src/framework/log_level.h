// How much a log writer lets through: each level adds the kinds of the one below it.
#pragma once

#include <cstdint>

namespace Corvane::Libraries::Logging {

enum class LogLevel : std::int32_t { None = 0, Fatal = 1, Error = 2, Warning = 3, Debug = 4 };

}  // namespace Corvane::Libraries::Logging
