// What the player sees while the game starts: the game's title over a dusk sky and a loading bar
// that fills while the game scenes wait for what they need made first (the vehicle thumbnails, drawn
// or read from the cache folder). Lives in "StartScene", which goes once the world shows.
#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/component.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {
class Image;
class RectTransform;
class Text;
}  // namespace Engine::UI

namespace Content::World {
class VehicleThumbnails;
}

namespace Content {

class StartScreenBehaviour final : public Engine::Component {
public:
    // The bar's share before anything is made, and after the making, while the scenes are built.
    static constexpr float kStartShare = 0.08f;
    static constexpr float kMadeShare = 0.92f;
    // How fast the bar may move, in bar widths a second: it glides instead of jumping from a read cache.
    static constexpr float kGlidePerSecond = 3.0f;
    // Thumbnails drawn per frame (some 40 to 60 ms on a software rasteriser): the bar moves and the
    // window answers while the pictures come.
    static constexpr int kPicturesPerFrame = 12;

    Engine::UI::Image* BarFill = nullptr;
    Engine::UI::Text* BarLabel = nullptr;
    // The locomotive on the rail, which travels with the bar.
    Engine::UI::RectTransform* Train = nullptr;

    // Where the bar is headed: the start share, the made share times the thumbnails' progress, all of
    // it once the game scene is there.
    float TargetProgress() const;
    float ShownProgress() const { return _shown; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show(float progress);

    // Shared with the loading step the scene manager runs, which may outlive this screen.
    std::shared_ptr<World::VehicleThumbnails> _thumbnails;
    float _shown = 0.0f;
    int _shownPercent = -1;
    int _loadedToken = 0;
};

class StartScreen {
public:
    StartScreen() = delete;

    static constexpr std::string_view kRootName = "StartScreen";
    static constexpr std::string_view kTitle = "Dozeline";

    // The canvas with the title and the bar, over everything else.
    static StartScreenBehaviour* Build();
};

}  // namespace Content
