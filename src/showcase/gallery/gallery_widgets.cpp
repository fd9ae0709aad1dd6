/*
 * Builds interface objects in two steps: Rect or Stretch makes an object with its rectangle, then
 * AddImage or AddText adds a component to that object and sets it up. MakeButton combines them
 * into a key with a caption. Only the builders that look up a sprite need the atlas, so the others
 * are static.
 */
#include "showcase/gallery/gallery_widgets.h"

#include "engine/scene/game_object.h"
#include "engine/sprite/sprite_atlas.h"
#include "engine/ui/button.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Game::UI::Gallery {

using Engine::UI::RectTransform;

RectTransform* GalleryWidgets::Rect(const std::string& name, Engine::Transform* parent, glm::vec2 position,
                                    glm::vec2 size) {
    return RectTransform::CreateCentred(name, parent, position, size);
}

RectTransform* GalleryWidgets::Stretch(const std::string& name, Engine::Transform* parent, float margin) {
    return RectTransform::CreateStretched(name, parent, margin);
}

Engine::UI::Image* GalleryWidgets::AddImage(RectTransform* rect, const std::string& sprite,
                                            glm::vec4 colour) const {
    auto* image = rect->GetGameObject()->AddComponent<Engine::UI::Image>();
    // A missing atlas is treated like an unknown sprite: the image is still added and coloured,
    // with a null sprite, so callers get a component back either way.
    const Engine::Sprite* found = atlas != nullptr ? atlas->GetSprite(sprite) : nullptr;
    image->SetSprite(found);
    // The null test has to come first, as found is read right after it. A sprite without borders
    // leaves the image at its initial type.
    if (found != nullptr && found->IsNineSlice()) {
        image->SetType(Engine::UI::Image::Type::Sliced);
    }
    image->SetColour(colour);
    return image;
}

Engine::UI::Text* GalleryWidgets::AddText(RectTransform* rect, const std::string& text, float size,
                                          glm::vec4 colour, Engine::UI::TextAnchor alignment) {
    auto* label = rect->GetGameObject()->AddComponent<Engine::UI::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColour(colour);
    label->SetAlignment(alignment);
    // Labels never take a press away from the key or list behind them.
    label->SetRaycastTarget(false);
    return label;
}

// The image and the button sit on the same object, and the caption on a child of it. No click
// handler is attached here; that is left to the caller.
Engine::UI::Button* GalleryWidgets::MakeButton(const std::string& name, Engine::Transform* parent,
                                               glm::vec2 position, glm::vec2 size, const std::string& caption,
                                               const std::string& sprite) const {
    RectTransform* rect = Rect(name, parent, position, size);
    AddImage(rect, sprite);
    auto* button = rect->GetGameObject()->AddComponent<Engine::UI::Button>();
    // The margin of 8 applies on every side, so a key of 200 x 60 leaves 184 x 44 for the caption.
    RectTransform* label = Stretch("Caption", rect->GetGameObject()->GetTransform(), 8.0f);
    AddText(label, caption, 34.0f, Palette::kLight, Engine::UI::TextAnchor::MiddleCenter)
        ->SetFontStyle(Engine::UI::FontStyle::Bold);
    return button;
}

}  // namespace Game::UI::Gallery
