// The interface's cheap type questions must answer exactly as dynamic_cast does, for the engine's own
// types, for a game's types built on them (with a second base, as buttons have), and for components
// that are nothing of the interface.
#include "engine/ui/component_kinds.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "ui_fixture.h"

namespace {

using namespace Engine::UI;

// A game's tappable picture: an Image that is a click handler too, the Image base not first.
class TappablePicture : public IPointerClickHandler, public Image {
public:
    void OnPointerClick(PointerEventData&) override {}
};

// Nothing of the interface.
class Spinner : public Engine::Component {};

template <typename T>
void ExpectSameAsDynamicCast(Engine::Component* component, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(As<T>(component), dynamic_cast<T*>(component));
    EXPECT_EQ(As<T>(static_cast<const Engine::Component*>(component)), dynamic_cast<const T*>(component));
}

class ComponentKindsTest : public UiTest {};

TEST_F(ComponentKindsTest, AnswersAsDynamicCastDoes) {
    Engine::GameObject* object = Engine::GameObject::Create("everything", Root());
    Engine::Component* components[] = {
        object->AddComponent<RectTransform>(), object->AddComponent<Image>(),
        object->AddComponent<Text>(),          object->AddComponent<RectMask2D>(),
        object->AddComponent<CanvasGroup>(),   object->AddComponent<VerticalLayoutGroup>(),
        object->AddComponent<GridLayoutGroup>(), object->AddComponent<Button>(),
        object->AddComponent<TappablePicture>(), object->AddComponent<Spinner>(),
    };
    // Twice: the second round answers from what the first one learnt.
    for (int round = 0; round < 2; ++round) {
        for (Engine::Component* component : components) {
            const std::string what = typeid(*component).name() + std::string(round == 0 ? " first" : " again");
            ExpectSameAsDynamicCast<Graphic>(component, what.c_str());
            ExpectSameAsDynamicCast<Image>(component, what.c_str());
            ExpectSameAsDynamicCast<Text>(component, what.c_str());
            ExpectSameAsDynamicCast<RectMask2D>(component, what.c_str());
            ExpectSameAsDynamicCast<CanvasGroup>(component, what.c_str());
            ExpectSameAsDynamicCast<LayoutGroup>(component, what.c_str());
            ExpectSameAsDynamicCast<RectTransform>(component, what.c_str());
        }
    }
    EXPECT_EQ(As<Image>(static_cast<Engine::Component*>(nullptr)), nullptr);
    EXPECT_EQ(RectOf(*object), components[0]);
    EXPECT_EQ(RectOf(*Engine::GameObject::Create("bare")), nullptr);
}

}  // namespace
