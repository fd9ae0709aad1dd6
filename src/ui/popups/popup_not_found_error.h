// Raised when a popup kind is asked for that the popup parent has never heard of, neither as an
// instance nor as a template. It is a fault of the scene's set-up, not of the player.
#pragma once

#include <stdexcept>
#include <string>

namespace Corvane::PopupController {

class PopupNotFoundError : public std::logic_error {
public:
    explicit PopupNotFoundError(const std::string& typeName)
        : std::logic_error("No popup of type " + typeName +
                           " has ever been added, neither as an instance nor as a template") {}
};

}  // namespace Corvane::PopupController
