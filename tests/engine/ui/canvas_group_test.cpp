/*
 * Checks how nested canvas groups combine and how a group's alpha is driven. A table of cases
 * builds three nested boxes, puts a group on some of them, and asks the static queries on
 * CanvasGroup about the innermost object, so the answers have to come from walking up its
 * ancestors. The other tests set the alpha directly, or let an animator on the same object write
 * it, and read it back from the group.
 */
#include "engine/ui/canvas_group.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/anim/animator.h"
#include "engine/anim/standard_ui_animations.h"
#include "ui_fixture.h"

using Engine::UI::CanvasGroup;

namespace {

// A group's settings; nullopt on a level means no group there.
struct GroupSetting {
    // The cases fill these fields by position, so their order matters: GroupSetting{0.5f, true,
    // true, true} sets ignoreParents and leaves enabled at its default. A new field belongs at the
    // end, or the tables change meaning without an error.
    float alpha = 1.0f;
    bool interactable = true;
    bool blocks = true;
    bool ignoreParents = false;
    bool enabled = true;
};

// The optionals describe the levels from the outermost box to the object that is asked; the last
// three fields are the expected answers for that object.
struct CombineCase {
    const char* name;
    std::optional<GroupSetting> outer, inner, own;
    float alpha;
    bool interactable;
    bool raycasts;
};

class CanvasGroupTest : public UiTest {};

// Alphas multiply down the chain: 0.5 * 0.5 * 0.8 gives 0.2. The flags combine as a logical and,
// so one refusing group is enough. A group that ignores its parents still counts itself and those
// below it: with 0.5 on each level and the cut at inner, the result is 0.5 * 0.5 = 0.25, not
// 0.125.
TEST_F(CanvasGroupTest, NestedGroupsMultiplyAlphaAndCombineFlags) {
    const CombineCase cases[] = {
        {"no groups", {}, {}, {}, 1.0f, true, true},
        {"alphas multiply", GroupSetting{0.5f}, GroupSetting{0.5f}, GroupSetting{0.8f}, 0.2f, true, true},
        {"outer not interactable", GroupSetting{1, false}, GroupSetting{}, {}, 1.0f, false, true},
        {"inner stops ray casts", {}, GroupSetting{1, true, false}, {}, 1.0f, true, false},
        {"own group counts", {}, {}, GroupSetting{0.3f, false, false}, 0.3f, false, false},
        {"ignoring parents cuts off the outer group",
         GroupSetting{0.5f, false, false},
         GroupSetting{0.5f, true, true, true},
         {},
         0.5f,
         true,
         true},
        {"a group below the cut still counts", GroupSetting{0.5f}, GroupSetting{0.5f, true, true, true},
         GroupSetting{0.5f, false}, 0.25f, false, true},
        {"disabled groups do not count",
         GroupSetting{0.1f, false, false, false, false},
         {},
         {},
         1.0f,
         true,
         true},
    };
    for (const CombineCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* outer = AddBox(Root(), "outer", 0, 0, 10, 10);
        auto* inner = AddBox(outer->GetTransform(), "inner", 0, 0, 10, 10);
        auto* own = AddBox(inner->GetTransform(), "own", 0, 0, 10, 10);
        // Pointers to the optionals let one loop treat the three levels alike; an empty optional
        // leaves that level without a group component, which is different from a group with
        // default settings.
        const std::pair<Engine::UI::RectTransform*, const std::optional<GroupSetting>*> levels[] = {
            {outer, &c.outer}, {inner, &c.inner}, {own, &c.own}};
        for (auto [rect, setting] : levels) {
            if (!setting->has_value()) {
                continue;
            }
            auto* group = rect->GetGameObject()->AddComponent<CanvasGroup>();
            group->SetAlpha((*setting)->alpha);
            group->SetInteractable((*setting)->interactable);
            group->SetBlocksRaycasts((*setting)->blocks);
            group->SetIgnoreParentGroups((*setting)->ignoreParents);
            group->SetEnabled((*setting)->enabled);
        }
        const Engine::GameObject& object = *own->GetGameObject();
        EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(object), c.alpha);
        EXPECT_EQ(CanvasGroup::AllowsInteraction(object), c.interactable);
        EXPECT_EQ(CanvasGroup::AllowsRaycasts(object), c.raycasts);
        // The boxes of a finished case stay under the shared root, so they are switched off before
        // the next case builds its own.
        outer->GetGameObject()->SetActive(false);
    }
}

TEST_F(CanvasGroupTest, AlphaIsClamped) {
    auto* group = Root()->GetGameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(1.5f);
    EXPECT_EQ(group->Alpha(), 1.0f);
    group->SetAlpha(-0.5f);
    EXPECT_EQ(group->Alpha(), 0.0f);
}

// The interface's fades are clips on an animator; the group beside it is what they fade, so a popup
// opening or a list entry joining is seen coming in, not only growing.
TEST_F(CanvasGroupTest, TheStandardClipsFadeTheGroupBesideTheirAnimator) {
    Engine::GameObject* object = Root()->GetGameObject();
    auto* group = object->AddComponent<CanvasGroup>();
    auto* animator = object->AddComponent<Engine::Animator>();
    animator->SetController(Engine::StandardUiAnimations::ListItemController());
    animator->Play(Engine::StandardUiAnimations::kStateFadeIn);
    // Evaluating at zero applies the first moment of the clip, so the group drops from its default
    // alpha to 0 before any time has passed.
    animator->Evaluate(0.0f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    animator->Evaluate(Engine::StandardUiAnimations::kListFadeSeconds / 2.0f);
    EXPECT_GT(group->Alpha(), 0.0f);
    EXPECT_LT(group->Alpha(), 1.0f);
    animator->Evaluate(Engine::StandardUiAnimations::kListFadeSeconds);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    animator->Play(Engine::StandardUiAnimations::kStateFadeOut);
    animator->Evaluate(Engine::StandardUiAnimations::kListFadeSeconds);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
}

}  // namespace
