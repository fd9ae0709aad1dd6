// What a command is asked to do. The record's own type selects the command that carries it out.
#pragma once

#include <string>

namespace Corvane::Common {

class ICommandInputData {
public:
    virtual ~ICommandInputData() = default;
    virtual std::string GetCommandName() const = 0;
};

}  // namespace Corvane::Common
