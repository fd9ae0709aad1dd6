/*
 * Drives a StateMachineComponent from outside and reads the result back from live engine objects:
 * active flags, interactable flags and image colours. The tests fill HierarchyState values, copy
 * them into machine->MainStates and only then call the component, so an entry has to be complete
 * before it goes into the list. SetState looks entries up by name and applies their lists,
 * CheckAndSetState adds a test against the remembered name, and OnAfterDeserialize rewrites
 * entries that use the single-colour form. The fixture's objects are shared by the entries of a
 * test, which is how conflicts between lists become visible.
 */
#include "ui/helpers/state_machine_component.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "helpers_fixture.h"
#include "support/captured_log.h"

namespace {

using HierarchyState = StateMachineComponent::HierarchyState;

constexpr Engine::Color kRed{1, 0, 0, 1};
constexpr Engine::Color kGreen{0, 1, 0, 1};
constexpr Engine::Color kBlue{0, 0, 1, 0.5f};

// Images report their colour as a glm::vec4 while states hold an Engine::Color. All four channels
// are carried over, so kBlue becomes (0, 0, 1, 0.5) and a lost alpha would fail a comparison.
glm::vec4 Vec(Engine::Color c) {
    return {c.r, c.g, c.b, c.a};
}

// A shop entry with a price label, a buy button, a "sold out" badge and a glow.
class StateMachineComponentTest : public HelpersFixture {
protected:
    // The objects are created without parents, so hiding one cannot affect another. The fixture
    // keeps plain pointers and deletes nothing itself.
    StateMachineComponentTest() {
        machine = Engine::GameObject::Create("Entry")->AddComponent<StateMachineComponent>();
        badge = Engine::GameObject::Create("SoldOut");
        glow = Engine::GameObject::Create("Glow");
        button = Engine::GameObject::Create("Buy")->AddComponent<Engine::UI::Selectable>();
        price = Engine::GameObject::Create("Price")->AddComponent<Engine::UI::Image>();
        frame = Engine::GameObject::Create("Frame")->AddComponent<Engine::UI::Image>();
    }

    // Starts from a default-constructed state, so a test fills in just the lists it is about and
    // the others have no effect.
    static HierarchyState Named(const std::string& name) {
        HierarchyState state;
        state.Name = name;
        return state;
    }

