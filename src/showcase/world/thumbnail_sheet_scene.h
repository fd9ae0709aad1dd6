// "ThumbnailSheet": every vehicle thumbnail as the screens get it (AssetManager::GetVehicleThumbnail),
// in rows on a light card, locomotives first: for looking the pictures over,
// `dozeline --screenshot sheet.png --scene ThumbnailSheet --size 1600x1000`.
#pragma once

#include <string_view>

namespace Game::Showcase {

class ThumbnailSheetScene {
public:
    ThumbnailSheetScene() = delete;
    static constexpr std::string_view kName = "ThumbnailSheet";
    static constexpr int kColumns = 16;
    // Once per runtime; a second call does nothing.
    static void Register();
};

}  // namespace Game::Showcase
