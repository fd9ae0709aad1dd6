// The gallery's animated list: twelve wagons in a scroll view, filtered by rarity or cargo. Entries
// glide to their new places, fade in when they arrive and out when they leave, and only those in
// view are drawn.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace Engine {
class SpriteAtlas;
}

namespace Engine::UI {
class RectTransform;
}

namespace Game::UI::Gallery {

struct GalleryWagon {
    std::string Name;
    // 0 common … 4 legendary.
    int Rarity = 0;
    std::string Cargo;
};

class GalleryList final : public Engine::Component {
public:
    enum class Filter { All, RareAndUp, WoodAndCoal };

    static std::string_view FilterName(Filter filter);
    static bool Passes(const GalleryWagon& wagon, Filter filter);

    GalleryList();
    ~GalleryList() override;

    // Builds the list's entry template and animator over the layout container (a vertical layout group
    // inside a scroll view's viewport) and shows every wagon.
    void Init(Engine::UI::RectTransform* layoutContainer, const Engine::SpriteAtlas* atlas);
    // Shows the wagons that pass; returns how many.
    int SetFilter(Filter filter);
    int TotalCount() const { return static_cast<int>(_wagons.size()); }

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    std::vector<std::shared_ptr<GalleryWagon>> _wagons;
};

}  // namespace Game::UI::Gallery
