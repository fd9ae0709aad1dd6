/*
 * Checks who gets called on a click and when a button lets a click through. The ClickEvent tests
 * use the event alone, with its two kinds of listeners: persistent ones, which survive
 * RemoveAllListeners, and ones added from code, which do not. The ButtonTest fixture nests a
 * button in a panel and counts clicks through a code listener, so a CanvasGroup on the panel can
 * block the button from above.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asset_manager/scene_object_utils.h"
#include "engine/ui/canvas_group.h"
#include "ui_fixture.h"

using Engine::UI::Button;
using Engine::UI::CanvasGroup;
using Engine::UI::ClickEvent;

namespace {

// Checked while compiling: if Button stops meeting the concept, this file no longer builds.
static_assert(Utils::ClickableButton<Button>, "the click rule of the interface code must accept our button");

TEST(ClickEventTest, PersistentListenersSurviveRemoveAllListeners) {
    std::vector<std::string> calls;
    ClickEvent click;
    click.AddPersistentListener([&] { calls.push_back("layout"); });
    click.AddListener([&] { calls.push_back("code 1"); });
    click.AddListener([&] { calls.push_back("code 2"); });
    click.Invoke();
    // The persistent listener runs first, then the code listeners in the order they were added.
    EXPECT_EQ(calls, (std::vector<std::string>{"layout", "code 1", "code 2"}));

    calls.clear();
    click.RemoveAllListeners();
    click.AddListener([&] { calls.push_back("code 3"); });
    click.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"layout", "code 3"}));
    EXPECT_EQ(click.PersistentListenerCount(), 1u);
}

TEST(ClickEventTest, RemovesOneListenerById) {
    int first = 0;
    int second = 0;
    ClickEvent click;
    ClickEvent::ListenerId id = click.AddListener([&] { ++first; });
    click.AddListener([&] { ++second; });
    EXPECT_TRUE(click.RemoveListener(id));
    EXPECT_FALSE(click.RemoveListener(id));
    // A null listener is not stored and gets the id 0, and the Invoke below must not trip over it.
    EXPECT_EQ(click.AddListener(nullptr), 0u);
    click.Invoke();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// The first listener clears the list and adds a new one in the middle of a click. That click still
// reaches the second listener, giving replaced = 1 and added = 0; the next click reaches only the
// new one.
TEST(ClickEventTest, ListenerChangesDuringAClickApplyToTheNextOne) {
    int replaced = 0;
    int added = 0;
    ClickEvent click;
    click.AddListener([&] {
        click.RemoveAllListeners();
        click.AddListener([&] { ++added; });
    });
    click.AddListener([&] { ++replaced; });
    click.Invoke();
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(added, 0);
    click.Invoke();
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(added, 1);
}

class ButtonTest : public UiTest {
protected:
    ButtonTest() {
        panel = AddBox(Root(), "panel", 0, 0, 100, 100);
        button =
            AddBox(panel->GetTransform(), "button", 0, 0, 50, 50)->GetGameObject()->AddComponent<Button>();
        button->OnClick().AddListener([this] { ++clicks; });
    }
    Engine::UI::RectTransform* panel = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, ClicksOnlyWhileEverythingAllowsIt) {
    button->Press();
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    button->Press();
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(true);

    auto* group = panel->GetGameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    // The button's own flag is on again here, so the refusal comes from the group on its parent.
    EXPECT_FALSE(button->IsInteractable());
    button->Press();
    EXPECT_EQ(clicks, 1);

    // A disabled group no longer counts, even though its interactable flag is still false.
    group->SetEnabled(false);
    EXPECT_TRUE(button->IsInteractable());
    button->SetEnabled(false);
    EXPECT_FALSE(button->IsInteractable());
}

TEST_F(ButtonTest, SetOnClickListenerReplacesOnlyCodeListeners) {
    int layout = 0;
    int replacement = 0;
    button->OnClick().AddPersistentListener([&] { ++layout; });
    Utils::SceneObjectUtils::SetOnClickListener(*button, [&] { ++replacement; });
    button->Press();
    // The fixture's counter is a code listener, so it was replaced and stays at 0, while the
    // persistent one still runs.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(layout, 1);
    EXPECT_EQ(replacement, 1);
}

}  // namespace
