// Runs commands: the run-time type of an input record picks the command registered for it, which
// carries it out against the context; an injected network processor gets the input and the output.
// CommandProcessor<> is the base a context exposes; CommandProcessor<Context> does the work.
#pragma once

#include <concepts>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "framework/i_command.h"
#include "framework/i_command_input_data.h"
#include "framework/i_network_command_processor.h"
#include "framework/log.h"
#include "framework/type_name.h"

namespace Corvane::Common {

template <typename TContext = void>
class CommandProcessor;

template <>
class CommandProcessor<void> {
public:
    CommandProcessor() = default;
    virtual ~CommandProcessor() = default;
    CommandProcessor(const CommandProcessor&) = delete;
    CommandProcessor& operator=(const CommandProcessor&) = delete;

    // Replaces any earlier one; null removes it. Not owned.
    void InjectNetworkProcessor(INetworkCommandProcessor* networkCommandProcessor) {
        _networkCommandProcessor = networkCommandProcessor;
    }

    // Runs the command of the input's type. An input with no command is logged and ignored; a
    // failure raised by the command reaches the caller.
    virtual void Process(const ICommandInputData& inputData, bool sendAsap) = 0;

protected:
    INetworkCommandProcessor* _networkCommandProcessor = nullptr;
};

template <typename TContext>
class CommandProcessor : public CommandProcessor<void> {
public:
    // The context outlives the processor (it owns it).
    explicit CommandProcessor(TContext& context) : _context(&context) {}

    // Registers a new C for inputs of type D, replacing the command registered for D before.
    template <typename D, typename C>
    void AddCommand() {
        static_assert(std::derived_from<D, ICommandInputData>, "AddCommand<D, C>: D must be an input record");
        static_assert(std::derived_from<C, ICommand<TContext>> && std::default_initializable<C>,
                      "AddCommand<D, C>: C must be a default-constructible command of this context");
        _commandMap.insert_or_assign(std::type_index(typeid(D)), std::make_unique<C>());
    }

    void Process(const ICommandInputData& inputData, bool sendAsap) override {
        const std::type_index inputType = typeid(inputData);
        const auto found = _commandMap.find(inputType);
        if (found == _commandMap.end()) {
            Log::Warning("Unknown command: " + TypeName(inputType));
            return;
        }
        std::unique_ptr<ICommandOutputData> output = found->second->Execute(*_context, inputData);
        if (_networkCommandProcessor == nullptr) {
            return;
        }
        if (output == nullptr) {
            Log::Debug("Execute command failed : " + TypeName(inputType));
            return;
        }
        _networkCommandProcessor->Process(inputData, std::move(output), sendAsap);
    }

private:
    TContext* _context;  // not owned
    std::unordered_map<std::type_index, std::unique_ptr<ICommand<TContext>>> _commandMap;
};

}  // namespace Corvane::Common
