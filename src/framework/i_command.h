// A command: carries out one kind of input against a context. Commands keep no state between calls;
// the processor creates each once, when it is added.
#pragma once

#include <memory>

#include "framework/i_command_input_data.h"
#include "framework/i_command_output_data.h"

namespace Corvane::Common {

template <typename TContext>
class ICommand {
public:
    virtual ~ICommand() = default;
    // inputData is of the type the command was added for. Null when the command produced no output.
    virtual std::unique_ptr<ICommandOutputData> Execute(TContext& context,
                                                        const ICommandInputData& inputData) = 0;
};

}  // namespace Corvane::Common
