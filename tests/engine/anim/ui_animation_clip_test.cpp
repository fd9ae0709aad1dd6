/*
 * Samples a clip with several curves at chosen times and reads the result from the transforms, the
 * graphic and the group that the curves reach by path. SampleAt takes the root transform, and the
 * paths are looked up from there. No frames or animator are involved, so the pose depends on the
 * time given, which the test also moves backwards.
 */
#include "engine/anim/ui_animation_clip.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animated_targets.h"
#include "engine/scene/game_object.h"
#include "engine/scene/math.h"
#include "engine/scene/runtime.h"

namespace {

using Engine::Ease;
using Engine::UiClipCurve;
using Engine::UiClipProperty;

TEST(UiAnimationClip, PosesTransformsAndReachesGroupsAndGraphicsThroughTheirInterfaces) {
    Engine::Runtime runtime;
    Engine::GameObject* panel = Engine::GameObject::Create("Panel");
    Engine::GameObject* icon = Engine::GameObject::Create("Icon", panel->GetTransform());
    RecordingGraphic* graphic = icon->AddComponent<RecordingGraphic>();
    RecordingGroup* group = panel->AddComponent<RecordingGroup>();
    // "Badge" has no graphic: its colour curve has nothing to drive and is skipped.
    Engine::GameObject::Create("Badge", panel->GetTransform());

    // The curves cover different spans of the 2 s, so a single sample can catch some midway and
    // others past their end or before their start. Missing/Child names no object and is passed
    // over without an error.
    const Engine::UiAnimationClip clip(
        "Pulse", 2.0f,
        {
            UiClipCurve::Tween("Icon", UiClipProperty::GraphicColor,
                               UiClipCurve::Colour(Engine::Color(1, 0, 0, 1)),
                               UiClipCurve::Colour(Engine::Color(0, 0, 1, 0)), 0.0f, 2.0f),
            UiClipCurve::Tween("Icon", UiClipProperty::LocalPosition, UiClipCurve::Vector({0, 0, 0}),
                               UiClipCurve::Vector({10, -20, 0}), 0.0f, 1.0f),
            UiClipCurve::Tween("Icon", UiClipProperty::LocalEulerAngles, UiClipCurve::Vector({0, 0, 0}),
                               UiClipCurve::Vector({0, 0, 90}), 0.0f, 2.0f),
            UiClipCurve::Tween("", UiClipProperty::GroupAlpha, UiClipCurve::Alpha(1.0f),
                               UiClipCurve::Alpha(0.0f), 1.0f, 2.0f, Ease::InOut),
            UiClipCurve::Tween("Badge", UiClipProperty::GraphicColor,
                               UiClipCurve::Colour(Engine::Color::White()),
                               UiClipCurve::Colour(Engine::Color::Black()), 0.0f, 1.0f),
            UiClipCurve::Tween("Missing/Child", UiClipProperty::LocalScale, UiClipCurve::Vector({2, 2, 2}),
                               UiClipCurve::Vector({2, 2, 2}), 0.0f, 1.0f),
        });

    clip.SampleAt(*panel->GetTransform(), 1.5f);
    // 1.5 s is 0.75 of the colour's span: red falls from 1 to 0.25, blue rises to 0.75, and alpha
    // falls along with red.
    EXPECT_NEAR(graphic->color.r, 0.25f, 1e-5f);
    EXPECT_NEAR(graphic->color.b, 0.75f, 1e-5f);
    EXPECT_NEAR(graphic->color.a, 0.25f, 1e-5f);
    // Past its last key the position holds.
    EXPECT_EQ(icon->GetTransform()->LocalPosition(), glm::vec3(10, -20, 0));
    // This is 0.75 of the turn to 90 degrees; the angle is read back from a rotation, hence the
    // wider tolerance.
    EXPECT_NEAR(Engine::Math::EulerAngles(icon->GetTransform()->LocalRotation()).z, 67.5f, 1e-3f);
    // Halfway through an in-and-out ease is halfway.
    EXPECT_NEAR(group->alpha, 0.5f, 1e-5f);

    clip.SampleAt(*panel->GetTransform(), 1.25f);
    // A quarter into the fade the in-and-out ease has moved less than a quarter.
    EXPECT_GT(group->alpha, 0.75f);
    // Before its first key the fade holds its first value.
    clip.SampleAt(*panel->GetTransform(), 0.5f);
    EXPECT_EQ(group->alpha, 1.0f);
}

TEST(UiAnimationClip, ANegativeLengthIsRefused) {
    // The curve list is empty, so the length alone causes the refusal.
    EXPECT_THROW(Engine::UiAnimationClip("Broken", -1.0f, {}), std::invalid_argument);
}

}  // namespace
