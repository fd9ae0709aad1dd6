#include "ui/helpers/width_by_text_behaviour.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Utils {

namespace {

// One pixel more than the glyphs, so the last one is never clipped by rounding.
constexpr float kSlack = 1.0f;

}  // namespace

void WidthByTextBehaviour::Start() {
    _text = GetComponent<Engine::UI::Text>();
}

void WidthByTextBehaviour::Update() {
    auto* rect = GetComponent<Engine::UI::RectTransform>();
    if (rect == nullptr || _text == nullptr) {
        return;
    }
    rect->SetSizeWithCurrentAnchors(Engine::UI::Axis::Horizontal, _text->RenderedWidth() + kSlack);
}

}  // namespace Utils