    StateMachineComponent* machine = nullptr;
    Engine::GameObject* badge = nullptr;
    Engine::GameObject* glow = nullptr;
    Engine::UI::Selectable* button = nullptr;
    Engine::UI::Image* price = nullptr;
    Engine::UI::Image* frame = nullptr;
};

TEST_F(StateMachineComponentTest, EveryEntryOfTheNameIsAppliedInListOrder) {
    HierarchyState first = Named("Available");
    first.ObjectsToEnable = {badge};
    // Each element pairs one colour with the graphics that receive it, here red for both images.
    first.GraphicsToColorize = {{kRed, {price, frame}}};
    HierarchyState other = Named("SoldOut");
    other.ObjectsToDisable = {glow};
    HierarchyState second = Named("Available");
    second.ObjectsToDisable = {badge};
    second.GraphicsToColorize = {{kGreen, {price}}};
    machine->MainStates = {first, other, second};
    badge->SetActive(false);

    machine->SetState("Available");

    // The second entry came last: its hiding and its colour win where the two overlap.
    EXPECT_FALSE(badge->ActiveSelf());
    // Price is painted red by the first entry and then green by the second. Frame is listed in the
    // first entry alone, so its red survives.
    EXPECT_EQ(price->Colour(), Vec(kGreen));
    EXPECT_EQ(frame->Colour(), Vec(kRed));
    // Entries of another name are neither applied nor undone.
    EXPECT_TRUE(glow->ActiveSelf());
    EXPECT_TRUE(machine->IsStateActive("Available"));
    EXPECT_EQ(machine->GetState(), std::optional<std::string>("Available"));
    // Names compare exactly.
    EXPECT_FALSE(machine->IsStateActive("available"));
}

TEST_F(StateMachineComponentTest, ShowingWinsForObjectsAndRefusingWinsForControls) {
    HierarchyState state = Named("Both");
    // The same object and the same control stand in both lists of one entry. The expected results
    // mean that enabling has the last word for objects, while disabling has it for selectables.
    state.ObjectsToEnable = {badge};
    state.ObjectsToDisable = {badge};
    state.SelectablesToEnable = {button};
    state.SelectablesToDisable = {button};
    machine->MainStates = {state};
    // Hidden beforehand, so that the badge can only be active afterwards because the state enabled
    // it.
    badge->SetActive(false);

    machine->SetState("Both");
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_FALSE(button->Interactable());

    // The second state reverses both outcomes. This shows that a refusal from an earlier state
    // does not stick: the button refused by "Both" can be used again under "On".
    HierarchyState on = Named("On");
    on.SelectablesToEnable = {button};
    on.ObjectsToDisable = {badge};
    machine->MainStates.push_back(on);
    machine->SetState("On");
    EXPECT_TRUE(button->Interactable());
    EXPECT_FALSE(badge->ActiveSelf());
}

TEST_F(StateMachineComponentTest, TheSingleColourFormWinsOverColorizers) {
    HierarchyState state = Named("Locked");
    state.StateColor = kBlue;
    state.ObjectsToColorize = {price};
    // The frame appears only in the colorizer list. Once the entry has graphics in
    // ObjectsToColorize, the whole colorizer list is passed over, even for graphics the single
    // colour does not reach.
    state.GraphicsToColorize = {{kRed, {frame}}};
    machine->MainStates = {state};
    // Taken before the state is set, so the check does not depend on which colour a new image
    // starts with.
    const glm::vec4 frameBefore = frame->Colour();

    machine->SetState("Locked");
    EXPECT_EQ(price->Colour(), Vec(kBlue));
    EXPECT_EQ(frame->Colour(), frameBefore);
}

TEST_F(StateMachineComponentTest, AnUnknownNameLogsAndOnlyRemembersTheName) {
    HierarchyState state = Named("Available");
    state.ObjectsToDisable = {badge};
    machine->MainStates = {state};
    // Has to exist before SetState runs, since the error is logged during that call.
    CapturedLog log;

    machine->SetState("Missing");
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"State not found in StateMachineComponent. stateName=Missing"}));
    EXPECT_TRUE(badge->ActiveSelf());
    // IsStateActive goes by the remembered name, not by whether an entry was found for it.
    EXPECT_TRUE(machine->IsStateActive("Missing"));
}

TEST_F(StateMachineComponentTest, CheckAndSetStateSkipsTheStateItIsIn) {
    HierarchyState state = Named("Available");
    state.ObjectsToEnable = {badge};
    machine->MainStates = {state};
    // Before the first state is set the optional is empty, which keeps "no state yet" distinct
    // from any name.
    EXPECT_FALSE(machine->GetState().has_value());

    machine->CheckAndSetState("Available");
    EXPECT_TRUE(badge->ActiveSelf());
    // Hiding the badge by hand serves as a probe: had the second CheckAndSetState applied the
    // entry again, the badge would be shown.
    badge->SetActive(false);
    machine->CheckAndSetState("Available");
    EXPECT_FALSE(badge->ActiveSelf());
    // SetState applies it again.
    machine->SetState("Available");
    EXPECT_TRUE(badge->ActiveSelf());
}

TEST_F(StateMachineComponentTest, FindStateGivesTheFirstEntryOfTheName) {
    machine->MainStates = {Named("A"), Named("B"), Named("A")};
    // The third entry is also named "A", yet index 0 is returned. The result is the address of the
    // entry inside MainStates, not a copy, so it must not be kept across changes to the list.
    EXPECT_EQ(machine->FindState("A"), &machine->MainStates[0]);
    EXPECT_EQ(machine->FindState("B"), &machine->MainStates[1]);
    EXPECT_EQ(machine->FindState("C"), nullptr);
    EXPECT_EQ(HierarchyState{}.Name, "Default");
}

