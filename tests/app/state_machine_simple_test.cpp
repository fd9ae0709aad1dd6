/*
 * Checks that the state machine gives states ids in mapping order, runs exit, change listeners and
 * enter in that order, and treats a state as an object together with its enter method. Flow's
 * methods and the fixture's listener write into one trace, so a single comparison proves both
 * which calls ran and how they interleave. Tests switch, often clear the trace, and then compare
 * just the step they are about. ErrorCapture collects logged errors for the test of unmapped
 * states.
 */
#include "app/utils/state_machine_simple.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/logger.h"

using Utils::StateMachineSimple;

namespace {

// Records every call of its states in order. A has all three operations, B only an enter, Nested switches
// to B from inside its enter.
class Flow {
public:
    explicit Flow(StateMachineSimple& machine) : _machine(machine) {}

    void EnterA() { trace.push_back("enter A"); }
    // The time goes into the entry as text, so an update with 0.25f reads "update A 0.250000", and
    // the expected entry has to be built with to_string as well.
    void UpdateA(float deltaTime) { trace.push_back("update A " + std::to_string(deltaTime)); }
    void ExitA() { trace.push_back("exit A"); }
    void EnterB() { trace.push_back("enter B"); }
    void EnterNested() {
        trace.push_back("enter Nested begins");
        // The inner switch runs between the two entries, so the trace shows whether it finishes
        // before this enter goes on.
        _machine.SwitchToState(this, &Flow::EnterB);
        trace.push_back("enter Nested ends");
    }
    void ExitNested() { trace.push_back("exit Nested"); }
    void Unmapped() {}

    std::vector<std::string> trace;

private:
    StateMachineSimple& _machine;
};

// Maps A, B and Nested (ids 0, 1, 2) and writes state changes into the same trace.
class StateMachineSimpleTest : public ::testing::Test {
protected:
    StateMachineSimpleTest() : flow(machine) {
        machine.MapState(&flow, &Flow::EnterA, &Flow::UpdateA, &Flow::ExitA);
        machine.MapState(&flow, &Flow::EnterB);
        // Nested has no update; the nullptr holds that place so that an exit can be given.
        machine.MapState(&flow, &Flow::EnterNested, nullptr, &Flow::ExitNested);
        machine.AddOnStateChanged([this](int id) { flow.trace.push_back("changed " + std::to_string(id)); });
    }

    // flow keeps a reference to machine, so machine is declared first: members are built in
    // declaration order and destroyed in reverse.
    StateMachineSimple machine;
    Flow flow;
};

// Collects error lines while keeping them off the console.
class ErrorCapture {
public:
    ErrorCapture() {
        Engine::Logger::SetConsoleEnabled(false);
        // The callback captures this and writes into errors, so it must be gone before the object
        // is; the destructor removes it by the id kept here.
        _id = Engine::Logger::AddMessageCallback(
            [this](const std::string& message, const std::string&, Engine::LogType type) {
                if (type == Engine::LogType::Error) {
                    errors.push_back(message);
                }
            });
    }
    ~ErrorCapture() {
        Engine::Logger::RemoveMessageCallback(_id);
        Engine::Logger::SetConsoleEnabled(true);
    }

