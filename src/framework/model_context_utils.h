// Runs one command while listening for its confirmation event on the context's bus.
#pragma once

#include "framework/event_aggregator.h"
#include "framework/i_command_input_data.h"

namespace Corvane::Common {

// A context that commands run in: its own bus and its command processor, both by reference.
template <typename TContext>
concept CommandContext = requires(TContext& context, const ICommandInputData& inputData) {
    { context.EventAggregator() } -> std::same_as<EventAggregator&>;
    context.CommandProcessor().Process(inputData, false);
};

class ModelContextUtils {
public:
    // onConfirmEvent hears T only while the command runs, that is when the command triggers T
    // synchronously. It is unregistered again also when the command fails.
    template <EventType T, CommandContext TContext>
    static void ProcessCommand(TContext& context, const ICommandInputData& inputData,
                               const EventHandler<T>& onConfirmEvent) {
        EventAggregator& eventAggregator = context.EventAggregator();
        eventAggregator.Register<T>(onConfirmEvent, HandlerPriority::Normal, false);
        struct Unregistration {
            EventAggregator& bus;
            const EventHandler<T>& handler;
            ~Unregistration() { bus.Unregister<T>(handler); }
        } unregistration{eventAggregator, onConfirmEvent};
        context.CommandProcessor().Process(inputData, false);
    }
};

}  // namespace Corvane::Common
