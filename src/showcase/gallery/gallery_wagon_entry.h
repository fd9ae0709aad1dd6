// One row of the gallery's list: the wagon's rarity badge, its name and its cargo's icon.
#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "ui/layout_animator/i_layout_element_initiator.h"

namespace Engine {
class SpriteAtlas;
}

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

namespace Game::UI::Gallery {

struct GalleryWagon;

class GalleryWagonEntry final
    : public Engine::Component,
      public Utils::LayoutAnimator::ILayoutElementInitiator<std::shared_ptr<GalleryWagon>> {
public:
    const Engine::SpriteAtlas* Atlas = nullptr;
    Engine::UI::Image* Badge = nullptr;
    Engine::UI::Image* CargoIcon = nullptr;
    Engine::UI::Text* Name = nullptr;
    Engine::UI::Text* RarityName = nullptr;

    void Init(const std::shared_ptr<GalleryWagon>& wagon) override;
};

}  // namespace Game::UI::Gallery
