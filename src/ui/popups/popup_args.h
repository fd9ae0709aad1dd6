// What a caller hands to a popup when it opens it. The base classes ignore it; game popups take their
// real arguments through their own Init instead.
#pragma once

#include <any>
#include <vector>

namespace Corvane::PopupController {

using PopupArgs = std::vector<std::any>;

}  // namespace Corvane::PopupController