TEST_F(StateMachineComponentTest, DestroyedOrNullEntriesAreSkipped) {
    HierarchyState state = Named("Available");
    // The null stands before the valid object, so a loop that stopped at the first null instead of
    // skipping it would leave glow hidden.
    state.ObjectsToEnable = {nullptr, glow};
    state.ObjectsToDisable = {badge};
    state.SelectablesToDisable = {nullptr, button};
    state.GraphicsToColorize = {{kRed, {frame, nullptr, price}}};
    machine->MainStates = {state};
    glow->SetActive(false);
    // Badge and frame are destroyed after their entry was stored, so MainStates refers to objects
    // that have since gone. The frame that is run lets the destruction take place before the state
    // is applied. The fixture's own pointers to these two must not be used after this.
    Engine::Object::Destroy(badge);
    Engine::Object::Destroy(frame->GetGameObject());
    Frames(1);

    machine->SetState("Available");
    EXPECT_TRUE(glow->ActiveSelf());
    EXPECT_FALSE(button->Interactable());
    EXPECT_EQ(price->Colour(), Vec(kRed));
}

TEST_F(StateMachineComponentTest, LoadingConvertsTheSingleColourFormOnce) {
    HierarchyState legacy = Named("Legacy");
    legacy.StateColor = kBlue;
    legacy.ObjectsToColorize = {price, frame};
    HierarchyState both = Named("Both");
    both.ObjectsToColorize = {price};
    both.GraphicsToColorize = {{kGreen, {frame}}};
    HierarchyState modern = Named("Modern");
    modern.GraphicsToColorize = {{kRed, {frame}}};
    machine->MainStates = {legacy, both, modern};
    CapturedLog log;

    // Called directly, in place of a real load. Only "Legacy" meets the condition for conversion:
    // it has graphics in the single-colour form and no colorizers. "Both" has colorizers already
    // and "Modern" has nothing to convert, hence the single log line.
    machine->OnAfterDeserialize();
    EXPECT_EQ(
        log.Debugs(),
        (std::vector<std::string>{"Converting StateMachineComponent 'Legacy' fields to new version ... "}));
    const HierarchyState& converted = machine->MainStates[0];
    EXPECT_TRUE(converted.ObjectsToColorize.empty());
    // An assertion that ends the test, because the lines below index element 0.
    ASSERT_EQ(converted.GraphicsToColorize.size(), 1u);
    EXPECT_EQ(converted.GraphicsToColorize[0].Color, kBlue);
    EXPECT_EQ(converted.GraphicsToColorize[0].GraphicsToColorize,
              (std::vector<StateMachineComponent::GraphicRef>{price, frame}));
    // An entry with both forms keeps them as they are (the single colour still wins when applied).
    EXPECT_EQ(machine->MainStates[1].ObjectsToColorize.size(), 1u);
    EXPECT_EQ(machine->MainStates[1].GraphicsToColorize.size(), 1u);
    EXPECT_EQ(machine->MainStates[2].GraphicsToColorize.size(), 1u);

    // Converted, it colours the same graphics with the same colour; a second load changes nothing.
    machine->SetState("Legacy");
    EXPECT_EQ(price->Colour(), Vec(kBlue));
    EXPECT_EQ(frame->Colour(), Vec(kBlue));
    // Emptied so that the next check sees only what the second call logs. Conversion cleared
    // ObjectsToColorize, so the entry no longer qualifies; a repeated conversion would leave two
    // colorizers instead of one.
    log.Clear();
    machine->OnAfterDeserialize();
    EXPECT_TRUE(log.Debugs().empty());
    EXPECT_EQ(machine->MainStates[0].GraphicsToColorize.size(), 1u);
}

}  // namespace
