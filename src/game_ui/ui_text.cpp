/*
 * Keeps interface updates cheap and tolerant of null pointers: SetLabel, SetShown and
 * SetKeyInteractable compare the wanted value with the present one and write only on a difference.
 * FitLabel and FitContent measure first and then size the text or the list from the result.
 * GameModel and UtcNow both start from the presentation context.
 */
#include "game_ui/ui_text.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/presentation/presentation_context.h"
#include "engine/core/clock.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "app/presentation/game_services.h"
#include "framework/context_behavior.h"
#include "model/game_model_context.h"

namespace Game::Presentation::UI {

void SetLabel(Engine::UI::Text* label, std::string_view text) {
    if (label != nullptr && label->GetText() != text) {
        label->AssignText(text);
    }
}

void FitLabel(Engine::UI::Text* label, std::string_view text, float size, float minSize) {
    if (label == nullptr) {
        return;
    }
    SetLabel(label, text);
    // Back to full size before measuring, since an earlier call may have left the label shrunk.
    label->SetFontSize(size);
    auto* rect = label->GetGameObject()->GetComponent<Engine::UI::RectTransform>();
    // Without a rectangle the room counts as 0, and the text stays at full size, uncut.
    const float room = rect != nullptr ? rect->Size().x : 0.0f;
    const float wide = label->PreferredWidth();
    if (room <= 0.0f || wide <= room) {
        return;
    }
    // The width grows with the size; half-point steps keep the text crisp.
    const float fitting = std::floor(size * room / wide * 2.0f) / 2.0f;
    // With size 30, room 200 and width 260, 30 * 200 / 260 is 23.08, rounded down to 23; a minSize
    // of 25 would win over it.
    label->SetFontSize(std::max(minSize, fitting));
    if (label->PreferredWidth() <= room) {
        return;
    }
    // A copy, because the view cannot be shortened in place without losing the ending's room. Each
    // round drops more of the end and measures again; if nothing fits, the label ends up as "..."
    // alone.
    std::string cut(text);
    while (!cut.empty()) {
        cut.pop_back();
        while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) {
            cut.pop_back();  // never half a character
        }
        while (!cut.empty() && cut.back() == ' ') {
            cut.pop_back();
        }
        label->AssignText(cut + "...");
        if (label->PreferredWidth() <= room) {
            return;
        }
    }
}

void SetShown(Engine::GameObject* object, bool shown) {
    if (object != nullptr && object->ActiveSelf() != shown) {
        object->SetActive(shown);
    }
}

void SetShown(Engine::Component* component, bool shown) {
    if (component != nullptr) {
        SetShown(component->GetGameObject(), shown);
    }
}

void SetKeyInteractable(Engine::UI::Button* key, bool value) {
    if (key == nullptr) {
        return;
    }
    if (key->Interactable() != value) {
        key->SetInteractable(value);
    }
    auto* group = key->GetGameObject()->GetComponent<Engine::UI::CanvasGroup>();
    // The group is added on first use, so a key needs no fading set up beforehand.
    if (group == nullptr) {
        group = key->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>();
    }
    const float alpha = value ? 1.0f : 0.45f;
    if (group->Alpha() != alpha) {
        group->SetAlpha(alpha);
    }
}

void FitContent(Engine::Transform* content, bool vertical) {
    if (content == nullptr) {
        return;
    }
    auto* group = content->GetGameObject()->GetComponent<Engine::UI::HorizontalOrVerticalLayoutGroup>();
    auto* rect = content->GetGameObject()->GetComponent<Engine::UI::RectTransform>();
    if (group == nullptr || rect == nullptr) {
        return;
    }
    const glm::vec2 needed = group->PreferredSize();
    // Starts from the present size so that the other axis keeps its value.
    glm::vec2 size = rect->SizeDelta();
    (vertical ? size.y : size.x) = vertical ? needed.y : needed.x;
    rect->SetSizeDelta(size);
}

Game::Model::IGameModelContext* GameModel() {
    auto* context = Corvane::Common::ContextBehavior<PresentationContext>::Context();
    return context != nullptr ? context->GameModel() : nullptr;
}

Engine::DateTime UtcNow() {
    // dynamic_cast gives null both for a missing model and for one of another type; either way the
    // services' clock is tried next, and without a context the result is a default DateTime.
    if (auto* model = dynamic_cast<Game::Model::GameModelContext*>(GameModel())) {
        return model->Clock().UtcNow();
    }
    auto* context = Corvane::Common::ContextBehavior<PresentationContext>::Context();
    return context != nullptr ? context->Services().Clock.UtcNow() : Engine::DateTime();
}

}  // namespace Game::Presentation::UI
