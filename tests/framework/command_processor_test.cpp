/*
 * Checks how a command processor picks a command by its input's run-time type, runs it against a
 * context and hands the result to a network processor. The fixture registers three small commands
 * on a ledger, and the tests then feed inputs through Process or ProcessCommand. Effects are read
 * from the ledger's balance, the recorded network calls, the captured log and the number of
 * handlers left on the ledger's bus. A command has to be registered before its input is processed,
 * otherwise the input counts as unknown.
 */
#include "framework/command_processor.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/captured_log.h"
#include "framework/event_aggregator.h"
#include "framework/model_context_utils.h"
#include "framework/type_name.h"

namespace cc = Corvane::Common;

namespace {

struct Confirmed : cc::IEvent {
    int amount = 0;
};

// The context the commands of these tests run against.
class Ledger {
public:
    // Binds the processor to this ledger: Process takes no context argument, yet the commands it
    // runs receive a Ledger&.
    Ledger() : _processor(*this) {}
    cc::EventAggregator& EventAggregator() { return _bus; }
    cc::CommandProcessor<Ledger>& CommandProcessor() { return _processor; }

    int balance = 0;

private:
    cc::EventAggregator _bus;
    cc::CommandProcessor<Ledger> _processor;
};

struct Deposit : cc::ICommandInputData {
    explicit Deposit(int value) : amount(value) {}
    std::string GetCommandName() const override { return "deposit"; }
    int amount;
};
// SetUp registers no command for this type, which makes it the unknown input of these tests.
struct Withdraw : cc::ICommandInputData {
    std::string GetCommandName() const override { return "withdraw"; }
};
struct Audit : cc::ICommandInputData {
    std::string GetCommandName() const override { return "audit"; }
};
struct Explode : cc::ICommandInputData {
    std::string GetCommandName() const override { return "explode"; }
};

class NamedLog : public cc::IEventLog {
public:
    explicit NamedLog(std::string name) : _name(std::move(name)) {}
    std::string EventName() const override { return _name; }

private:
    std::string _name;
};

class Output : public cc::ICommandOutputData {
public:
    // Puts one event into the list because RecordingNetwork reads Events().at(0), which throws
    // std::out_of_range on an empty list.
    explicit Output(const std::string& name) { _events.push_back(std::make_shared<NamedLog>(name)); }
    const cc::EventLogList& Events() const override { return _events; }

private:
    cc::EventLogList _events;
};

// Adds the amount and confirms on the ledger's bus while it runs.
class DepositCommand : public cc::ICommand<Ledger> {
public:
    std::unique_ptr<cc::ICommandOutputData> Execute(Ledger& ledger,
                                                    const cc::ICommandInputData& input) override {
        // The static_cast checks nothing at run time. It holds because this command is registered
        // under Deposit, so a different pairing in AddCommand would make it undefined behaviour.
        const auto& deposit = static_cast<const Deposit&>(input);
        ledger.balance += deposit.amount;
        Confirmed confirmed;
        confirmed.amount = deposit.amount;
        // Handlers run inside this call, before Execute returns, so a handler that is registered
        // just for the length of the command still hears it.
        ledger.EventAggregator().Trigger(confirmed);
        return std::make_unique<Output>("deposited");
    }
};

// Doubles the amount so that the balance tells which command ran: Deposit(5) gives 10 here, 5 with
// DepositCommand, and 15 if both had run.
class DoubleDepositCommand : public cc::ICommand<Ledger> {
public:
    std::unique_ptr<cc::ICommandOutputData> Execute(Ledger& ledger,
                                                    const cc::ICommandInputData& input) override {
        ledger.balance += 2 * static_cast<const Deposit&>(input).amount;
        return std::make_unique<Output>("deposited twice");
    }
};

// Carries out nothing it could report.
class AuditCommand : public cc::ICommand<Ledger> {
public:
    std::unique_ptr<cc::ICommandOutputData> Execute(Ledger&, const cc::ICommandInputData&) override {
        // A null pointer is how a command reports that it has no output, so whoever receives the
        // result has to test it before use.
        return nullptr;
    }
};

class ExplodeCommand : public cc::ICommand<Ledger> {
public:
    std::unique_ptr<cc::ICommandOutputData> Execute(Ledger&, const cc::ICommandInputData&) override {
        throw std::runtime_error("command failed");
    }
};

class RecordingNetwork : public cc::INetworkCommandProcessor {
public:
    struct Sent {
        std::string command;
        std::string firstEvent;
        bool sendAsap;
    };
    void Process(const cc::ICommandInputData& input, std::unique_ptr<cc::ICommandOutputData> output,
                 bool sendAsap) override {
        // Takes copies of the texts because the output belongs to this call and is destroyed when
        // it ends. The output must be non-null and hold at least one event.
        sent.push_back({input.GetCommandName(), output->Events().at(0)->EventName(), sendAsap});
    }
    std::vector<Sent> sent;
};

// Filters by level, so a test can expect an exact list without being disturbed by messages of
// other levels. Lines() returns a temporary, which the range-for keeps alive for the whole loop.
std::vector<std::string> Texts(const CapturedLog& log, Engine::LogType type) {
    std::vector<std::string> texts;
    for (const CapturedLog::Line& line : log.Lines()) {
        if (line.Type == type) {
            texts.push_back(line.Text);
        }
    }
    return texts;
}

class CommandProcessor : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so a replaced command or a changed balance
    // does not carry over into the next one.
    void SetUp() override {
        ledger.CommandProcessor().AddCommand<Deposit, DepositCommand>();
        ledger.CommandProcessor().AddCommand<Audit, AuditCommand>();
        ledger.CommandProcessor().AddCommand<Explode, ExplodeCommand>();
    }

