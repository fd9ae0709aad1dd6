// Plays the gallery: a loop of timed steps (open the popup, filter the list, turn the strip's page,
// close the popup) and the handlers of the gallery's keys. A press on any key hands the screen to
// the player: the loop stops and every key works by hand.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace Corvane::PopupController {
class PopupManager;
}

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

namespace Utils {
class SnapToScroll;
}

namespace Game::UI::Gallery {

class GalleryList;

class UiGalleryDirector final : public Engine::Component {
public:
    enum class Step { OpenPopup, ClosePopup, FilterRare, FilterCargo, FilterAll, NextPage };

    struct TimedStep {
        float at;
        Step step;
    };

    // One pass of the loop; it starts again after kLoopSeconds.
    static constexpr float kLoopSeconds = 9.0f;
    static constexpr std::array<TimedStep, 9> kScript{{
        {0.4f, Step::OpenPopup},
        {1.0f, Step::FilterRare},
        {2.0f, Step::NextPage},
        {3.4f, Step::ClosePopup},
        {4.0f, Step::FilterCargo},
        {5.0f, Step::NextPage},
        {6.5f, Step::OpenPopup},
        {7.0f, Step::FilterAll},
        {8.2f, Step::ClosePopup},
    }};

    // Set by the scene's builder before the first frame; not owned except the popup manager.
    std::unique_ptr<Corvane::PopupController::PopupManager> Popups;
    GalleryList* List = nullptr;
    Utils::SnapToScroll* Strip = nullptr;
    Engine::UI::Text* PopupStatus = nullptr;
    Engine::UI::Text* ListStatus = nullptr;
    Engine::UI::Text* StripStatus = nullptr;
    std::vector<Engine::UI::Image*> PageDots;
    std::vector<std::string> PageNames;

    UiGalleryDirector();
    ~UiGalleryDirector() override;

    bool Autoplay() const { return _autoplay; }
    // A key pressed by the player: the loop stops.
    void TakeOver();
    void Run(Step step);
    // The page the strip rests on changed.
    void OnPageChanged(int page);

protected:
    void Update() override;

private:
    void RefreshPopupStatus();

    bool _autoplay = true;
    float _time = 0.0f;
    std::size_t _next = 0;
    const char* _shownPopupState = nullptr;
};

}  // namespace Game::UI::Gallery
