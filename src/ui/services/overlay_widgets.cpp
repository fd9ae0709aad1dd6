/*
 * Wraps the steps of building overlay UI, so that a canvas root, rectangle, panel, label or button
 * takes one call. The helpers build on one another: AddButton makes a centred rectangle, puts a
 * panel and a button on it and adds a stretched child for the caption. Objects created here go on
 * the UI layer.
 */
#include "ui/services/overlay_widgets.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Game::UI::Services {

using Engine::UI::RectTransform;

Engine::GameObject* CreateOverlayCanvas(const std::string& name) {
    Engine::GameObject* root = Engine::GameObject::Create(name);
    root->SetLayer(Engine::GameObject::kUiLayer);
    auto* canvas = root->AddComponent<Engine::UI::Canvas>();
    canvas->SetSortOrder(kOverlaySortOrder);
    auto* scaler = root->AddComponent<Engine::UI::CanvasScaler>();
    scaler->SetReferenceResolution(kOverlayReference);
    scaler->SetMatchWidthOrHeight(0.5f);
    canvas->Refresh();
    // Handed back switched off; the caller has to activate it, as HouseAdOverlay::Create does.
    root->SetActive(false);
    return root;
}

RectTransform* CentredRect(const std::string& name, Engine::Transform* parent, glm::vec2 position, glm::vec2 size) {
    RectTransform* rect = RectTransform::CreateCentred(name, parent, position, size);
    // The layer is set on each new object here rather than left to follow from the parent.
    rect->GetGameObject()->SetLayer(Engine::GameObject::kUiLayer);
    return rect;
}

RectTransform* StretchedRect(const std::string& name, Engine::Transform* parent) {
    RectTransform* rect = RectTransform::CreateStretched(name, parent);
    rect->GetGameObject()->SetLayer(Engine::GameObject::kUiLayer);
    return rect;
}

Engine::UI::Image* AddPanel(RectTransform* rect, glm::vec4 colour) {
    auto* image = rect->GetGameObject()->AddComponent<Engine::UI::Image>();
    image->SetColour(colour);
    return image;
}

Engine::UI::Text* AddLabel(RectTransform* rect, std::string text, float size, glm::vec4 colour, bool bold,
                           Engine::UI::TextAnchor alignment) {
    auto* label = rect->GetGameObject()->AddComponent<Engine::UI::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(size);
    label->SetColour(colour);
    label->SetAlignment(alignment);
    // Wrapping is on for all labels, so a text wider than its rectangle continues on further
    // lines.
    label->SetWrap(true);
    if (bold) {
        label->SetFontStyle(Engine::UI::FontStyle::Bold);
    }
    return label;
}

Engine::UI::Button* AddButton(const std::string& name, Engine::Transform* parent, glm::vec2 position, glm::vec2 size,
                              glm::vec4 colour, std::string caption) {
    RectTransform* rect = CentredRect(name, parent, position, size);
    AddPanel(rect, colour);
    auto* button = rect->GetGameObject()->AddComponent<Engine::UI::Button>();
    // The caption's font size follows the button's height: 90 gives 37.8. It sits on a child
    // object, while the panel and the button share the parent.
    AddLabel(StretchedRect("Caption", rect->GetTransform()), std::move(caption), size.y * 0.42f,
             OverlayPalette::kLight, true);
    return button;
}

}  // namespace Game::UI::Services