    Ledger ledger;
    RecordingNetwork network;
};

// ProcessCommand runs through the same ledger and commands.
class ModelContextUtils : public CommandProcessor {};

}  // namespace

TEST_F(CommandProcessor, RunsTheCommandRegisteredForTheInputsRunTimeType) {
    const Deposit deposit(5);
    // The static type is now the interface, so the processor can find DepositCommand only through
    // the dynamic type of the object.
    const cc::ICommandInputData& input = deposit;
    ledger.CommandProcessor().Process(input, false);
    EXPECT_EQ(ledger.balance, 5);
}

TEST_F(CommandProcessor, InputWithoutACommandIsLoggedAndChangesNothing) {
    // With a network processor in place, an empty sent list shows that the unknown input was not
    // forwarded, rather than that there was nowhere to send it.
    ledger.CommandProcessor().InjectNetworkProcessor(&network);
    CapturedLog log;
    ledger.CommandProcessor().Process(Withdraw{}, true);
    EXPECT_EQ(Texts(log, Engine::LogType::Warning),
              (std::vector<std::string>{"Unknown command: " + cc::TypeName(typeid(Withdraw))}));
    EXPECT_EQ(ledger.balance, 0);
    EXPECT_TRUE(network.sent.empty());
}

TEST_F(CommandProcessor, AddingACommandAgainReplacesTheEarlierOne) {
    ledger.CommandProcessor().AddCommand<Deposit, DoubleDepositCommand>();
    ledger.CommandProcessor().Process(Deposit(5), false);
    EXPECT_EQ(ledger.balance, 10);
}

namespace {

struct ForwardCase {
    const char* name;
    bool networkInjected;
    bool commandReportsOutput;
    std::size_t expectedSent;
    std::vector<std::string> expectedDebug;
};

}  // namespace

TEST_F(CommandProcessor, ForwardsOutputToTheNetworkProcessorWhenThereIsBoth) {
    // This message has level Log, not Warning, and names the input's type. It is expected just
    // where a network processor is set and the command returns null; without a network processor
    // the missing output goes unmentioned.
    const std::string failed = "Execute command failed : " + cc::TypeName(typeid(Audit));
    const std::vector<ForwardCase> cases = {
        {"network and output: forwarded", true, true, 1, {}},
        {"network, no output: logged, not forwarded", true, false, 0, {failed}},
        {"no network, output: dropped quietly", false, true, 0, {}},
        {"no network, no output: nothing", false, false, 0, {}},
    };
    for (const ForwardCase& test : cases) {
        SCOPED_TRACE(test.name);
        RecordingNetwork recorder;
        // The recorder lives for one round, so each round injects again before it processes
        // anything. The last two cases inject null, which leaves the ledger without a pointer to a
        // destroyed recorder.
        ledger.CommandProcessor().InjectNetworkProcessor(test.networkInjected ? &recorder : nullptr);
        CapturedLog log;
        if (test.commandReportsOutput) {
            ledger.CommandProcessor().Process(Deposit(1), true);
        } else {
            ledger.CommandProcessor().Process(Audit{}, true);
        }
        EXPECT_EQ(Texts(log, Engine::LogType::Log), test.expectedDebug);
        // An ASSERT, because reading sent[0] below would be out of range if the count were wrong.
        ASSERT_EQ(recorder.sent.size(), test.expectedSent);
        if (test.expectedSent == 1) {
            EXPECT_EQ(recorder.sent[0].command, "deposit");
            EXPECT_EQ(recorder.sent[0].firstEvent, "deposited");
            EXPECT_TRUE(recorder.sent[0].sendAsap);
        }
    }
}

