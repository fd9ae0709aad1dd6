// Forwards executed commands to a server.
#pragma once

#include <memory>

#include "framework/i_command_input_data.h"
#include "framework/i_command_output_data.h"

namespace Corvane::Common {

class INetworkCommandProcessor {
public:
    virtual ~INetworkCommandProcessor() = default;
    // The input is lent for the call only; the output is handed over, so a processor that batches
    // (sendAsap false) can keep it.
    virtual void Process(const ICommandInputData& inputData, std::unique_ptr<ICommandOutputData> outputData,
                         bool sendAsap) = 0;
};

}  // namespace Corvane::Common