    std::vector<std::string> errors;

private:
    int _id = 0;
};

using Trace = std::vector<std::string>;

TEST_F(StateMachineSimpleTest, StatesGetIdsInMappingOrder) {
    EXPECT_EQ(machine.GetStateId(&flow, &Flow::EnterA), 0);
    EXPECT_EQ(machine.GetStateId(&flow, &Flow::EnterB), 1);
    EXPECT_EQ(machine.GetStateId(&flow, &Flow::EnterNested), 2);
    EXPECT_EQ(machine.GetStateById(1), StateMachineSimple::StateKey::Of(&flow, &Flow::EnterB));
    // An id of 0 before the first switch does not mean that A is current, although A has id 0 too.
    // The empty GetCurrentState tells the two cases apart.
    EXPECT_EQ(machine.CurrentStateId(), 0);
    EXPECT_EQ(machine.GetCurrentState(), std::nullopt);
}

TEST_F(StateMachineSimpleTest, SwitchExitsThenNotifiesThenEnters) {
    machine.SwitchToState(&flow, &Flow::EnterA);
    EXPECT_EQ(flow.trace, (Trace{"changed 0", "enter A"}));  // nothing to exit on the first switch

    flow.trace.clear();
    machine.SwitchToState(&flow, &Flow::EnterB);
    EXPECT_EQ(flow.trace, (Trace{"exit A", "changed 1", "enter B"}));

    flow.trace.clear();
    machine.SwitchToState(&flow, &Flow::EnterA);
    EXPECT_EQ(flow.trace, (Trace{"changed 0", "enter A"}));  // B has no exit
    EXPECT_EQ(machine.CurrentStateId(), 0);
    EXPECT_EQ(machine.GetCurrentState(), StateMachineSimple::StateKey::Of(&flow, &Flow::EnterA));
}

TEST_F(StateMachineSimpleTest, SwitchingToTheCurrentStateExitsAndEntersIt) {
    machine.SwitchToState(&flow, &Flow::EnterA);
    flow.trace.clear();
    machine.SwitchToState(&flow, &Flow::EnterA);
    EXPECT_EQ(flow.trace, (Trace{"exit A", "changed 0", "enter A"}));
}

TEST_F(StateMachineSimpleTest, SwitchFromAnEnterRunsCompletelyBeforeTheOuterReturns) {
    machine.SwitchToState(&flow, &Flow::EnterNested);
    // Nested is already the current state while its enter runs, so the inner switch exits it. B is
    // still current after the outer switch returns, so the outer one must not set the state again
    // after the enter.
    EXPECT_EQ(flow.trace, (Trace{"changed 2", "enter Nested begins", "exit Nested", "changed 1", "enter B",
                                 "enter Nested ends"}));
    EXPECT_EQ(machine.CurrentStateId(), 1);
    EXPECT_EQ(machine.GetCurrentState(), StateMachineSimple::StateKey::Of(&flow, &Flow::EnterB));
}

TEST_F(StateMachineSimpleTest, UpdateRunsTheCurrentStatesUpdateOnly) {
    // Without a current state an update does nothing, and the same holds below for B, which was
    // mapped without one.
    machine.Update(0.5f);
    EXPECT_TRUE(flow.trace.empty());
    machine.SwitchToState(&flow, &Flow::EnterA);
    flow.trace.clear();
    machine.Update(0.25f);
    EXPECT_EQ(flow.trace, (Trace{"update A " + std::to_string(0.25f)}));
    machine.SwitchToState(&flow, &Flow::EnterB);
    flow.trace.clear();
    machine.Update(0.25f);
    EXPECT_TRUE(flow.trace.empty());
}

TEST_F(StateMachineSimpleTest, AStateIsTheObjectAndTheMethod) {
    // A's pair is already taken, and the second call has no enter method. Neither refused call
    // uses up an id: the next mapping gets 3, right after 0, 1 and 2.
    EXPECT_THROW(machine.MapState(&flow, &Flow::EnterA), std::invalid_argument);
    EXPECT_THROW(machine.MapState(&flow, nullptr), std::invalid_argument);

    // The same method of another object is another state.
    Flow other(machine);
    machine.MapState(&other, &Flow::EnterA);
    EXPECT_EQ(machine.GetStateId(&other, &Flow::EnterA), 3);
    machine.SwitchToState(&other, &Flow::EnterA);
    EXPECT_EQ(other.trace, (Trace{"enter A"}));
    // The fixture's listener writes to flow, so the change lands here while the enter landed in
    // other.
    EXPECT_EQ(flow.trace, (Trace{"changed 3"}));
}

TEST_F(StateMachineSimpleTest, UnmappedStatesLogThenThrow) {
    machine.SwitchToState(&flow, &Flow::EnterA);
    flow.trace.clear();
    ErrorCapture capture;

    EXPECT_THROW(machine.SwitchToState(&flow, &Flow::Unmapped), std::out_of_range);
    EXPECT_TRUE(flow.trace.empty());  // the current state is neither exited nor replaced
    EXPECT_EQ(machine.GetCurrentState(), StateMachineSimple::StateKey::Of(&flow, &Flow::EnterA));

    EXPECT_THROW(machine.GetStateById(7), std::out_of_range);
    EXPECT_THROW(machine.GetStateId(&flow, &Flow::Unmapped), std::out_of_range);

    // Each of the three failing calls logged one error, in call order. ASSERT stops the test on a
    // smaller count, where the indexing below would run past the end.
    ASSERT_EQ(capture.errors.size(), 3u);
    EXPECT_EQ(capture.errors[0], "[StateMachine] Error: This state is not mapped, you must map all states");
    EXPECT_EQ(capture.errors[1],
              "[StateMachine] Error: This state is not mapped, you must map all states, state id:7");
    const std::string stateText =
        "[StateMachine] Error: This state is not mapped, you must map all states, state:";
    // rfind from position 0 can match only at the start, so this tests a prefix. The description
    // of the state that follows it is checked just for the class name.
    EXPECT_EQ(capture.errors[2].rfind(stateText, 0), 0u) << capture.errors[2];
    EXPECT_NE(capture.errors[2].find("Flow"), std::string::npos) << capture.errors[2];
}

TEST_F(StateMachineSimpleTest, RemovedListenersHearNothing) {
    std::vector<int> heard;
    const int handle = machine.AddOnStateChanged([&heard](int id) { heard.push_back(id); });
    machine.SwitchToState(&flow, &Flow::EnterB);
    machine.RemoveOnStateChanged(handle);
    machine.SwitchToState(&flow, &Flow::EnterA);
    EXPECT_EQ(heard, (std::vector<int>{1}));
    EXPECT_EQ(flow.trace, (Trace{"changed 1", "enter B", "changed 0", "enter A"}));  // the first one stays
}

TEST_F(StateMachineSimpleTest, ListenersMayUnsubscribeWhileBeingNotified) {
    int calls = 0;
    // The lambda reads handle by reference, so it sees the value assigned when AddOnStateChanged
    // returns, which is before the first switch notifies it.
    int handle = 0;
    handle = machine.AddOnStateChanged([&](int) {
        ++calls;
        machine.RemoveOnStateChanged(handle);
    });
    machine.SwitchToState(&flow, &Flow::EnterB);
    machine.SwitchToState(&flow, &Flow::EnterA);
    EXPECT_EQ(calls, 1);
}

}  // namespace