TEST_F(CommandProcessor, CommandFailureReachesTheCaller) {
    ledger.CommandProcessor().InjectNetworkProcessor(&network);
    // The exception from Execute passes through Process unchanged, and as no output exists by
    // then, nothing may reach the network processor.
    EXPECT_THROW(ledger.CommandProcessor().Process(Explode{}, false), std::runtime_error);
    EXPECT_TRUE(network.sent.empty());
}

TEST_F(ModelContextUtils, ConfirmationDuringTheCommandReachesTheHandler) {
    std::vector<int> confirmed;
    // The address of the vector serves as the handler's key. Two lambdas cannot be compared, so
    // the key is what lets the handler be found again for removal.
    const cc::EventHandler<Confirmed> onConfirm(
        &confirmed, [&](const Confirmed& evt) { confirmed.push_back(evt.amount); });
    // Deposit(7) reaches DepositCommand, which triggers Confirmed with amount 7 while the handler
    // is registered, so the vector ends as {7} and the bus is back at no handlers.
    cc::ModelContextUtils::ProcessCommand(ledger, Deposit(7), onConfirm);
    EXPECT_EQ(confirmed, (std::vector<int>{7}));
    EXPECT_EQ(ledger.EventAggregator().GetNumberOfHandlers(), 0);

    ledger.EventAggregator().Trigger(Confirmed{});  // heard only while the command ran
    EXPECT_EQ(confirmed.size(), 1u);
}

namespace {

struct UnregisterCase {
    const char* name;
    // A function pointer instead of a ready input keeps the struct copyable, which the initializer
    // list of the vector needs and a unique_ptr member would prevent. The lambdas spell out their
    // return type because it must match this pointer type exactly.
    std::unique_ptr<cc::ICommandInputData> (*input)();
    bool fails;
};

}  // namespace

TEST_F(ModelContextUtils, HandlerIsRemovedWhateverTheCommandDid) {
    // An unknown command logs a warning, which this keeps off the console. Its lines are not
    // examined.
    CapturedLog quiet;
    const std::vector<UnregisterCase> cases = {
        {"unknown command",
         []() -> std::unique_ptr<cc::ICommandInputData> { return std::make_unique<Withdraw>(); }, false},
        {"command without output",
         []() -> std::unique_ptr<cc::ICommandInputData> { return std::make_unique<Audit>(); }, false},
        {"failing command",
         []() -> std::unique_ptr<cc::ICommandInputData> { return std::make_unique<Explode>(); }, true},
    };
    for (const UnregisterCase& test : cases) {
        SCOPED_TRACE(test.name);
        int heard = 0;
        const cc::EventHandler<Confirmed> onConfirm(&heard, [&](const Confirmed&) { ++heard; });
        const auto input = test.input();
        if (test.fails) {
            EXPECT_THROW(cc::ModelContextUtils::ProcessCommand(ledger, *input, onConfirm),
                         std::runtime_error);
        } else {
            cc::ModelContextUtils::ProcessCommand(ledger, *input, onConfirm);
        }
        // The count must be back at zero in the throwing case too, so removal cannot depend on
        // ProcessCommand returning normally. The trigger that follows confirms it from the
        // handler's side.
        EXPECT_EQ(ledger.EventAggregator().GetNumberOfHandlers(), 0);
        ledger.EventAggregator().Trigger(Confirmed{});
        EXPECT_EQ(heard, 0);
    }
}
