// The showcase's own mode: `--showcase` shows the showcase in a window with its sound.
#pragma once

#include <optional>
#include <ostream>

namespace Game::Showcase {

// Until the window is closed, or for `seconds`.
int RunShowcaseWindow(std::optional<double> seconds, std::ostream& out, std::ostream& err);

}  // namespace Game::Showcase
